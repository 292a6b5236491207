// The one-line text field: draws the text with its blinking cursor over the
// saved area of the bitmap once per tick and edits it with the keys typed.
#include "game/frontend/text_entry.h"

#include <memory>

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_font.h"
#include "a4/a4_input.h"
#include "a4/a4_system.h"
#include "a4/a4_text.h"
#include "game/frontend/dialog_wait.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/text_field.h"
#include "game/glue/port_game.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

// The platform types into the field only while it is open, on every way out.
struct text_input_on {
    explicit text_input_on(int y) { port_text_input(1, y); }
    ~text_input_on() { port_text_input(0, 0); }
    text_input_on(const text_input_on&) = delete;
    text_input_on& operator=(const text_input_on&) = delete;
};

struct bitmap_deleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};

bool enter_or_space_held()
{
    const unsigned char* key = a4_key_state();
    return key[KEY_ENTER] || key[KEY_SPACE];
}

}  // namespace

int get_string(BITMAP* bmp, char* text, int width, int max_len, FONT* font, int x, int y, int text_colour,
               int back_colour)
{
    text_input_on typing(y);
    text_field field;
    if (!bmp || width <= 0 || !text_field_open(&field, text, width, max_len, font))
        return GET_STRING_CANCEL;
    const int h = text_height(font) + 2;
    std::unique_ptr<BITMAP, bitmap_deleter> under(create_bitmap(width, h));
    if (!under)
        return GET_STRING_CANCEL;
    blit(bmp, under.get(), x - 1, y - 1, 0, 0, width, h);

    // The key that opened the field must not type into it.
    wait_while_held(enter_or_space_held);
    clear_keybuf();

    for (int frame = 0; !closeButtonClicked; ++frame) {
        cycle_count = 0;
        checkMenuFocus();
        text_field_show_cursor(&field, frame);
        vsync();
        blit(under.get(), bmp, 0, 0, x - 1, y - 1, width, h);
        if (back_colour != -1)
            rectfill(bmp, x, y, x - 1 + width, y - 3 + h, back_colour);
        textout_ex(bmp, font, text, x + 2, y, text_colour, -1);
        blit_to_screen(bmp);
        if (keypressed()) {
            const int result = text_field_key(&field, readkey());
            if (result != TEXT_FIELD_EDITING)
                return result;
        }
        port_wait_tick();
    }
    text_field_hide_cursor(&field);
    return GET_STRING_CANCEL;
}
