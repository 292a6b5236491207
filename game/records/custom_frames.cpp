// The fifteen frames of the chosen character, loaded when a game starts.
#include <cstdio>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_sprite.h"
#include "game/glue/log2file.h"
#include "game/records/custom.h"
#include "game/records/custom_datafile.h"
#include "game/records/custom_desc.h"
#include "game/records/custom_picture.h"
#include "game/records/custom_release.h"

namespace {

const char* const skipped = "character will be skipped";

// Taking the array by reference keeps its size, so sizeof gives the full buffer and not the size
// of a pointer. The caller only has to return 0 on false, as the refusal is already logged and
// reported.
bool path_of(char (&path)[CUSTOM_PATH_SIZE], const CUSTOM_DATA* c, const std::string& file, const char* what)
{
    if (custom_file_path(path, sizeof path, c->name, file.c_str())) return true;
    log2file("   refused %s name \"%s\": it must stay inside the character's folder", what, file.c_str());
    custom_report_file("failed loading: %s", file.c_str(), skipped);
    return false;
}

int frames_from_datafile(CUSTOM_DATA* c, const custom_desc& desc)
{
    const custom_desc_line* line = custom_desc_first(desc, custom_key::datafile);
    char path[CUSTOM_PATH_SIZE];
    if (!line || !path_of(path, c, line->file, "datafile")) return 0;
    DATAFILE* d = load_datafile(path);
    if (!d) {
        log2file("   could not load %s", path);
        return 0;
    }
    char why[96];
    if (!custom_datafile_usable(d, why, sizeof why)) {
        log2file("   %s: %s", path, why);
        custom_report_file("failed loading: %s", path, skipped);
        // The record does not own the datafile yet, so it has to be unloaded by hand on this way
        // out.
        unload_datafile(d);
        return 0;
    }
    // From here the record owns the datafile, and custom_release_frames unloads it if a frame
    // fails. It stays loaded after success because the sounds are later taken from it.
    c->datafile = d;
    custom_datafile_palette(d, c->palette, CUSTOM_BLACK);
    for (int f = 0; f < CUSTOM_FRAME_COUNT; ++f) {
        BITMAP* src = static_cast<BITMAP*>(d[1 + f].dat);
        BITMAP* frame = create_bitmap(src->w, src->h);
        if (!frame) {
            // Frees the frames made so far along with the datafile. The release walks all the
            // slots, so those not yet filled must be null, as init_custom leaves them.
            custom_release_frames(c);
            return 0;
        }
        // A new bitmap has undefined contents, and draw_sprite leaves out the transparent pixels
        // of the source; clearing first makes those pixels the mask colour in the frame.
        clear_to_color(frame, makecol(255, 0, 255));
        draw_sprite(frame, src, 0, 0);
        c->frames[f] = frame;
    }
    return 1;
}

int frames_from_picture(CUSTOM_DATA* c, const custom_desc& desc)
{
    const custom_desc_line* line = custom_desc_first(desc, custom_key::frames);
    char path[CUSTOM_PATH_SIZE];
    if (!line || !path_of(path, c, line->file, "frames file")) return 0;
    bool depth_failed = false;
    BITMAP* pic = custom_load_picture(path, c->palette, &depth_failed);
    if (!pic) {
        custom_report_file("failed loading: %s", path, skipped);
        return 0;
    }
    int x = 0;
    for (int f = 0; f < CUSTOM_FRAME_COUNT; ++f) {
        custom_frame_rect r;
        if (!custom_find_frame(pic, x, &r)) {
            char line2[64];
            // f counts from 0, so it equals the number of frames already cut: "ERR: 3" means that
            // three were found and the fourth was not.
            std::snprintf(line2, sizeof line2, "or unaligned frames (ERR: %d)", f);
            custom_report_file("not enough frames in %s", path, line2);
            destroy_bitmap(pic);
            custom_release_frames(c);
            return 0;
        }
        BITMAP* frame = custom_cut_frame(pic, r, c->palette);
        if (!frame) {
            log2file("   out of memory for frame %d of %s", f, path);
            destroy_bitmap(pic);
            custom_release_frames(c);
            return 0;
        }
        c->frames[f] = frame;
        // The search goes on in the column after this frame: one at column 10 with width 32
        // continues at 42. A stray pixel there that is not background would be taken for the next
        // frame.
        x = r.x + r.w;
    }
    destroy_bitmap(pic);
    return 1;
}

}  // namespace

int load_frames(CUSTOM_DATA* c)
{
    if (!c) return 0;
    custom_desc desc;
    // Needed for both kinds of character, since the datafile's own name also comes from the
    // description.
    if (!custom_desc_open(c->name, &desc))
        return 0;
    return c->uses_datafile ? frames_from_datafile(c, desc) : frames_from_picture(c, desc);
}
