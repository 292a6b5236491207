/*
 * Holds the fixed colour table of the floor themes and hands out its rows by index.
 */
#include "tools/datagen/themes.h"

#include "tools/datagen/color.h"

namespace {

// The row position is the theme number, so reordering rows changes which floors get which look.
// The rows follow the order of the material enum.
constexpr theme themes[THEME_COUNT] = {
    {"stone", material::stone, rgb(150, 146, 160), rgb(110, 104, 124), rgb(70, 66, 86)},
    {"wood", material::wood, rgb(196, 124, 60), rgb(140, 80, 36), rgb(112, 60, 28)},
    {"ice", material::ice, rgb(150, 220, 250), rgb(250, 254, 255), rgb(40, 110, 170)},
    {"metal", material::metal, rgb(130, 156, 178), rgb(246, 196, 40), rgb(52, 70, 92)},
    {"candy", material::candy, rgb(255, 130, 190), rgb(255, 250, 250), rgb(190, 40, 120)},
    {"jungle", material::jungle, rgb(130, 84, 44), rgb(90, 200, 60), rgb(40, 110, 40)},
    {"lava", material::lava, rgb(84, 60, 64), rgb(255, 130, 20), rgb(150, 30, 20)},
    {"crystal", material::crystal, rgb(170, 110, 240), rgb(240, 200, 255), rgb(90, 40, 160)},
    {"cloud", material::cloud, rgb(240, 248, 255), rgb(170, 200, 240), rgb(80, 120, 200)},
    {"gold", material::gold, rgb(250, 200, 50), rgb(255, 250, 190), rgb(160, 100, 10)},
    {"rainbow", material::rainbow, rgb(240, 80, 120), rgb(255, 255, 255), rgb(60, 30, 110)},
};

}  // namespace

const theme& theme_at(int t)
{
    // Out-of-range numbers are clamped instead of rejected: -3 gives stone, and 11 or more gives
    // rainbow, the last row.
    if (t < 0) t = 0;
    if (t >= THEME_COUNT) t = THEME_COUNT - 1;
    return themes[t];
}
