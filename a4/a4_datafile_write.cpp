/*
 * Turns a loaded datafile array back into the byte format the loaders read. A body is a count
 * followed by its entries, and an entry whose object is itself a datafile holds another body, so
 * the body and entry encoders call each other. Everything is first built in a byte vector; the two
 * public writers put the file magic in front and touch the stream only once encoding has
 * succeeded. Header fields are big-endian, while 15- and 16-bit pixels and 16-bit samples go low
 * byte first. A false result can leave a partial encoding in the vector, which must then be
 * discarded.
 */
#include "a4/a4_datafile_write.h"

#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_font.h"
#include "a4/a4_lzss.h"
#include "a4/a4_packfile.h"
#include "a4/a4_pixel.h"
#include "sound/a4_sound.h"

namespace {

using bytes = std::vector<uint8_t>;

// Keeps the low 16 bits: -32 becomes 0xFF, 0xE0, which the loader's cast to a signed 16-bit value
// turns back into -32.
void put16(bytes& b, int v)
{
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
}

void put32(bytes& b, int32_t v)
{
    auto u = static_cast<uint32_t>(v);
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(u >> s));
}

// Reads pixels as 32-bit values, so the caller must check the depth first.
bool has_alpha(const BITMAP* bmp)
{
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if (a4_rd<32>(bmp->line[y], x) >> 24) return true;
    return false;
}

// w, h and the pixels at the bitmap's own depth (alpha: a fourth byte at 32).
bool put_body(bytes& b, const BITMAP* bmp, bool alpha)
{
    if (bmp->w > 0xFFFF || bmp->h > 0xFFFF) return false;
    put16(b, bmp->w);
    put16(b, bmp->h);
    for (int y = 0; y < bmp->h; ++y) {
        const unsigned char* row = bmp->line[y];
        for (int x = 0; x < bmp->w; ++x) {
            switch (bmp->depth) {
            case 8:
                b.push_back(row[x]);
                break;
            case 15:
            case 16: {
                uint32_t c = a4_rd<16>(row, x);
                if (bmp->depth == 15) {
                    // Stored as 5-6-5: widen green by repeating its top bit.
                    uint32_t g5 = (c >> 5) & 31;
                    // Green 16 becomes 33 and 31 becomes 63, so full green stays full. The loader
                    // expects 5-6-5 for both depths.
                    c = ((c >> 10) & 31) << 11 | ((g5 << 1) | (g5 >> 4)) << 5 | (c & 31);
                }
                b.push_back(static_cast<uint8_t>(c));
                b.push_back(static_cast<uint8_t>(c >> 8));
                break;
            }
            case 24: {
                // The loader takes the first byte as red, so this order relies on pixels holding
                // red in bits 16 to 23.
                uint32_t c = a4_rd<24>(row, x);
                b.push_back(static_cast<uint8_t>(c >> 16));
                b.push_back(static_cast<uint8_t>(c >> 8));
                b.push_back(static_cast<uint8_t>(c));
                break;
            }
            case 32: {
                uint32_t c = a4_rd<32>(row, x);
                b.push_back(static_cast<uint8_t>(c >> 16));
                b.push_back(static_cast<uint8_t>(c >> 8));
                b.push_back(static_cast<uint8_t>(c));
                if (alpha) b.push_back(static_cast<uint8_t>(c >> 24));
                break;
            }
            default:
                return false;
            }
        }
    }
    return true;
}

bool encode_bitmap(bytes& b, const BITMAP* bmp)
{
    if (!bmp) return false;
    // Depth -32 announces a fourth byte per pixel. When every alpha is 0, three bytes are enough,
    // as the loader then fills in 0.
    bool alpha = bmp->depth == 32 && has_alpha(bmp);
    put16(b, alpha ? -32 : bmp->depth);
    return put_body(b, bmp, alpha);
}

// Fonts are written in the form of character ranges, which holds every
// kind of glyph.
bool encode_font(bytes& b, const FONT* f)
{
    if (!f || f->num_ranges > 0x7FFF) return false;
    // A zero in place of a height sends the loader to its reader of character ranges.
    put16(b, 0);
    put16(b, f->num_ranges);
    for (int r = 0; r < f->num_ranges; ++r) {
        const FONT_RANGE& rg = f->ranges[r];
        int count = rg.end - rg.begin;
        if (count <= 0 || !rg.glyphs) return false;
        int kind = 1;
        // The first glyph's depth stands for the whole range. Glyph pixels are written without
        // alpha, since the kind byte gives a positive depth.
        if (f->color) {
            if (!rg.glyphs[0].bmp) return false;
            kind = rg.glyphs[0].bmp->depth;
        }
        b.push_back(static_cast<uint8_t>(kind));
        put32(b, rg.begin);
        // The stored last character is inclusive, so an end of 256 is written as 255.
        put32(b, rg.end - 1);
        for (int i = 0; i < count; ++i) {
            const FONT_GLYPH& g = rg.glyphs[i];
            if (f->color) {
                // One depth per range: the loader reads a range's glyphs alike.
                if (!g.bmp || g.bmp->depth != kind || !put_body(b, g.bmp, false)) return false;
            } else {
                if (g.w < 0 || g.h < 0 || g.w > 0xFFFF || g.h > 0xFFFF) return false;
                put16(b, g.w);
                put16(b, g.h);
                size_t n = static_cast<size_t>(g.h) * static_cast<size_t>((g.w + 7) / 8);
                if (n && !g.bits) return false;
                b.insert(b.end(), g.bits, g.bits + n);
            }
        }
    }
    return true;
}

// The counterpart of load_sample_object. The length is per channel, so stereo writes twice as many
// values; a rate above 65535 does not fit its 16-bit field and is refused.
bool encode_sample(bytes& b, const SAMPLE* s)
{
    if (!s || (s->bits != 8 && s->bits != 16) || s->freq <= 0 || s->freq > 0xFFFF || s->len > 0x7FFFFFFF)
        return false;
    put16(b, s->stereo ? -s->bits : s->bits);
    put16(b, s->freq);
    put32(b, static_cast<int32_t>(s->len));
    size_t values = static_cast<size_t>(s->len) * (s->stereo ? 2 : 1);
    if (values && !s->data) return false;
    if (s->bits == 8) {
        const auto* p = static_cast<const uint8_t*>(s->data);
        b.insert(b.end(), p, p + values);
    } else {
        const auto* p = static_cast<const uint16_t*>(s->data);
        for (size_t i = 0; i < values; ++i) {
            b.push_back(static_cast<uint8_t>(p[i]));
            b.push_back(static_cast<uint8_t>(p[i] >> 8));
        }
    }
    return true;
}

bool encode_body(bytes& b, const DATAFILE* d, const a4_dat_write_options& opt);

// The sink appends each run of packed bytes to out. The input length is passed as an int, so the
// caller must keep it within 0x7FFFFFFF.
bool lzss_pack(const bytes& in, bytes* out)
{
    a4_lzss_sink sink{out, [](void* ctx, const unsigned char* p, int n) {
                          auto* o = static_cast<bytes*>(ctx);
                          o->insert(o->end(), p, p + n);
                          return true;
                      }};
    auto* enc = new a4_lzss_pack;
    bool ok = a4_lzss_write(enc, sink, in.data(), static_cast<int>(in.size()), true);
    delete enc;
    return ok;
}

bool encode_entry(bytes& b, const DATAFILE* e, const a4_dat_write_options& opt)
{
    // Properties precede the object they belong to, each as tag, type, length and text without its
    // terminator. Null text is written with length 0.
    if (e->prop) {
        for (const DATAFILE_PROPERTY* p = e->prop; p->type != -1; ++p) {
            size_t len = p->dat ? std::strlen(p->dat) : 0;
            if (len > 0x7FFFFFFF) return false;
            put32(b, DAT_PROPERTY);
            put32(b, p->type);
            put32(b, static_cast<int32_t>(len));
            b.insert(b.end(), p->dat, p->dat + len);
        }
    }
    bytes payload;
    // Nested datafiles do not go through a4_encode_datafile_object, which would encode their
    // contents with default options instead of opt.
    if (e->type == DAT_FILE) {
        if (!encode_body(payload, static_cast<const DATAFILE*>(e->dat), opt)) return false;
    } else if (!a4_encode_datafile_object(e, &payload)) {
        return false;
    }
    if (payload.size() > 0x7FFFFFFF) return false;
    put32(b, e->type);
    // The sign of the second size tells whether the payload is packed: 1000 bytes packed to 400
    // store 400 and -1000, unpacked ones 1000 and 1000. An empty payload stays unpacked, since 0
    // has no negative.
    if (opt.pack_objects && !payload.empty()) {
        bytes packed;
        if (!lzss_pack(payload, &packed) || packed.size() > 0x7FFFFFFF) return false;
        put32(b, static_cast<int32_t>(packed.size()));
        put32(b, -static_cast<int32_t>(payload.size()));
        b.insert(b.end(), packed.begin(), packed.end());
    } else {
        put32(b, static_cast<int32_t>(payload.size()));
        put32(b, static_cast<int32_t>(payload.size()));
        b.insert(b.end(), payload.begin(), payload.end());
    }
    return true;
}

bool encode_body(bytes& b, const DATAFILE* d, const a4_dat_write_options& opt)
{
    if (!d) return false;
    int32_t n = 0;
    while (d[n].type != -1) ++n;
    // The count replaces the end marker, which is not stored.
    put32(b, n);
    for (int32_t i = 0; i < n; ++i)
        if (!encode_entry(b, &d[i], opt)) return false;
    return true;
}

}  // namespace

// The end marker and the property tag are refused because neither is an object. The vector is
// cleared first, so earlier contents are lost even when encoding fails.
bool a4_encode_datafile_object(const DATAFILE* e, std::vector<uint8_t>* out)
{
    if (!e || !out || e->type == -1 || e->type == DAT_PROPERTY) return false;
    out->clear();
    switch (e->type) {
    case DAT_BITMAP:
        return encode_bitmap(*out, static_cast<const BITMAP*>(e->dat));
    case DAT_FONT:
        return encode_font(*out, static_cast<const FONT*>(e->dat));
    case DAT_SAMPLE:
        return encode_sample(*out, static_cast<const SAMPLE*>(e->dat));
    case DAT_FILE:
        return encode_body(*out, static_cast<const DATAFILE*>(e->dat), {});
    default:
        // Other types, such as palettes and MIDI, are copied as they lie in memory, so dat must
        // point to at least size bytes.
        if (e->size < 0 || (e->size > 0 && !e->dat)) return false;
        out->assign(static_cast<const uint8_t*>(e->dat), static_cast<const uint8_t*>(e->dat) + e->size);
        return true;
    }
}

// The stream stays open, and nothing reaches it unless the whole datafile could be encoded.
bool a4_write_datafile_pf(PACKFILE* f, const DATAFILE* d, const a4_dat_write_options& options)
{
    bytes b;
    put32(b, DAT_MAGIC);
    if (!encode_body(b, d, options)) return false;
    return pack_fwrite(b.data(), static_cast<int>(b.size()), f) == static_cast<int>(b.size()) && !pack_ferror(f);
}

bool a4_save_datafile(const char* filename, const DATAFILE* d, const char* mode, const a4_dat_write_options& options)
{
    if (!filename || !d || !mode) return false;
    // Encode first: a datafile that cannot be encoded leaves the old file alone.
    bytes b;
    put32(b, DAT_MAGIC);
    if (!encode_body(b, d, options) || b.size() > 0x7FFFFFFF) return false;
    PACKFILE* f = pack_fopen(filename, mode);
    if (!f) return false;
    bool ok = pack_fwrite(b.data(), static_cast<int>(b.size()), f) == static_cast<int>(b.size());
    // Closing can still write buffered bytes, so its failure counts too. It runs even after a
    // failed write, to release the file.
    if (pack_fclose(f) != 0) ok = false;
    return ok;
}
