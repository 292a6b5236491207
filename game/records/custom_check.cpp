// The start-up check of the characters: every character folder found gets
// its preview loaded; the ones whose preview loads make up the list.
#include <cstring>
#include <string>
#include <vector>

#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_errno.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/custom.h"
#include "game/records/custom_datafile.h"
#include "game/records/custom_desc.h"
#include "game/records/custom_find.h"
#include "game/records/custom_picture.h"

// Rebuilds the list of usable characters by trying to load a preview for each folder found.
// check_characters first drops the old list, then load_character_bmp reads each description and
// hands over to the picture or the datafile loader. A folder without a preview is logged and
// passed over, so one failure does not end the search. The three globals are brought up to date
// after the loop, once the list has stopped growing. The list owns its previews until
// destroy_characters runs.
CHARACTER_INFO* characters = nullptr;
int num_chars = 0;
int curr_char = 0;

namespace {

// The storage behind characters. Adding an entry may move it, so the public pointer has to be
// taken again after any growth.
std::vector<CHARACTER_INFO> character_list;

const char* const skipped = "character will be skipped";

// The caller owns the returned bitmap. The palette is filled while the picture loads and is used
// again to cut the frame.
BITMAP* preview_from_picture(const char* name, const std::string& file, RGB* palette)
{
    char path[CUSTOM_PATH_SIZE];
    if (!custom_file_path(path, sizeof path, name, file.c_str())) {
        log2file("   refused frames file name \"%s\": it must stay inside the character's folder", file.c_str());
        custom_report_file("failed loading: %s", file.c_str(), skipped);
        return nullptr;
    }
    bool depth_failed = false;
    BITMAP* pic = custom_load_picture(path, palette, &depth_failed);
    if (!pic) {
        custom_report_file(depth_failed ? "failed depth loading: %s" : "failed loading: %s", path, skipped);
        return nullptr;
    }
    custom_frame_rect r;
    // Only frame 0 is looked up here, as the preview needs no other.
    if (!custom_find_frame(pic, 0, &r)) {
        custom_report_file("failed loading: %s", path,
                           "frame background color must be index 255 (no such pixel color found)");
        destroy_bitmap(pic);
        return nullptr;
    }
    // The frame is cut out before the full picture is destroyed.
    BITMAP* preview = custom_cut_frame(pic, r, palette);
    destroy_bitmap(pic);
    return preview;
}

BITMAP* preview_from_datafile(const char* name, const std::string& file, RGB* palette)
{
    char path[CUSTOM_PATH_SIZE];
    if (!custom_file_path(path, sizeof path, name, file.c_str())) {
        log2file("   refused datafile name \"%s\": it must stay inside the character's folder", file.c_str());
        custom_report_file("failed loading: %s", file.c_str(), skipped);
        return nullptr;
    }
    DATAFILE* d = load_datafile(path);
    if (!d) {
        custom_report_file("failed loading: %s", path, skipped);
        return nullptr;
    }
    char why[96];
    // This check must come before entry 1 is used as a bitmap below. The detailed reason goes to
    // the log, while the alert names just the file.
    if (!custom_datafile_usable(d, why, sizeof why)) {
        log2file("   %s: %s", path, why);
        custom_report_file("failed loading: %s", path, skipped);
        unload_datafile(d);
        return nullptr;
    }
    custom_datafile_palette(d, palette, CUSTOM_PINK);
    // This bitmap belongs to the datafile and goes away with it, so the preview is a separate copy
    // of the same depth and size, made before unloading.
    BITMAP* first = static_cast<BITMAP*>(d[1].dat);
    BITMAP* preview = create_bitmap_ex(first->depth, first->w, first->h);
    if (preview) {
        clear_to_color(preview, bitmap_mask_color(preview));
        blit(first, preview, 0, 0, 0, 0, first->w, first->h);
    }
    unload_datafile(d);
    return preview;
}

}  // namespace

BITMAP* load_character_bmp(const char* name, int* uses_datafile, RGB* palette)
{
    custom_desc desc;
    if (!custom_desc_open(name, &desc))
        return nullptr;
    // A frames line wins when the description also names a datafile. The kind is stored before
    // loading, so it is set even if the preview then fails.
    if (const custom_desc_line* frames = custom_desc_first(desc, custom_key::frames)) {
        *uses_datafile = 0;
        return preview_from_picture(name, frames->file, palette);
    }
    const custom_desc_line* dat = custom_desc_first(desc, custom_key::datafile);
    if (!dat) return nullptr;
    *uses_datafile = 1;
    return preview_from_datafile(name, dat->file, palette);
}

void destroy_characters()
{
    // The entries hold plain pointers, so clearing the list alone would leak the bitmaps.
    // curr_char is left alone, which lets check_characters keep the selection across a rebuild.
    for (CHARACTER_INFO& c : character_list) destroy_bitmap(c.preview);
    character_list.clear();
    character_list.shrink_to_fit();
    characters = nullptr;
    num_chars = 0;
}

int check_characters(const char* profile_character)
{
    destroy_characters();
    log2file("Searching %s for characters", "characters/");
    for (const std::string& name : custom_find_folders()) {
        CHARACTER_INFO info;
        std::memset(&info, 0, sizeof info);
        // The finder passes only names that fit the field.
        std::memcpy(info.name, name.c_str(), name.size() + 1);
        info.preview = load_character_bmp(info.name, &info.uses_datafile, info.palette);
        char desc_path[CUSTOM_PATH_SIZE] = "";
        custom_desc_path(desc_path, sizeof desc_path, info.name);
        log2file(" %s (%s): %s", info.name, desc_path, info.preview ? "ok" : "error");
        // Nothing is added for a failed folder, and the error code is cleared so that it does not
        // linger into the next one.
        if (!info.preview) {
            *allegro_errno = 0;
            continue;
        }
        info.has_preview = 1;
        // The entry is copied with its preview pointer, and the list's copy becomes the owner.
        character_list.push_back(info);
    }
    characters = character_list.data();
    num_chars = static_cast<int>(character_list.size());
    if (num_chars == 0) return 0;
    // An index of 5 with only 3 characters falls back to 0, before the profile's choice is
    // applied.
    if (curr_char < 0 || curr_char >= num_chars) curr_char = 0;
    // The loop does not stop at a match: names matching at 1 and 4 select 4. A null profile name
    // keeps the current index.
    for (int i = 0; i < num_chars; ++i)
        if (profile_character && port_stricmp(characters[i].name, profile_character) == 0) curr_char = i;
    return 1;
}
