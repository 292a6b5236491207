// The eleven floor themes: one every hundred floors, and a special one from
// floor 1000 on. Floors and their number signs share these colours, and
// each theme has a material of its own so they are told apart at a glance.
#pragma once

inline constexpr int THEME_COUNT = 11;

enum class material { stone, wood, ice, metal, candy, jungle, lava, crystal, cloud, gold, rainbow };

struct theme {
    const char* name;
    material kind;
    int base;     // main colour of the slab
    int accent;   // second colour (stripes, grass, glow, ...)
    int sign;     // plaque colour of the floor-number sign (dark enough for white digits)
};

const theme& theme_at(int t);
