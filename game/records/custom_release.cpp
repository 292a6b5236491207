#include "game/records/custom_release.h"

#include <cstring>

#include "a4/a4_datafile.h"
#include "game/glue/log2file.h"
#include "game/records/custom.h"
#include "sound/a4_sound.h"

CUSTOM_DATA custom;

namespace {

struct sound_slot {
    SAMPLE* CUSTOM_DATA::*slot;
    const char* label;
};

// The release order and labels of the log.
const sound_slot sound_slots[] = {
    {&CUSTOM_DATA::jump_lo, "jump lo"}, {&CUSTOM_DATA::jump_med, "jump med"}, {&CUSTOM_DATA::jump_hi, "jump hi"},
    {&CUSTOM_DATA::death, "fall"},      {&CUSTOM_DATA::edge, "edge"},         {&CUSTOM_DATA::greeting, "yo"},
    {&CUSTOM_DATA::pause, "wazup"},     {&CUSTOM_DATA::bg_music, "bg music"},
};

}  // namespace

void init_custom(CUSTOM_DATA* c, const char* name, int uses_datafile)
{
    if (!c) return;
    std::memset(c, 0, sizeof *c);
    // A name that does not fit stays empty rather than cut into another
    // folder's name; loading it then finds no description file.
    if (name && std::strlen(name) < sizeof c->name) std::strcpy(c->name, name);
    c->uses_datafile = uses_datafile;
}

void custom_release_frames(CUSTOM_DATA* c)
{
    // The frames are copies, also for a datafile character: the datafile's
    // own bitmaps go with the datafile.
    for (BITMAP*& f : c->frames) {
        destroy_bitmap(f);
        f = nullptr;
    }
    if (c->datafile) {
        unload_datafile(c->datafile);
        c->datafile = nullptr;
    }
}

bool custom_holds_data(const CUSTOM_DATA* c)
{
    if (!c) return false;
    for (const BITMAP* f : c->frames)
        if (f) return true;
    for (const sound_slot& s : sound_slots)
        if (c->*s.slot) return true;
    return c->datafile || c->bg_midi;
}

void destroy_custom_data(CUSTOM_DATA* c)
{
    if (!c) return;
    log2file("    destroying %s", c->uses_datafile ? "datafile" : "frames");
    custom_release_frames(c);
    for (const sound_slot& s : sound_slots) {
        if (!(c->*s.slot)) continue;
        log2file("    destroying %s", s.label);
        destroy_sample(c->*s.slot);
    }
    if (c->bg_midi) {
        log2file("    destroying %s", "bg midi");
        destroy_midi(c->bg_midi);
    }
    std::memset(c, 0, sizeof *c);
    std::strcpy(c->name, "none");
}
