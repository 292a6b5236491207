// The image type registry and the choice of reader and writer, and what the
// readers share: the final depth conversion and the rule for cut files.
#include "a4/a4_image.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "a4/a4_convert_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_filename.h"
#include "a4/a4_unicode.h"
#include "a4/a4_dl.h"

namespace {

// One entry of the singly linked registry. A null load or save marks a direction the type does not
// support.
struct image_type {
    char ext[32];
    a4_image_load_fn load;
    a4_image_save_fn save;
    image_type* next;
};

// Entries stay in order of registration and find takes the first match, so registering an
// extension again does not replace the earlier entry.
image_type* bitmap_type_list = nullptr;
bool registry_ready = false;

void append(const char* ext, a4_image_load_fn load, a4_image_save_fn save)
{
    auto* t = new (std::nothrow) image_type{};
    if (!t) return;  // an entry that cannot be stored is dropped
    // Longer extensions are cut; the record is zero-filled, so it stays terminated.
    std::memcpy(t->ext, ext, std::min(std::strlen(ext), sizeof t->ext - 1));
    t->load = load;
    t->save = save;
    image_type** tail = &bitmap_type_list;
    while (*tail) tail = &(*tail)->next;
    *tail = t;
}

// Runs from both find and register_bitmap_file_type before they touch the list, so the two
// built-in types come before any added one.
void init_registry()
{
    if (registry_ready) return;
    registry_ready = true;
    append("bmp", load_bmp, save_bmp);
    append("pcx", load_pcx, save_pcx);
}

// Folds only A to Z. The terminators are compared too, so "bm" does not match "bmp": the third
// step sets 0 against 'p'.
bool same_ext(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
        if (ca != cb) return false;
        if (!ca) return true;
    }
}

const image_type* find(const char* filename)
{
    init_registry();
    char ext[32];
    a4_utoascii(get_extension(filename), ext, sizeof ext);
    for (const image_type* t = bitmap_type_list; t; t = t->next)
        if (same_ext(t->ext, ext)) return t;
    return nullptr;
}

}  // namespace

void register_bitmap_file_type(const char* ext, a4_image_load_fn load, a4_image_save_fn save)
{
    init_registry();
    if (!ext) return;
    char ascii[32];
    a4_utoascii(ext, ascii, sizeof ascii);
    if (!ascii[0]) return;
    append(ascii, load, save);
}

// Null when the name is null, its extension is unknown or the type has no reader. The begin and
// end calls must stay paired around the reader, so no return may come between them.
BITMAP* load_bitmap(const char* filename, RGB* pal)
{
    if (!filename) return nullptr;
    const image_type* t = find(filename);
    if (!t || !t->load) return nullptr;
    a4_dl_begin_static();
    BITMAP* b = t->load(filename, pal);
    a4_dl_end_static();
    return b;
}

int save_bitmap(const char* filename, BITMAP* bmp, const RGB* pal)
{
    if (!filename || !bmp) return 1;
    const image_type* t = find(filename);
    if (!t || !t->save) return 1;
    return t->save(filename, bmp, pal);
}

// Both limits must be passed: 10000 bytes present and 60000 missing is accepted, as 60000 is below
// 65536, while 50000 present and 70000 missing is refused.
bool a4_image_mostly_missing(long long present, long long missing)
{
    return missing > present && missing > A4_IMAGE_MISSING_ALLOWANCE;
}

bool a4_image_data_missing(const PACKFILE* f, long long needed)
{
    const long long held = a4_pack_remaining(f);
    if (held < 0 || needed <= held) return false;
    return a4_image_mostly_missing(held, needed - held);
}

BITMAP* _fixup_loaded_bitmap(BITMAP* bmp, const RGB* pal, int depth)
{
    if (!bmp) return nullptr;
    BITMAP* out = create_bitmap_ex(depth, bmp->w, bmp->h);
    if (!out) {
        destroy_bitmap(bmp);
        return nullptr;
    }
    // a4_convert_blit takes no palette argument, so pal is selected around it when either side is
    // 8-bit, and unselected afterwards.
    if (pal && (depth == 8 || bmp->depth == 8)) {
        select_palette(pal);
        a4_convert_blit(bmp, out, a4_color_conversion);
        unselect_palette();
    } else {
        a4_convert_blit(bmp, out, a4_color_conversion);
    }
    destroy_bitmap(bmp);
    return out;
}
