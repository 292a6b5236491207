/*
 * Runs the after-game screen as two loops that draw into swap_screen and show it through present.
 * The first eases the panel in; the second holds it still and adds initials entry, a rank change
 * and the scrolling message until a countdown runs out. The table places are worked out once
 * beforehand and decide the panel, the sound and whether a guest enters initials. Both loops share
 * the player's shake and one local game-over counter, so a crash still pending after the slide
 * goes off in the second loop. Closing the window ends either loop early.
 */
#include "game/frontend/results_screen.h"

#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_input.h"
#include "a4/a4_pixel.h"
#include "a4/a4_sprite.h"
#include "a4/a4_system.h"
#include "a4/a4_text.h"
#include "game/frontend/end_sounds.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/results_hints.h"
#include "game/frontend/screenshot.h"
#include "game/frontend/scroller.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/custom.h"
#include "game/records/hisc.h"
#include "game/records/profile.h"
#include "game/records/rank.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/draw_objects.h"
#include "game/sim/particle.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "game/sim/rand.h"
#include "sound/a4_sound.h"

namespace {

constexpr int OBJ_FONT_BIG = 52;
constexpr int OBJ_FONT_TICKER = 54;
constexpr int OBJ_PANEL_NOT_QUALIFIED = 55;
constexpr int OBJ_PANEL_QUALIFIED = 62;
constexpr int OBJ_RANK_BADGE = 74;
constexpr int RANK_UP_CLIP_BOTTOM = 437;

FONT* ticker_font() { return const_cast<FONT*>(draw_font(OBJ_FONT_TICKER)); }

bool skip_wait() { return a4_key_state()[KEY_TAB] && a4_key_state()[KEY_LSHIFT]; }

void screenshot_on_key()
{
    if (screenshot_key_held())
        take_screenshot(swap_screen);
}

// The hurry-up sign leaves the screen upwards once the game is over.
void move_hurry_sign()
{
    if (hurry_y > -100 && hurry_y < 480)
        hurry_y -= 2;
}

// The crash after the death keeps its timing from the play loop: the
// higher the fall began, the later it comes.
void crash_counter(int* game_over, player_t* p)
{
    // Zero means no crash is pending; firing puts the counter back to zero, so the crash sounds
    // once.
    if (*game_over == 0)
        return;
    *game_over += 1;
    // At lvl 20 the crash comes when the counter reaches 101; from lvl 50 on the cap of 251
    // decides.
    if (*game_over >= 251 || *game_over > 5 * p->lvl) {
        play_end_sound(sounds[6], player_pan(p));
        if (custom.death)
            stop_sample(custom.death);
        p->shake = 24;
        *game_over = 0;
    }
}

// A running shake shows the picture moved up by a few pixels.
void present(player_t* p)
{
    if (p->shake != 0 && screen) {
        // The copy starts 0 to 7 rows down the source and is shortened by as much, so it stays
        // inside swap_screen; the bottom rows of the screen keep what they showed before.
        const int off = new_rand() % 8;
        acquire_screen();
        blit(swap_screen, screen, 0, off, 0, 0, swap_screen->w, swap_screen->h - off);
        release_screen();
        p->shake -= 1;
    } else {
        blit_to_screen(swap_screen);
    }
}

void draw_initials_prompt(float pos)
{
    textout_centre_ex(swap_screen, draw_font(OBJ_FONT_BIG), "Enter your initials", 320,
                      static_cast<int>(2.0f * pos + 80.0f), -1, -1);
}

void draw_initials(const initials_state& s, float pos)
{
    const int y = static_cast<int>(2.0f * pos + 120.0f);
    // Bit 2 flips after four counts, so the letter at the cursor shows for four and hides for
    // four.
    const bool blink_on = (logic_count & 4) != 0;
    for (int i = 0; i < 3; ++i) {
        if (i == s.cursor && !blink_on)
            continue;
        const char one[2] = {s.initials[i], '\0'};
        textout_centre_ex(swap_screen, draw_font(OBJ_FONT_BIG), one, 300 + 20 * i, y, -1, -1);
    }
    if (s.cursor == 3 && blink_on)
        textout_centre_ex(swap_screen, draw_font(OBJ_FONT_BIG), "%", 360, y, -1, -1);
}

void draw_band(int b)
{
    scroll_scroller(&summary_scroller, -2);
    const int black = makecol(0, 0, 0);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 110);
    // The boxes overlap: rows b to b + 16 are darkened three times, the next two twice and the
    // last two once, which softens the lower edge.
    for (int i = 0; i < 3; ++i)
        rectfill(swap_screen, 0, b, 639, b + 20 - 2 * i, black);
    solid_mode();
    draw_scroller(&summary_scroller, swap_screen, 1, b, makecol(150, 150, 150));
    // False means the text has left the window on the left, so it starts again from the right.
    if (!draw_scroller(&summary_scroller, swap_screen, 0, b, makecol(200, 200, 200)))
        restart_scroller(&summary_scroller);
}

initials_input read_initials_input(int countdown)
{
    initials_input in;
    poll_control(&ctrl, 0);
    // Keys leave the buffer only while the countdown is idle, one per frame; the mask keeps the
    // character and drops the scan code.
    if (countdown == COUNTDOWN_IDLE && keypressed())
        in.typed = readkey() & 0xFF;
    in.left = is_left(&ctrl) != 0;
    in.right = is_right(&ctrl) != 0;
    in.fire = is_fire(&ctrl) != 0;
    in.any_control = is_any(&ctrl) != 0;
    const unsigned char* k = a4_key_state();
    in.erase_held = k[KEY_DEL] || k[KEY_BACKSPACE];
    return in;
}

}  // namespace

void set_results_message(bool recorded, bool classic, bool guest, bool qualified, int hint)
{
    char* m = summary_scroller_message;
    const size_t size = sizeof summary_scroller_message;
    m[0] = '\0';
    if (!recorded)
        return;
    if (!classic) {
        std::snprintf(m, size, "%s",
                      "Custom mode is crazy fun but does not add to your profile. Play Classic Mode to compete "
                      "in the highscore lists and climb in rank!");
        return;
    }
    // Adding HINT_COUNT to the first remainder keeps the index in range for negative hints too: -1
    // becomes 44, and 45 becomes 0.
    const char* text = guest ? "You're playing in guest mode. Start a profile and record your progress!"
                             : hints[(hint % HINT_COUNT + HINT_COUNT) % HINT_COUNT];
    std::snprintf(m, size, "%s%s", qualified ? "New personal records!    " : "", text);
}

results_screen_outcome run_results_screen(const results_screen_args& a)
{
    results_screen_outcome out;
    player_t* p = cur_player();
    draw_objects_refresh();

    int sum = 0;
    for (int i = 0; i < RESULT_COUNT; ++i) {
        out.places[i] = hisc_tables[i] ? qualify_hisc_table(hisc_tables[i], static_cast<uint32_t>(a.results[i])) : 0;
        sum += out.places[i];
    }
    out.qualified = a.recorded && a.classic && sum > 0;
    BITMAP* panel;
    if (out.qualified) {
        log2file(" player qualified for highscore");
        play_end_sound(sounds[7]);
        panel = draw_bitmap(OBJ_PANEL_QUALIFIED);
    } else {
        log2file(" player did not qualify for highscore");
        play_end_sound(speaker[1]);
        panel = draw_bitmap(OBJ_PANEL_NOT_QUALIFIED);
    }
    const bool guest = profile && port_stricmp(profile->name, "guest") == 0;
    const bool initials_mode = out.qualified && guest;
    const int marks = a.recorded && a.classic;
    int game_over = a.game_over;

    // The panel eases in from below the screen in 34 frames.
    float pos = 480.0f;
    while (pos > 140.0f && !closeButtonClicked) {
        cycle_count = 0;
        p->dead -= 16;
        // Each frame covers a tenth of the way to 130: 480, 445, 413.5. The loop stops at 140
        // because the steps keep shrinking and the target itself is only approached.
        pos = static_cast<float>(static_cast<double>(pos) + static_cast<double>(130.0f - pos) * 0.1);
        update_frame();
        for (particle_t& star : stars) {
            if (star.life > 0)
                update_particle(&star);
        }
        move_hurry_sign();
        draw_frame(swap_screen);
        draw_results(swap_screen, panel, static_cast<int>(pos), out.places, a.results, marks);
        if (initials_mode)
            draw_initials_prompt(pos);
        crash_counter(&game_over, p);
        present(p);
        screenshot_on_key();
        if (!skip_wait())
            port_wait_tick();
    }
    p->dead = 0;
    // Keys typed during the slide must not dismiss the screen or land in the initials.
    clear_keybuf();
    if (closeButtonClicked) {
        out.closed = true;
        return out;
    }

    set_results_message(a.recorded, a.classic, guest, out.qualified, new_rand() % HINT_COUNT);
    // The message has to be written first: init_scroller measures it here and keeps only the
    // pointer.
    init_scroller(&summary_scroller, ticker_font(), summary_scroller_message, 640, 30, -1);
    // Moves the start from 640 to 490, so the text is in view at once.
    scroll_scroller(&summary_scroller, -150);
    const int rank_now = profile ? get_rank_id(profile) : a.rank_before;
    int badge_y = 580;
    int band_y = -20;
    int countdown = COUNTDOWN_IDLE;
    initials_state entry;
    const int panel_y = static_cast<int>(pos);

    while (countdown > 0) {
        if (closeButtonClicked) {
            out.closed = true;
            return out;
        }
        logic_count = logic_count + 1;
        cycle_count = 0;
        update_frame();
        screenshot_on_key();
        move_hurry_sign();

        draw_frame(swap_screen);
        draw_results(swap_screen, panel, panel_y, out.places, a.results, marks);
        if (initials_mode) {
            draw_initials_prompt(pos);
            draw_initials(entry, pos);
        }
        if (rank_now != a.rank_before) {
            // The badge rises from behind the game's score line (at y 440)
            // instead of sliding over it.
            set_clip_rect(swap_screen, 0, 0, 639, RANK_UP_CLIP_BOTTOM);
            if (BITMAP* badge = draw_bitmap(OBJ_RANK_BADGE + rank_now))
                draw_sprite(swap_screen, badge, 20, badge_y);
            textout_ex(swap_screen, draw_font(OBJ_FONT_BIG), "rank up!", 20, badge_y + 70, -1, -1);
            // Without the full clip the next frame would not be painted below row 437.
            set_clip_rect(swap_screen, 0, 0, swap_screen->w - 1, swap_screen->h - 1);
            // The badge goes 580, 554, 530 and so on; rounding down brings it to rest at exactly
            // 320.
            badge_y = static_cast<int>((320 - badge_y) * 0.1 + badge_y);
        }
        if (summary_scroller_message[0]) {
            draw_band(band_y);
            // Truncation toward zero lets the band go from -20 through -18 and -16 all the way to
            // 0.
            band_y = static_cast<int>(band_y - band_y * 0.1);
        }
        crash_counter(&game_over, p);
        present(p);

        // During initials entry only initials_step can start the countdown, as the key test below
        // leaves that mode out.
        if (initials_mode)
            initials_step(&entry, read_initials_input(countdown), &countdown);
        // Counting down before the key test means that setting 14 gives fourteen more full frames.
        if (countdown != COUNTDOWN_IDLE)
            countdown -= 1;
        poll_control(&ctrl, 0);
        if (!initials_mode && countdown == COUNTDOWN_IDLE && (keypressed() || is_fire(&ctrl)))
            countdown = 14;
        if (!skip_wait())
            port_wait_tick();
    }
    std::memcpy(out.initials, entry.initials, sizeof out.initials);
    out.initials_entered = initials_mode;
    return out;
}
