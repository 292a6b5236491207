/*
 * Encodes bitmaps, palettes, fonts and raw bytes as typed objects, joins them into one datafile
 * body in memory and writes that body in a single call. Each encoder only fills a byte buffer, so
 * file errors can arise only in the two write functions, which report them through their result.
 * Numbers are stored high byte first throughout.
 */
#include "tools/datagen/dat_writer.h"

#include <cstdio>

#include "a4/a4_bitmap.h"
#include "a4/a4_packfile.h"

void dg_put16(std::vector<uint8_t>& v, int x)
{
    // Only the low 16 bits are kept: 0x1234 gives 0x12, 0x34, while 65536 would be stored as 0.
    v.push_back(static_cast<uint8_t>((x >> 8) & 255));
    v.push_back(static_cast<uint8_t>(x & 255));
}

void dg_put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>((x >> s) & 255));
}

dg_object dg_bitmap(const std::string& name, const BITMAP* b)
{
    dg_object o;
    o.type = DG_BMP;
    o.name = name;
    // Six header bytes plus three per pixel, so a 2 by 2 bitmap takes 18 bytes.
    o.data.reserve(6 + static_cast<size_t>(b->w) * b->h * 3);
    dg_put16(o.data, 32);
    dg_put16(o.data, b->w);
    dg_put16(o.data, b->h);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            int c = getpixel(b, x, y);
            o.data.push_back(static_cast<uint8_t>((c >> 16) & 255));
            o.data.push_back(static_cast<uint8_t>((c >> 8) & 255));
            o.data.push_back(static_cast<uint8_t>(c & 255));
        }
    return o;
}

dg_object dg_palette(const std::string& name, const RGB* pal)
{
    dg_object o;
    o.type = DG_PAL;
    o.name = name;
    for (int i = 0; i < 256; ++i) {
        o.data.push_back(pal[i].r);
        o.data.push_back(pal[i].g);
        o.data.push_back(pal[i].b);
        // A fourth byte pads each entry, which makes the body 1024 bytes.
        o.data.push_back(0);
    }
    return o;
}

dg_object dg_font(const std::string& name, const std::vector<dg_font_range>& ranges)
{
    dg_object o;
    o.type = DG_FONT;
    o.name = name;
    dg_put16(o.data, 0);
    dg_put16(o.data, static_cast<int>(ranges.size()));
    for (const dg_font_range& r : ranges) {
        o.data.push_back(8);
        dg_put32(o.data, static_cast<uint32_t>(r.first));
        // The last character is inclusive: 95 glyphs starting at 32 end at 126. An empty range
        // would end one before its start.
        dg_put32(o.data, static_cast<uint32_t>(r.first + static_cast<int>(r.glyphs.size()) - 1));
        for (const dg_glyph& g : r.glyphs) {
            dg_put16(o.data, g.w);
            dg_put16(o.data, g.h);
            // The pixels carry no length of their own, so pix must hold exactly w * h bytes or all
            // that follows is misread.
            o.data.insert(o.data.end(), g.pix.begin(), g.pix.end());
        }
    }
    return o;
}

dg_object dg_raw(const std::string& name, uint32_t type, std::vector<uint8_t> bytes)
{
    dg_object o;
    o.type = type;
    o.name = name;
    o.data = std::move(bytes);
    return o;
}

std::vector<uint8_t> dg_datafile_body(const std::vector<dg_object>& objects)
{
    std::vector<uint8_t> v;
    dg_put32(v, dg_fourcc("ALL."));
    dg_put32(v, static_cast<uint32_t>(objects.size()));
    for (const dg_object& o : objects) {
        // A property comes before the object it belongs to; an unnamed object gets none.
        if (!o.name.empty()) {
            dg_put32(v, dg_fourcc("prop"));
            dg_put32(v, dg_fourcc("NAME"));
            dg_put32(v, static_cast<uint32_t>(o.name.size()));
            v.insert(v.end(), o.name.begin(), o.name.end());
        }
        dg_put32(v, o.type);
        // Objects are stored unpacked inside the file: the whole file is
        // packed once, which packs better than many small streams.
        dg_put32(v, static_cast<uint32_t>(o.data.size()));
        // The size is written twice, as stored size and unpacked size; they are equal because the
        // object itself is not packed.
        dg_put32(v, static_cast<uint32_t>(o.data.size()));
        v.insert(v.end(), o.data.begin(), o.data.end());
    }
    return v;
}

bool dg_write_datafile(const std::string& path, const std::vector<dg_object>& objects,
                       const std::string& password)
{
    std::vector<uint8_t> body = dg_datafile_body(objects);
    // The password is global packfile state, so it has to be set before the file is opened. It is
    // cleared again after closing, on failure too, so that later packfile use does not inherit it.
    packfile_password(password.empty() ? nullptr : password.c_str());
    PACKFILE* f = pack_fopen(path.c_str(), "wp");
    bool ok = f != nullptr;
    if (f) {
        ok = pack_fwrite(body.data(), static_cast<int>(body.size()), f) == static_cast<int>(body.size());
        // The close comes first in the expression so that it runs even after a short write. It can
        // fail by itself, as buffered data may be written only then.
        ok = pack_fclose(f) == 0 && ok;
    }
    packfile_password(nullptr);
    return ok;
}

bool dg_write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes the buffer, so a full disk may show up only here; the file is closed whether
    // or not the write succeeded.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
