// The drawing state that outlives one frame, and the datafile lookups.
#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_text.h"
#include "game/sim/draw.h"
#include "game/sim/draw_objects.h"

DATAFILE* data = nullptr;
BITMAP* swap_screen = nullptr;
int frame_count = 0;
int bg_stripe_ids[5] = {0, 0, 0, 0, 0};
int last_stripe_y = 0;
int scroll_count = 0;
int scroll_delay = 100;
BITMAP* reward_bmp = nullptr;

namespace {

// Counting the objects walks the array to its end marker; a frame asks a few
// hundred times, so each drawing entry point counts once (a datafile may be
// replaced at the same address between two frames).
const DATAFILE* g_counted = nullptr;
int g_count = 0;

void* object(int index, int type)
{
    if (!data || index < 0)
        return nullptr;
    if (g_counted != data)
        draw_objects_refresh();
    if (index >= g_count || data[index].type != type)
        return nullptr;
    return data[index].dat;
}

}  // namespace

void draw_objects_refresh()
{
    g_counted = data;
    g_count = 0;
    if (data)
        while (data[g_count].type != -1)
            ++g_count;
}

BITMAP* draw_bitmap(int index) { return static_cast<BITMAP*>(object(index, DAT_BITMAP)); }

const FONT* draw_font(int index)
{
    const FONT* f = static_cast<const FONT*>(object(index, DAT_FONT));
    return f ? f : font;
}

int draw_colour(const BITMAP* bmp, int r, int g, int b) { return makecol_depth(bitmap_color_depth(bmp), r, g, b); }

void draw_new_game()
{
    for (int& id : bg_stripe_ids)
        id = 0;
    last_stripe_y = 0;
    scroll_count = 0;
    scroll_delay = 100;
    reward_bmp = nullptr;
}

void draw_start_reward(int level)
{
    if (level < 0)
        level = 0;
    if (level > 9)
        level = 9;
    reward_bmp = draw_bitmap(OBJ_REWARD + level);
}
