// The sounds and music of the chosen character, loaded when a game starts:
// from the files its description names, or from its datafile.
#include <string>

#include "a4/a4_datafile.h"
#include "a4/a4_file_posix.h"
#include "a4/a4_filename.h"
#include "a4/a4_sample_file.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/custom.h"
#include "game/records/custom_datafile.h"
#include "game/records/custom_desc.h"
#include "sound/a4_sound.h"
#include "sound/logg_port.h"

namespace {

// The datafile's sound objects, in their order, with the labels of the log.
struct datafile_sound {
    SAMPLE* CUSTOM_DATA::*slot;
    const char* label;
};
const datafile_sound datafile_sounds[CUSTOM_DAT_SOUNDS] = {
    {&CUSTOM_DATA::jump_lo, "jump lo"}, {&CUSTOM_DATA::jump_med, "jump med"}, {&CUSTOM_DATA::jump_hi, "jump hi"},
    {&CUSTOM_DATA::greeting, "yo"},     {&CUSTOM_DATA::pause, "wazup"},       {&CUSTOM_DATA::death, "falling"},
    {&CUSTOM_DATA::edge, "edge"},       {&CUSTOM_DATA::bg_music, "bg music"},
};

SAMPLE* CUSTOM_DATA::*slot_of(custom_key k)
{
    switch (k) {
    case custom_key::jumplo: return &CUSTOM_DATA::jump_lo;
    case custom_key::jumpmed: return &CUSTOM_DATA::jump_med;
    case custom_key::jumphi: return &CUSTOM_DATA::jump_hi;
    case custom_key::death: return &CUSTOM_DATA::death;
    case custom_key::edge: return &CUSTOM_DATA::edge;
    case custom_key::greeting: return &CUSTOM_DATA::greeting;
    case custom_key::pause: return &CUSTOM_DATA::pause;
    case custom_key::bgmusic: return &CUSTOM_DATA::bg_music;
    default: return nullptr;
    }
}

// A later sound of the same slot replaces the earlier one, which is freed.
void store(CUSTOM_DATA* c, SAMPLE* CUSTOM_DATA::*slot, SAMPLE* s)
{
    destroy_sample(c->*slot);
    c->*slot = s;
}

// A sound object: a sample is taken over (and detached, so that unloading
// the datafile does not free it too); raw bytes are decoded as Ogg Vorbis.
// Objects of any other kind hold no sound.
SAMPLE* sound_object(DATAFILE& e)
{
    if (e.type == DAT_SAMPLE) {
        SAMPLE* s = static_cast<SAMPLE*>(e.dat);
        e.dat = nullptr;
        return s;
    }
    const a4_dat_type* t = a4_dat_find_type(e.type);
    const bool raw = !t || !t->destroy;
    if (!raw || !e.dat || e.size <= 0) return nullptr;
    return logg_load_memory(e.dat, static_cast<size_t>(e.size));
}

int sounds_from_datafile(CUSTOM_DATA* c)
{
    if (!c->datafile) return 0;
    const int n = custom_datafile_count(c->datafile);
    log2file("  loading from datafile");
    for (int k = 0; k < CUSTOM_DAT_SOUNDS; ++k) {
        const int i = CUSTOM_DAT_FIRST_SOUND + k;
        // Taken only when another object follows, so a file of exactly 24
        // objects has no background music: files are made that way.
        if (i + 1 >= n) break;
        log2file("    loading %s", datafile_sounds[k].label);
        SAMPLE* s = sound_object(c->datafile[i]);
        if (!s) log2file("    object %d is no sound", i);
        store(c, datafile_sounds[k].slot, s);
    }
    return 1;
}

SAMPLE* load_sound_file(const char* path)
{
    if (port_stricmp(get_extension(path), "ogg") == 0) {
        // The decoder opens the file itself; resolved here so that names
        // written in another letter case than the files are found too.
        char resolved[2048];
        return a4_resolve_read(path, resolved, sizeof resolved) ? logg_load(resolved) : nullptr;
    }
    return load_sample(path);
}

void sounds_from_files(CUSTOM_DATA* c, const custom_desc& desc)
{
    log2file("  loading from txtfile");
    for (const custom_desc_line& line : desc.lines) {
        SAMPLE* CUSTOM_DATA::*slot = slot_of(line.key);
        if (!slot) continue;
        const char* key = custom_key_text(line.key);
        char path[CUSTOM_PATH_SIZE];
        if (!custom_file_path(path, sizeof path, c->name, line.file.c_str())) {
            log2file("   %-12s refused file name \"%s\": it must stay inside the character's folder", key,
                     line.file.c_str());
            store(c, slot, nullptr);
            continue;
        }
        log2file("   %-12s loading sound %s", key, path);
        if (line.key == custom_key::bgmusic) {
            const char* ext = get_extension(path);
            const bool midi = port_stricmp(ext, "midi") == 0;
            if (midi || port_stricmp(ext, "mid") == 0) {
                destroy_midi(c->bg_midi);
                c->bg_midi = load_midi(path);
                if (midi) continue;
            }
        }
        SAMPLE* s = load_sound_file(path);
        if (!s) log2file("   %-12s could not open %s", key, path);
        store(c, slot, s);
    }
}

}  // namespace

int load_sounds(CUSTOM_DATA* c)
{
    if (!c) return 0;
    custom_desc desc;
    if (!custom_desc_open(c->name, &desc))
        return 0;
    if (c->uses_datafile) return sounds_from_datafile(c);
    sounds_from_files(c, desc);
    return 1;
}
