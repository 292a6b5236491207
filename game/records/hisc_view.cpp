/*
 * Draws the high-score tables once onto a long parchment bitmap, then animates that bitmap over a
 * copy of the screen. hisc_art_from_datafile gathers the fonts and pieces, and begin_scores_view
 * builds both bitmaps into a scores_view. From then on scroll_scores_view only moves the target q,
 * while each draw_scores_frame paints and then brings position p and darkness a closer to their
 * targets. end_scores_view frees the bitmaps when the view closes.
 */
#include "game/records/hisc_view.h"

#include <algorithm>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_draw.h"
#include "a4/a4_font.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"

namespace {

constexpr int OBJ_SCROLL_UP = 6;
constexpr int OBJ_SCROLL_DOWN = 9;
constexpr int OBJ_MENU_FONT = 51;
constexpr int OBJ_TABLE_FONT = 53;
constexpr int OBJ_PARCHMENT_BOTTOM = 64;
constexpr int OBJ_PARCHMENT_MIDDLE = 65;
constexpr int OBJ_PARCHMENT_TOP = 66;

constexpr int TABLES_X = 40;
constexpr int TABLES_Y = 80;
constexpr int DARKNESS = 158;
constexpr int START_P = 500;

void* object(const DATAFILE* data, int index, int type)
{
    // Walks up from the first object so that an index past the end marker (type -1) gives null
    // instead of reading beyond the array.
    for (int i = 0; i <= index; ++i) {
        if (data[i].type == -1)
            return nullptr;
    }
    return data[index].type == type ? data[index].dat : nullptr;
}

constexpr const char* NO_SCORES_TITLE = "No scores yet";
constexpr const char* NO_SCORES_LINES[] = {"Play a Classic Game: your best", "results will be written here."};

// Testing the first entry is enough because tables are kept best first: a zero there means the
// rest are empty too.
bool shown(const HISC_TABLE* t) { return t && t->entries[0].score != 0; }

// A fifth of the way to the target, the sum truncated as the game always
// moved its panels.
int ease(int from, int to) { return static_cast<int>(from + (to - from) * 0.2); }

// A newcomer's tables are all empty: the parchment says so instead of
// staying blank.
void draw_no_scores(BITMAP* b, const hisc_art& art)
{
    textout_ex(b, art.title_font, NO_SCORES_TITLE, TABLES_X, TABLES_Y - 20, -1, -1);
    const int ink = makecol(30, 20, 10);
    int y = TABLES_Y + 15;
    for (const char* line : NO_SCORES_LINES) {
        textout_ex(b, art.table_font, line, TABLES_X, y, ink, -1);
        y += 12;
    }
}

}  // namespace

// *out is written only when all seven objects were found, so a failed call leaves the caller's art
// as it was.
bool hisc_art_from_datafile(const DATAFILE* data, hisc_art* out)
{
    if (!data || !out)
        return false;
    hisc_art a{};
    a.title_font = static_cast<FONT*>(object(data, OBJ_MENU_FONT, DAT_FONT));
    a.table_font = static_cast<FONT*>(object(data, OBJ_TABLE_FONT, DAT_FONT));
    a.bottom = static_cast<BITMAP*>(object(data, OBJ_PARCHMENT_BOTTOM, DAT_BITMAP));
    a.middle = static_cast<BITMAP*>(object(data, OBJ_PARCHMENT_MIDDLE, DAT_BITMAP));
    a.top = static_cast<BITMAP*>(object(data, OBJ_PARCHMENT_TOP, DAT_BITMAP));
    a.scroll_up = static_cast<BITMAP*>(object(data, OBJ_SCROLL_UP, DAT_BITMAP));
    a.scroll_down = static_cast<BITMAP*>(object(data, OBJ_SCROLL_DOWN, DAT_BITMAP));
    if (!a.title_font || !a.table_font || !a.bottom || !a.middle || !a.top || !a.scroll_up || !a.scroll_down)
        return false;
    *out = a;
    return true;
}

// With y = 80 the title stands at 60 and the first entry at 95; two entries make it return 119.
// Empty entries take no line, but the printed rank still comes from the index.
int draw_table(BITMAP* bmp, const hisc_art& art, int x, int y, const char* title, const HISC_TABLE* t)
{
    if (bmp)
        textout_ex(bmp, art.title_font, title, x, y - 20, -1, -1);
    y += 15;
    const int ink = bmp ? makecol(30, 20, 10) : 0;
    for (int k = 0; k < HISC_ENTRIES; ++k) {
        const HISC_ENTRY& e = t->entries[k];
        if (e.score == 0)
            continue;
        if (bmp) {
            textprintf_right_ex(bmp, art.table_font, x + 20, y, ink, -1, "%d.", k + 1);
            textprintf_ex(bmp, art.table_font, x + 25, y, ink, -1, "%s", e.name);
            textprintf_right_ex(bmp, art.table_font, x + 220, y, ink, -1, "%u", e.score);
        }
        y += 12;
    }
    return y;
}

int scores_text_height(HISC_TABLE* const tables[HISC_TABLE_COUNT])
{
    int total = 0;
    for (int i = 0; i < HISC_TABLE_COUNT; ++i) {
        if (!shown(tables[i]))
            continue;
        // 27 is draw_table's 15 above the first entry plus that entry's 12, and 18 is the gap
        // make_scores_parchment adds after each table, the last included. These numbers must
        // change together, or the parchment comes out too short for its text.
        total += 27 + 18;
        for (int k = 1; k < HISC_ENTRIES; ++k)
            total += tables[i]->entries[k].score != 0 ? 12 : 0;
    }
    return total;
}

BITMAP* make_scores_parchment(const hisc_art& art, HISC_TABLE* const tables[HISC_TABLE_COUNT],
                              const char* const titles[HISC_TABLE_COUNT])
{
    // Middle pieces: at least max(3, T / bottom height) - 1, and as many
    // more as the tables need, so that the last one (from y 80 on) ends
    // above the foot whatever the pieces' heights.
    const int text = scores_text_height(tables);
    const int middle_h = std::max(1, art.middle->h);
    // Division rounded up. With text 300, top 100, middle 50 and bottom 60, needed is (80 + 300 -
    // 100 + 49) / 50 = 6, which beats max(3, 5) - 1 = 4; the middles then end at 400, below the
    // text's end at 380.
    const int needed = (TABLES_Y + text - art.top->h + middle_h - 1) / middle_h;
    const int middles = std::max(std::max(3, text / std::max(1, art.bottom->h)) - 1, needed);
    const int height = art.top->h + art.bottom->h + middles * art.middle->h;
    BITMAP* b = create_bitmap(art.top->w, height);
    if (!b)
        return nullptr;
    // draw_sprite skips mask-coloured pixels, so whatever the pieces leave uncovered stays
    // transparent when the parchment is drawn over the screen.
    clear_to_color(b, bitmap_mask_color(b));
    draw_sprite(b, art.top, 0, 0);
    for (int i = 0; i < middles; ++i)
        draw_sprite(b, art.middle, 0, art.top->h + i * art.middle->h);
    draw_sprite(b, art.bottom, 0, height - art.bottom->h);
    int y = TABLES_Y;
    for (int i = 0; i < HISC_TABLE_COUNT; ++i) {
        if (shown(tables[i]))
            y = draw_table(b, art, TABLES_X, y, titles[i], tables[i]) + 18;
    }
    // Each drawn table moves y down, so an unchanged y means that none was shown.
    if (y == TABLES_Y)
        draw_no_scores(b, art);
    return b;
}

// Overwrites *v without freeing what it held, so a view that is still open must go through
// end_scores_view first.
bool begin_scores_view(scores_view* v, BITMAP* current, const hisc_art& art,
                       HISC_TABLE* const tables[HISC_TABLE_COUNT], const char* const titles[HISC_TABLE_COUNT])
{
    *v = scores_view{nullptr, nullptr, START_P, 0, 0};
    v->captured = create_bitmap(current->w, current->h);
    v->parchment = v->captured ? make_scores_parchment(art, tables, titles) : nullptr;
    // One test covers both failures, since the parchment is not attempted without the captured
    // bitmap; end_scores_view frees whichever exists.
    if (!v->parchment) {
        end_scores_view(v);
        return false;
    }
    blit(current, v->captured, 0, 0, 0, 0, current->w, current->h);
    return true;
}

void end_scores_view(scores_view* v)
{
    if (v->captured)
        destroy_bitmap(v->captured);
    if (v->parchment)
        destroy_bitmap(v->parchment);
    // Cleared so that a second call finds nothing to free.
    v->captured = v->parchment = nullptr;
}

// Moves only the target; the parchment follows over the next frames. For a parchment 900 high q
// runs from 0 down to -430, where its foot rests at y 470.
void scroll_scores_view(scores_view* v, int direction)
{
    if (direction < 0)
        v->q = std::min(v->q + 16, 0);
    else if (direction > 0)
        v->q = std::max(v->q - 16, 470 - v->parchment->h);
}

void draw_scores_frame(BITMAP* dest, scores_view* v, const hisc_art& art, bool sliding_out)
{
    // The copy is repainted each frame, since the cover would otherwise darken its own earlier
    // result further and the moving parchment would leave traces.
    blit(v->captured, dest, 0, 0, 0, 0, v->captured->w, v->captured->h);
    set_trans_blender(0, 0, 0, v->a);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(dest, 0, 0, dest->w - 1, dest->h - 1, makecol(0, 0, 0));
    // The drawing mode is global, so it is put back before anything else is drawn.
    solid_mode();
    draw_sprite(dest, v->parchment, 160, v->p);
    // From 500 towards 0 the positions run 400, 320, 256, 204. Truncation stops a rising value
    // just short: sliding out, p rests at 496, still past SCORES_SLID_OUT, and an opening view's a
    // rests at 154.
    v->p = ease(v->p, sliding_out ? START_P : v->q);
    v->a = ease(v->a, sliding_out ? 0 : DARKNESS);
    // Uses the a just updated: the arrows move left from x 658 as the cover darkens and come to
    // rest at 504.
    draw_sprite(dest, art.scroll_down, 658 - v->a, 380);
    draw_sprite(dest, art.scroll_up, 658 - v->a, 40);
}
