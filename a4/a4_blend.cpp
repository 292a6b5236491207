// Drawing mode, blender selection and the blender entry points.
#include "a4/a4_blend.h"

// Keeps the current drawing mode and blender settings in globals and offers blending as plain
// functions. Those functions read the blender kind at each call and pass it to the inline template
// for the depth, while drawing loops copy the settings once through a4_current_pen.
int a4_draw_mode = 0;
int a4_blend_kind = 0;
int a4_blend_r = 0, a4_blend_g = 0, a4_blend_b = 0;
int a4_blend_a = 0;

void drawing_mode(int mode, BITMAP*, int, int) { a4_draw_mode = mode; }

void solid_mode() { a4_draw_mode = DRAW_MODE_SOLID; }

void set_trans_blender(int r, int g, int b, int a) {
    a4_blend_kind = 0;
    a4_blend_r = r;
    a4_blend_g = g;
    a4_blend_b = b;
    a4_blend_a = a;
}

void set_alpha_blender() {
    a4_blend_kind = 1;
    a4_blend_r = a4_blend_g = a4_blend_b = a4_blend_a = 0;
}

int a4_blend(int depth, int x, int y, int n) {
    const uint32_t ux = uint32_t(x), uy = uint32_t(y), un = uint32_t(n);
    const int kind = a4_blend_kind;
    switch (depth) {
    case 15: return int(a4_blend_d<15>(ux, uy, kind, un));
    case 16: return int(a4_blend_d<16>(ux, uy, kind, un));
    case 24: return int(a4_blend_d<24>(ux, uy, kind, un));
    case 32: return int(a4_blend_d<32>(ux, uy, kind, un));
    // At depth 8 the translucency blender returns the source x unchanged and the alpha blender 0,
    // matching a4_blend_d.
    default: return kind == 1 ? 0 : x;
    }
}

int a4_blend_rgba(int depth, int x, int y) {
    const uint32_t ux = uint32_t(x), uy = uint32_t(y);
    switch (depth) {
    case 15: return int(a4_blend_rgba_d<15>(ux, uy, a4_blend_kind));
    case 16: return int(a4_blend_rgba_d<16>(ux, uy, a4_blend_kind));
    case 24: return int(a4_blend_rgba_d<24>(ux, uy, a4_blend_kind));
    default: return 0;
    }
}
