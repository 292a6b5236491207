// Datafile objects and the writer. Objects are encoded into byte buffers
// here and written, in the order given, through the project's packfile
// writer, so LZSS packing and password encryption match the game's reader
// by construction. The game addresses objects by position only, so the
// order of `objects` is the file's index order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;
struct RGB;

constexpr uint32_t dg_fourcc(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

inline constexpr uint32_t DG_BMP = dg_fourcc("BMP ");
inline constexpr uint32_t DG_PAL = dg_fourcc("PAL ");
inline constexpr uint32_t DG_FONT = dg_fourcc("FONT");
inline constexpr uint32_t DG_DATA = dg_fourcc("DATA");
inline constexpr uint32_t DG_OGG = dg_fourcc("OGG ");
inline constexpr uint32_t DG_SAMP = dg_fourcc("SAMP");

struct dg_object {
    uint32_t type = DG_DATA;
    std::string name;  // written as a NAME property, for people reading the file
    std::vector<uint8_t> data;
};

struct dg_glyph {
    int w = 0, h = 0;
    std::vector<uint8_t> pix;  // w * h palette indexes, 0 = transparent
};

struct dg_font_range {
    int first = 0;  // first character; glyphs.size() characters follow
    std::vector<dg_glyph> glyphs;
};

// Big-endian writers for building object bodies.
void dg_put16(std::vector<uint8_t>& v, int x);
void dg_put32(std::vector<uint8_t>& v, uint32_t x);

// A true-colour bitmap body: bits 32 without the alpha flag, stored as
// r, g, b bytes, so it loads as 0x00RRGGBB and magenta stays the mask.
dg_object dg_bitmap(const std::string& name, const BITMAP* b);
dg_object dg_palette(const std::string& name, const RGB* pal);
// An 8-bit colour font (header 0, ranges of kind 8).
dg_object dg_font(const std::string& name, const std::vector<dg_font_range>& ranges);
dg_object dg_raw(const std::string& name, uint32_t type, std::vector<uint8_t> bytes);

// The file body: "ALL.", the object count, NAME properties and objects.
std::vector<uint8_t> dg_datafile_body(const std::vector<dg_object>& objects);
// Writes the body through pack_fopen(path, "wp") with the password set
// (empty: none). Returns false on any error.
bool dg_write_datafile(const std::string& path, const std::vector<dg_object>& objects,
                       const std::string& password);
// Writes bytes to a plain file. Returns false on any error.
bool dg_write_file(const std::string& path, const std::vector<uint8_t>& bytes);
