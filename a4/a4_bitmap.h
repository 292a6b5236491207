// Bitmaps, colour depths, palettes and single-pixel access.
//
// Every raster of the game is a BITMAP in main memory. Row pointers give
// direct row access; sub-bitmaps share their root's memory. `gen` counts
// writes so that caches keyed by address can tell changed content, and
// `serial` tells a new bitmap at a reused address.
#pragma once

#include <cstdint>

struct draw_list;

struct RGB {
    unsigned char r, g, b;  // 0..63, six significant bits
    unsigned char filler;
};
static_assert(sizeof(RGB) == 4, "RGB is four bytes in palettes and files");

typedef RGB PALETTE[256];
static_assert(sizeof(PALETTE) == 1024, "a palette is 1024 bytes");

struct BITMAP {
    int w, h;
    int clip;            // nonzero: drawing is clipped to [cl,cr) x [ct,cb)
    int cl, cr, ct, cb;  // left/top inclusive, right/bottom exclusive
    int depth;           // 8, 15, 16, 24 or 32
    int pitch;           // bytes per row of the root's memory
    unsigned char* dat;  // pixel memory owned by a root; null for a sub-bitmap
    BITMAP* parent;      // root of a sub-bitmap; null for a root
    int x_ofs, y_ofs;    // position of a sub-bitmap inside its root
    int serial;          // creation number, never reused during a run
    // Content generation. Unsigned so that it wraps instead of overflowing:
    // readers only ever compare it for equality.
    unsigned gen;
    draw_list* dl;       // attached draw list or null
    int dl_flags;        // A4_DL_CANVAS | A4_DL_STATIC | A4_DL_DESTROY
    int dl_pins;         // recorded operations (and cache slots) referencing it
    unsigned char** line;  // line[y] points at pixel (0, y)
};

enum : int {
    A4_DL_CANVAS = 1,      // a canvas draw list is attached
    A4_DL_STATIC = 2,      // created inside a static section
    A4_DL_DESTROY = 0x8000 // destruction requested while still pinned
};

// Mask (transparent) colours per depth.
enum : int {
    MASK_COLOR_8 = 0,
    MASK_COLOR_15 = 0x7C1F,
    MASK_COLOR_16 = 0xF81F,
    MASK_COLOR_24 = 0xFF00FF,
    MASK_COLOR_32 = 0xFF00FF
};

// The keep-transparency bit of the conversion flags.
constexpr int COLORCONV_KEEP_TRANS = 0x4000000;

// ---- global colour state -------------------------------------------------
extern int a4_color_depth;
extern int a4_color_conversion;
extern PALETTE a4_current_palette;
extern PALETTE prev_palette;
extern int next_serial;
extern BITMAP* screen;
extern int gui_fg_color, gui_bg_color;
extern PALETTE a4_default_palette;
extern PALETTE desktop_palette;
extern int _rgb_scale_5[32];
extern int _rgb_scale_6[64];

// ---- bitmaps ---------------------------------------------------------------
BITMAP* create_bitmap_ex(int depth, int w, int h);
BITMAP* create_bitmap(int w, int h);
BITMAP* create_sub_bitmap(BITMAP* parent, int x, int y, int w, int h);
void destroy_bitmap(BITMAP* b);
void a4_real_destroy_bitmap(BITMAP* b);
void a4_destroy_screen_bitmap(BITMAP* b);
int bitmap_color_depth(const BITMAP* b);
int bitmap_mask_color(const BITMAP* b);
int is_memory_bitmap(const BITMAP* b);
void acquire_bitmap(BITMAP* b);
void release_bitmap(BITMAP* b);
void a4_touch(BITMAP* b);
void set_clip_rect(BITMAP* b, int x1, int y1, int x2, int y2);
void putpixel(BITMAP* b, int x, int y, int col);
int getpixel(const BITMAP* b, int x, int y);
void clear_to_color(BITMAP* b, int col);
void clear_bitmap(BITMAP* b);

// ---- colour ----------------------------------------------------------------
void set_color_depth(int depth);
int get_color_depth();
void set_color_conversion(int flags);
int get_color_conversion();

int makecol8(int r, int g, int b);
int makecol15(int r, int g, int b);
int makecol16(int r, int g, int b);
int makecol24(int r, int g, int b);
int makecol32(int r, int g, int b);
int makeacol32(int r, int g, int b, int a);
int makecol(int r, int g, int b);
int makecol_depth(int depth, int r, int g, int b);

int getr8(int c);
int getg8(int c);
int getb8(int c);
int getr15(int c);
int getg15(int c);
int getb15(int c);
int getr16(int c);
int getg16(int c);
int getb16(int c);
int getr24(int c);
int getg24(int c);
int getb24(int c);
int getr32(int c);
int getg32(int c);
int getb32(int c);
int geta32(int c);
int getr(int c);
int getg(int c);
int getb(int c);
int getr_depth(int depth, int c);
int getg_depth(int depth, int c);
int getb_depth(int depth, int c);

int a4_convert_color(int col, int from, int to);
int a4_palette_color_depth(int depth, int index);
// Best fit of a 6-bit colour in the current palette (the 8-bit composition).
int a4_bestfit_color(int r, int g, int b);

void set_palette(const RGB* p);
void get_palette(RGB* p);
void select_palette(const RGB* p);
void unselect_palette();
void generate_332_palette(RGB* p);
int _color_load_depth(int depth, int has_alpha);

void a4_bitmap_init();
void a4_bitmap_mode_set();
