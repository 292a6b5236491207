// The older datafile format ("all."): numbered object codes, data inline.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_errno.h"
#include "a4/a4_packfile.h"

namespace {

// Stored components have 8 bits and are cut to 6, so 255 becomes 63. With 16 stored entries, entry
// 16 repeats entry 0 and entry 255 repeats entry 15.
void* read_palette(PACKFILE* f, int entries)
{
    auto* pal = static_cast<RGB*>(std::calloc(256, sizeof(RGB)));
    if (!pal) return nullptr;
    for (int i = 0; i < entries; ++i) {
        pal[i].r = static_cast<unsigned char>((pack_getc(f) & 0xFF) >> 2);
        pal[i].g = static_cast<unsigned char>((pack_getc(f) & 0xFF) >> 2);
        pal[i].b = static_cast<unsigned char>((pack_getc(f) & 0xFF) >> 2);
    }
    // A 16-colour palette repeats over all 256 entries.
    for (int i = entries; i < 256; ++i) pal[i] = pal[i % entries];
    return pal;
}

// Divisions, then 32 tracks of (length, bytes), kept in that layout.
void* read_midi(PACKFILE* f, int* size)
{
    std::vector<unsigned char> block;
    int div = pack_mgetw(f);
    if (div < 0) return nullptr;
    block.push_back(static_cast<unsigned char>(div >> 8));
    block.push_back(static_cast<unsigned char>(div));
    for (int t = 0; t < 32; ++t) {
        int32_t len = pack_mgetl(f);
        if (len < 0) return nullptr;
        // An empty track still yields a block, so null here is a real failure.
        unsigned char* data = a4_dat_read_block(f, len);
        if (!data) return nullptr;
        // Reading the length consumed it, so it is put back big-endian: 258 becomes 0, 0, 1, 2. A
        // file of 32 empty tracks makes 2 + 32 * 4 = 130 bytes.
        for (int k = 3; k >= 0; --k) block.push_back(static_cast<unsigned char>(static_cast<uint32_t>(len) >> (8 * k)));
        block.insert(block.end(), data, data + len);
        std::free(data);
        // Checked after each track so that the final cast to int holds.
        if (block.size() > 0x7FFFFFFF) return nullptr;
    }
    auto* out = static_cast<unsigned char*>(std::malloc(block.size()));
    if (out) std::memcpy(out, block.data(), block.size());
    *size = static_cast<int>(block.size());
    return out;
}

// A 32-bit length, then that many bytes. A length of 0 still yields a block, so the caller can
// take null as failure.
void* read_counted(PACKFILE* f, int* size)
{
    int32_t len = pack_mgetl(f);
    if (len < 0) return nullptr;
    *size = len;
    return a4_dat_read_block(f, len);
}

}  // namespace

// Collects objects in a vector until the count is met or one fails; one bad object fails the whole
// file. Either way the entries then go into a terminated array, so a failed load can be freed by
// unload_datafile like a complete one.
DATAFILE* read_old_datafile(PACKFILE* f, a4_dat_callback callback)
{
    int count = static_cast<int16_t>(pack_mgetw(f));
    if (count < 0) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    std::vector<DATAFILE> objs;
    int error = 0;
    for (int i = 0; i < count && !error; ++i) {
        int code = pack_mgetw(f);
        DATAFILE d{nullptr, DAT_DATA, 0, nullptr};
        switch (code) {
        case -1:
            error = ENOMEM;  // the stream ended
            break;
        case 1:
        case 8:
            d.type = DAT_FONT;
            d.dat = a4_load_old_font(f, false);
            break;
        case 9:
            d.type = DAT_FONT;
            d.dat = a4_load_old_font(f, true);
            break;
        case 2:
        case 4:
            // Codes 4 and 5 carry an extra word before the width, which must be consumed for the
            // body to line up.
            if (code == 4) pack_mgetw(f);
            d.type = DAT_BITMAP;
            // A 4-bit picture is expanded to 8 bits and stays at that depth; the 8-bit codes below
            // allow conversion.
            d.dat = a4_read_bitmap_body(f, 4, false);
            break;
        case 3:
        case 5:
        case 10:
            if (code == 5) pack_mgetw(f);
            d.type = DAT_BITMAP;
            d.dat = a4_read_bitmap_body(f, 8, true);
            break;
        case 6:
        case 7:
        case 11:
            d.type = DAT_PALETTE;
            d.dat = read_palette(f, code == 6 ? 16 : 256);
            d.size = 1024;
            break;
        case 12:
            d.type = DAT_SAMPLE;
            d.dat = load_sample_object(f);
            break;
        case 13:
            d.type = DAT_MIDI;
            d.dat = read_midi(f, &d.size);
            break;
        case 15:
            d.type = DAT_FLI;
            d.dat = read_counted(f, &d.size);
            break;
        case 14:
        case 16:
        case 17:
            error = ENOSYS;
            break;
        default:  // 0 and codes above 17
            d.dat = read_counted(f, &d.size);
            break;
        }
        if (error) break;
        if (!d.dat) {
            error = ENOMEM;
            break;
        }
        objs.push_back(d);
        // The address passed holds only during the call: the vector may move when it grows, and
        // the entries are copied into the final array later.
        if (callback) callback(&objs.back());
    }
    auto* arr = new (std::nothrow) DATAFILE[objs.size() + 1];
    if (!arr) {
        // There is no array to hand to unload_datafile, so the objects are freed one by one.
        for (auto& o : objs) a4_dat_destroy_object(o.type, o.dat);
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    for (size_t i = 0; i < objs.size(); ++i) arr[i] = objs[i];
    arr[objs.size()] = {nullptr, -1, 0, nullptr};
    if (error) {
        // The error code is set after the unload, so nothing done there can replace it.
        unload_datafile(arr);
        *allegro_errno = error;
        return nullptr;
    }
    return arr;
}
