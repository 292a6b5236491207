/*
 * Takes a finished game from its last tick to the value the play loop gets back. end_of_game reads
 * the results and the profile's old standing first, then books a full recording or just saves the
 * profile. Games that were quit, and replays that did not end in a death, leave at that point; the
 * rest go on to the results screen. Only a recorded classic game can then enter the high-score
 * tables and announce a start floor, and only a recorded game reaches the after-game menu, whose
 * answer is returned. All other ways out return 0.
 */
#include "game/frontend/end_of_game.h"

#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_filelist.h"
#include "a4/a4_input.h"
#include "a4/a4_pixel.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/alert.h"
#include "game/frontend/end_sounds.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/replay_screens.h"
#include "game/frontend/results_screen.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/config_file.h"
#include "game/records/game_end_records.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_sync.h"
#include "game/records/rank.h"
#include "game/records/record_name.h"
#include "game/records/replay.h"
#include "game/sim/draw.h"
#include "game/sim/draw_objects.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"

uint32_t uberChecksum = 0;

namespace {

constexpr int OBJ_FONT_BIG = 52;
constexpr int OBJ_FONT_SMALL = 54;
constexpr int OBJ_START_FLOOR_SPRITE = 58;
constexpr int OBJ_START_FLOOR_PICTURE = 126;

// The profile keeps the settings the player last played with.
void sync_and_save_profile()
{
    // Without a profile there is nothing to keep, so callers need not check for one.
    if (!profile)
        return;
    // The options must be copied in before the save, or the file would hold the previous settings.
    syncProfileFromOptions();
    save_profile(profile);
}

// The end of every way out that shows no after-game menu.
int leave(bool quit_sound)
{
    // Callers pass true for a recorded game, so a replay that is left early ends without this
    // sound.
    if (quit_sound)
        play_end_sound(speaker[2]);
    stopGameMusic();
    if (screen)
        clear_to_color(screen, 0);
    return 0;
}

// Path D: the replay, the profile's statistics and bests, the files.
void book_recorded_game(const play_summary* s, const int32_t (&results)[RESULT_COUNT])
{
    replay_claim_results(demo, cur_player(), options.rejump);
    const bool custom = is_playing_custom_game != 0;
    book_game_statistics(profile, results, s->completed_combos, s->combo_floors, custom);
    // FA_DIREC is among the attributes because the name looked for is a directory, which a plain
    // file search would not match.
    if (!file_exists(replay_directory, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH, nullptr))
        port_mkdir(replay_directory);
    const int count = rec_pos + 2;
    // Custom games never replace a personal best replay; they are still written as the last game
    // below.
    if (!custom && profile)
        save_best_replays(profile, demo, count, replay_directory, results, new_personal_best);
    uberChecksum = save_last_game(demo, count, replay_directory);
    // A checksum of 0 doubles as the failure mark, so the player is told and the rest of the
    // booking goes on.
    if (uberChecksum == 0)
        my_alert("Failed to save replay.", "(last_game.qzr)", 0, 1);
    // Comes after the statistics and bests were booked, so that the one save covers them together
    // with the settings.
    sync_and_save_profile();
}

bool any_of_start_keys()
{
    const unsigned char* k = a4_key_state();
    return k[KEY_ESC] || k[KEY_ENTER] || k[KEY_SPACE];
}

// Start floors are whole hundreds; a game that first reaches a new hundred
// (below 1000) is told about it.
void announce_start_floor()
{
    // The notice is composed on swap_screen while the display is faded out, and fadeIn then shows
    // it finished.
    fadeOut(16);
    if (BITMAP* pic = draw_bitmap(OBJ_START_FLOOR_PICTURE))
        blit(pic, swap_screen, 0, 0, 0, 0, 640, 480);
    else
        clear_to_color(swap_screen, 0);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    // An alpha of 158 out of 255 makes the black rectangle cover about 62 percent, so the picture
    // stays faintly visible behind the text.
    set_trans_blender(0, 0, 0, 158);
    rectfill(swap_screen, 0, 0, 639, 479, makecol(0, 0, 0));
    // Ends the translucent mode, which would otherwise apply to later drawing as well.
    solid_mode();
    // Centred on x 320 by its own width: a sprite 200 wide starts at 220.
    if (BITMAP* sprite = draw_bitmap(OBJ_START_FLOOR_SPRITE))
        draw_sprite(swap_screen, sprite, 320 - sprite->w / 2, 20);
    const FONT* f = draw_font(OBJ_FONT_BIG);
    textout_centre_ex(swap_screen, f, "A new start floor", 320, 300, -1, -1);
    textout_centre_ex(swap_screen, f, "has been unlocked!", 320, 350, -1, -1);
    textout_centre_ex(swap_screen, f, "(Get it in the options menu)", 320, 440, -1, -1);
    // What ends the notice (Enter, Space or Escape), between its lines.
    if (const FONT* small = draw_font(OBJ_FONT_SMALL))
        textout_centre_ex(swap_screen, small, "(enter to continue)", 320, 402, makecol(200, 200, 200), -1);
    play_end_sound(sounds[2]);
    fadeIn(swap_screen, 16);
    // A close request ends the wait too, so no run can hang here.
    while (any_of_start_keys() && !closeButtonClicked)
        port_wait_tick();
    // The loop above waited for the keys to come up, so a key still held from the results screen
    // cannot dismiss the notice; this one waits for a new press.
    while (!any_of_start_keys() && !closeButtonClicked)
        port_wait_tick();
}

// One name serves every table the game got into: the initials if they were entered, else the
// profile's name, else an empty one.
void enter_tables(const results_screen_outcome& r, const int32_t (&results)[RESULT_COUNT])
{
    char name[32];
    if (r.initials_entered)
        copy_name_field(name, sizeof name, r.initials);
    else
        copy_name_field(name, sizeof name, profile ? profile->name : "");
    for (int i = 0; i < RESULT_COUNT; ++i) {
        // A place of 0 or less means this result did not make its table, and a table that is not
        // there is passed over.
        if (r.places[i] > 0 && hisc_tables[i]) {
            enter_hisc_table(hisc_tables[i], static_cast<uint32_t>(results[i]), name);
            // The new entry is put in first and the table ordered afterwards, so the two calls
            // belong together.
            sort_hisc_table(hisc_tables[i]);
        }
    }
}

}  // namespace

int end_of_game(const play_summary* s)
{
    int32_t results[RESULT_COUNT];
    player_results(cur_player(), results);
    const bool classic = is_playing_custom_game == 0;
    // Both old values are read before the booking, which works on the same profile; read later,
    // they could already include this game.
    const int floor_hundreds_before = profile ? profile->best_floor / 100 : 0;
    const int rank_before = profile ? get_rank_id(profile) : 0;

    if (recording && profile && s->end_time > 0) {
        // Paused time does not count: a start at 1000, 30 seconds of pause and an end at 1100 add
        // 70. A result of 0 or less, as after a clock change, adds nothing.
        const long long played = s->end_time - (s->start_time + s->paused_seconds);
        if (played > 0)
            profile->time_played += static_cast<int32_t>(played);
    }

    // A recording the player quit is not booked: no statistics and no replay files, just the saved
    // profile.
    const bool full = recording && !s->quit;
    if (full) {
        book_recorded_game(s, results);
    } else {
        sync_and_save_profile();
        // A replay watched until the character died is the one unbooked case that still gets the
        // results screen.
        const bool watched_to_death = !recording && !s->quit && s->died;
        if (!watched_to_death)
            return leave(recording != 0);
    }
    // A close request that came in during the booking skips the results screen, but the records
    // are already saved by then.
    if (closeButtonClicked)
        return leave(recording != 0);

    results_screen_args args{results, recording != 0, classic, rank_before, s->game_over};
    const results_screen_outcome shown = run_results_screen(args);
    if (shown.closed)
        return 0;

    if (recording && classic) {
        enter_tables(shown, results);
        // With a former best of 250 the old hundreds are 2, so reaching 312 gives 3 and is
        // announced, while 290 is not. Without a profile the comparison starts from 0.
        const int lvl = results[2];
        if (lvl <= 999 && lvl / 100 > floor_hundreds_before)
            announce_start_floor();
    }
    save_config();
    stopGameMusic();
    if (!recording) {
        stopGameMusic();
        if (screen)
            clear_to_color(screen, 0);
        return 0;
    }
    // While this is set checkMenuFocus does nothing, so a focus change cannot start the menu music
    // here. It must be cleared again once the menu returns.
    in_replay_menu = 1;
    const int r = do_replay_menu();
    in_replay_menu = 0;
    play_end_sound(speaker[2]);
    stopGameMusic();
    if (screen)
        clear_to_color(screen, 0);
    return r;
}
