#include "game/shell/menu_loop.h"

#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_draw.h"
#include "a4/a4_input.h"
#include "a4/a4_timer.h"
#include "game/frontend/credits.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/port_save.h"
#include "game/frontend/profile_screens.h"
#include "game/frontend/replay_screens.h"
#include "game/frontend/scores_screen.h"
#include "game/frontend/scroller.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/custom.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_sync.h"
#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

constexpr int OBJ_MENU_FONT = 51;
constexpr int OBJ_SMALL_FONT = 54;
constexpr int OBJ_MARKER = 72;
constexpr int FADE_STEP = 16;

// Where the cursor goes back to after each item.
constexpr int ITEM_PLAY = 0;
constexpr int ITEM_INSTRUCTIONS = 1;
constexpr int ITEM_HIGH_SCORES = 3;
constexpr int ITEM_LOAD_REPLAY = 4;

// The browser's own folder: it starts at the profile's replay folder each
// time "Load Replay" is chosen and may wander from there, while the folder
// that games are saved into stays where it is.
char browse_folder[1024];

void draw_menu_screen()
{
    main_menu_callback();
    draw_menu(swap_screen, main_menu, &menu_params, MAIN_MENU_X, MAIN_MENU_Y, 0);
}

// A new recording: the profile's name, and the classic settings or the
// custom game's from the options.
void set_recording_settings(bool custom_game)
{
    new_game_settings& s = recording_settings;
    std::memset(s.name, 0, sizeof s.name);
    if (profile)
        std::snprintf(s.name, sizeof s.name, "%.*s", static_cast<int>(sizeof s.name - 1), profile->name);
    if (custom_game) {
        s.floor_shrink = options.floor_shrink;
        s.floor_size = options.floor_size;
        s.start_speed = options.start_speed;
        s.speed_increase = options.speed_increase;
        s.gravity = options.gravity;
    } else {
        s.floor_shrink = 1;
        s.floor_size = 1;
        s.start_speed = 5;
        s.speed_increase = 1;
        s.gravity = 1;
    }
    s.rejump = options.rejump;
}

// Games until the player stops asking for another one.
void run_games(bool custom_game)
{
    log2file(" new game selected");
    is_playing_custom_game = custom_game ? 1 : 0;
    fadeOut(FADE_STEP);
    stop_menu_music();
    for (;;) {
        destroy_replay(demo);
        demo = nullptr;
        set_recording_settings(custom_game);
        if (!new_game()) {
            fadeOut(FADE_STEP);
            break;
        }
        const int again = play();
        log2file(" freeing custom data");
        destroy_custom_data(&custom);
        fadeOut(FADE_STEP);
        if (!again || closeButtonClicked)
            break;
    }
    play_menu_music();
}

// A watched replay starts at floor 0 whatever the profile chose (run_demo);
// the choice is the player's again afterwards, in the menu too.
void watch_replay()
{
    run_demo(nullptr);
    if (profile && !qzrcheck)
        floors.value = profile->start_floor;
}

// From black back to the menu in eight steps.
void fade_from_black()
{
    BITMAP* work = create_bitmap(swap_screen->w, swap_screen->h);
    if (!work) {
        blit_to_screen(swap_screen);
        return;
    }
    for (int alpha = 255; alpha > 0 && !closeButtonClicked; alpha -= 32) {
        cycle_count = 0;
        blit(swap_screen, work, 0, 0, 0, 0, work->w, work->h);
        set_trans_blender(0, 0, 0, alpha);
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        rectfill(work, 0, 0, work->w - 1, work->h - 1, makecol(0, 0, 0));
        solid_mode();
        blit_to_screen(work);
        port_wait_tick();
    }
    destroy_bitmap(work);
}

void browse_replays()
{
    log2file(" load replay selected");
    destroy_replay(demo);
    demo = nullptr;
    std::snprintf(browse_folder, sizeof browse_folder, "%s", replay_directory);
    log2file("   opening %s", browse_folder);
    while (!closeButtonClicked) {
        REPLAY* chosen = replay_selector(&ctrl, browse_folder);
        if (chosen != demo)
            destroy_replay(demo);
        demo = chosen;
        if (!demo)
            break;
        fadeOut(FADE_STEP);
        stop_menu_music();
        watch_replay();
        fadeOut(FADE_STEP);
        draw_menu_screen();
        fade_from_black();
        if (bg_menu && options.music_volume != 0)
            play_menu_music();
    }
}

// The very first start on the guest profile asks for a profile of the
// player's own before the menu is used.
bool first_start()
{
    if (options.times_started != 1 || !profile || port_stricmp(profile->name, "guest") != 0)
        return false;
    draw_menu_screen();
    fadeIn(swap_screen, FADE_STEP);
    force_create_profile();
    port_save_state();
    syncOptionsFromProfile();
    return true;
}

}  // namespace

void prepare_main_menu()
{
    log2file("Initiating scroller");
    init_scroller(&greeting_scroller, static_cast<FONT*>(data[OBJ_SMALL_FONT].dat), scroller_greetings, 640, 30, -1);
    menu_params.selected = 0;
    menu_params.numbers = data;
    menu_params.font = static_cast<FONT*>(data[OBJ_MENU_FONT].dat);
    menu_params.marker = static_cast<BITMAP*>(data[OBJ_MARKER].dat);
    log2file("Initiating menu controls");
    init_control(&menu_params.control);
    if (got_joystick)
        menu_params.control.use_joy = 1;
    log2file("Resetting menu");
    reset_menu(main_menu, &menu_params, 0);
}

void run_main_menu()
{
    play_menu_music();
    log2file("\nMAIN MENU LOOP");
    clear_keybuf();
    // After the loader's fade to black the menu fades in, unless the first
    // start's welcome has already shown it.
    bool fade = !first_start();
    if (profile) {
        options.music_volume = profile->music_volume;
        options.sound_volume = profile->sound_volume;
    }

    while (!closeButtonClicked) {
        draw_menu_screen();
        if (fade)
            fadeIn(swap_screen, FADE_STEP);
        else
            blit_to_screen(swap_screen);
        fade = false;
        const int code =
            handle_menu(main_menu, &menu_params, &ctrl, swap_screen, main_menu_callback, MAIN_MENU_X, MAIN_MENU_Y, 0);
        switch (code) {
        case MC_PLAY:
        case MC_CUSTOM_GAME:
            run_games(code == MC_CUSTOM_GAME);
            menu_params.selected = ITEM_PLAY;
            fade = true;
            break;
        case MC_HIGH_SCORES:
            log2file(" high scores selected");
            view_scores(hisc_tables, hisc_names);
            menu_params.selected = ITEM_HIGH_SCORES;
            break;
        case MC_INSTRUCTIONS:
            log2file(" instructions selected");
            fadeOut(FADE_STEP);
            show_instructions();
            menu_params.selected = ITEM_INSTRUCTIONS;
            fade = true;
            break;
        case MC_LOAD_REPLAY:
            browse_replays();
            menu_params.selected = ITEM_LOAD_REPLAY;
            break;
        default:
            break;
        }
        rest(2);
        if (code == MC_EXIT)
            break;
    }
}
