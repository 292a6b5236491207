// The replay browser: a panel over the darkened screen listing the replays
// and sub-folders of a folder, with the header of the selected replay. It
// browses a folder of its own: the folder the game saves into is never
// changed by browsing.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_file_select.h"
#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "a4/a4_font.h"
#include "a4/a4_input.h"
#include "a4/a4_pixel.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/alert.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/menu.h"
#include "game/frontend/replay_screens.h"
#include "game/glue/port_game.h"
#include "game/records/replay.h"
#include "game/records/replay_list.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/draw_objects.h"
#include "game/sim/play.h"

namespace {

// Lets the player walk through folders, sort, delete and pick a replay in one modal loop.
// replay_selector holds the state: its own folder, the selected row s, the first shown row t and
// the replay loaded for the selected row. A change of folder, order or content sets rebuild, and
// the next pass refills the global list that the drawing code reads. The replay picked is handed
// to the caller, while the others loaded on the way are destroyed.
constexpr int OBJ_PANEL = 86;
constexpr int OBJ_SIDE_TOP = 89;
constexpr int OBJ_SIDE_BOTTOM = 112;
constexpr int OBJ_SORT_COMBO = 113;
constexpr int OBJ_SORT_FLOOR = 114;
constexpr int OBJ_SORT_NAME = 115;
constexpr int OBJ_SORT_SCORE = 116;
constexpr int OBJ_FONT_MENU = 51;
constexpr int OBJ_FONT_SMALL = 54;
constexpr int FOLDER_SIZE = 1024;

// The cast is needed because replay_selector stores the result in the global font, a pointer to a
// non-const FONT.
FONT* small_font() { return const_cast<FONT*>(draw_font(OBJ_FONT_SMALL)); }

void sprite_at(BITMAP* bmp, int index, int x, int y)
{
    if (BITMAP* b = draw_bitmap(index))
        draw_sprite(bmp, b, x, y);
}

// A folder the browser adopts always ends with a separator, so file names
// can follow it directly.
void adopt_folder(char (&folder)[FOLDER_SIZE], const char* path)
{
    char buf[FOLDER_SIZE];
    const int n = std::snprintf(buf, sizeof buf, "%s", path);
    // Leaves room for the added separator and the terminator, so 1022 characters is the longest
    // path taken. An empty or longer one leaves the folder unchanged.
    if (n <= 0 || n >= FOLDER_SIZE - 1)
        return;
    // "replays" becomes "replays/", while "replays/" is kept as it is.
    if (!a4_is_path_separator(static_cast<unsigned char>(buf[n - 1]))) {
        buf[n] = '/';
        buf[n + 1] = '\0';
    }
    std::memcpy(folder, buf, sizeof folder);
}

// The list of a folder; the pattern is made by the list itself, so the
// folder goes without its closing separator.
void rebuild_list(const char* folder)
{
    char dir[FOLDER_SIZE];
    std::snprintf(dir, sizeof dir, "%s", folder);
    size_t n = std::strlen(dir);
    // Stops at one character so that the root "/" does not turn into an empty name.
    while (n > 1 && a4_is_path_separator(static_cast<unsigned char>(dir[n - 1])))
        dir[--n] = '\0';
    // The folder is empty when the starting path was too long to adopt; the current directory is
    // listed then.
    if (n == 0)
        std::snprintf(dir, sizeof dir, ".");
    update_file_list(dir);
}

// The folder a row opens, as a path the file layer resolves: the parent
// row goes one folder up rather than through "..", which the path rules do
// not follow.
void open_folder_row(char (&folder)[FOLDER_SIZE], const QZR_FILE_ENTRY& e)
{
    char canon[FOLDER_SIZE];
    if (!e.is_parent) {
        canonicalize_filename(canon, e.path, sizeof canon);
        adopt_folder(folder, canon);
        return;
    }
    char here[FOLDER_SIZE];
    std::snprintf(here, sizeof here, "%s", folder);
    // The closing separator has to go first: get_filename on "/games/replays/" would point at the
    // empty end and cut nothing. From "/games/replays" it finds "replays", and cutting there
    // leaves "/games/".
    size_t n = std::strlen(here);
    while (n > 1 && a4_is_path_separator(static_cast<unsigned char>(here[n - 1])))
        here[--n] = '\0';
    canonicalize_filename(canon, here, sizeof canon);
    char* cut = get_filename(canon);
    // Without a folder part in front of the last name there is nothing to go up to, and the folder
    // stays.
    if (cut > canon) {
        *cut = '\0';
        adopt_folder(folder, canon);
    }
}

// The range test comes first, so an empty list or an outdated row is not read.
bool is_file_row(int row) { return row >= 0 && row < num_qzr_files && !qzr_file_list[row].is_dir; }

void draw_browser_frame(BITMAP* backdrop, REPLAY* replay, int s, int t, int visible, int y)
{
    blit(backdrop, swap_screen, 0, 0, 0, 0, 640, 480);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    // Gives 0 while the panel is at 500 and (500 - 29) / 3 = 157 at its resting place.
    set_trans_blender(0, 0, 0, std::clamp((500 - y) / 3, 0, 255));
    rectfill(swap_screen, 0, 0, 639, 479, makecol(0, 0, 0));
    solid_mode();
    draw_replay_selector(swap_screen, replay, s, t, visible, y);
    blit_to_screen(swap_screen);
}

// Held controls become key presses: once when first seen after a release,
// then every 20 frames while held.
void controls_to_keys(control_t* c, int* repeat)
{
    poll_control(c, 1);
    const bool active = is_any(c) != 0;
    if (!active) {
        *repeat = 0;
        return;
    }
    // After a press the counter goes from 19 to 0 in 19 held frames, and the 20th acts again.
    // replay_selector starts it at 1000, so a button still held from the previous screen does not
    // pick a row at once.
    if (*repeat == 0) {
        if (is_down(c))
            simulate_keypress(KEY_DOWN << 8);
        if (is_up(c))
            simulate_keypress(KEY_UP << 8);
        if (is_fire(c))
            simulate_keypress((KEY_ENTER << 8) | 13);
        *repeat = 19;
    } else {
        *repeat -= 1;
    }
}

}  // namespace

// Paints the whole panel at height y from the global file list. replay may be null, and the lower
// box then explains the selected row instead of showing a header.
void draw_replay_selector(BITMAP* bmp, REPLAY* replay, int selected, int top, int visible, int y)
{
    draw_objects_refresh();
    FONT* f = small_font();
    const int th = text_height(f);
    const int rows = num_qzr_files;
    const int dark = makecol(25, 25, 25);
    const int grey = makecol(85, 85, 85);

    sprite_at(bmp, OBJ_PANEL, 105, y - 15);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 150);
    rect(bmp, 125, y + 30, 425, y + 300, dark);
    rect(bmp, 415, y + 30, 425, y + 300, dark);
    // A list that fits shows a full thumb; only a longer one can scroll.
    double h = 1.0;
    double o = 0.0;
    if (rows > visible && visible > 0) {
        h = static_cast<double>(visible) / rows;
        // Spreads the free part of the 266 pixel track over the rows that can be scrolled. With 36
        // rows and 18 visible, h is 0.5; at top = 18 the offset is 133 and the thumb ends exactly
        // at 266.
        o = (1.0 - h) * 266.0 / (rows - visible) * top;
    }
    rectfill(bmp, 417, y + 32 + static_cast<int>(o), 423, y + 32 + static_cast<int>(o + h * 266.0), dark);
    rect(bmp, 125, y + 310, 514, y + 394, dark);
    solid_mode();

    textout_ex(bmp, draw_font(OBJ_FONT_MENU), "SELECT REPLAY", 130, y - 12, -1, -1);
    sprite_at(bmp, OBJ_SIDE_TOP, 430, y + 34);
    sprite_at(bmp, OBJ_SIDE_BOTTOM, 431, y + 260);
    // The numbers are those that the N, S, C and F keys set in replay_selector.
    switch (get_sort_method()) {
    case 1: sprite_at(bmp, OBJ_SORT_NAME, 441, y + 274); break;
    case 2: sprite_at(bmp, OBJ_SORT_SCORE, 475, y + 274); break;
    case 3: sprite_at(bmp, OBJ_SORT_COMBO, 475, y + 286); break;
    case 4: sprite_at(bmp, OBJ_SORT_FLOOR, 441, y + 286); break;
    default: break;
    }

    // Stops at the end of the list or of the panel, whichever comes first.
    for (int row = top; row < top + visible && row < rows; ++row) {
        const QZR_FILE_ENTRY& e = qzr_file_list[row];
        const int ry = y + 32 + (row - top) * th;
        // The parent row gets a fixed text in place of a file name.
        const char* text = e.is_parent ? ".. (parent directory)" : get_filename(e.path);
        const char sym = e.is_dir ? '}' : '{';
        if (row == selected) {
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            set_trans_blender(0, 0, 0, 50);
            rectfill(bmp, 127, ry, 413, ry + th - 1, makecol(0, 0, 0));
            solid_mode();
        }
        // Keeps long names out of the scroll bar, which starts at x = 415. The full clip is
        // restored after each row, as the highlight of the next one reaches to 413.
        set_clip_rect(bmp, 126, 0, 410, bmp->h - 1);
        if (row == selected)
            textprintf_ex(bmp, f, 130, ry, grey, -1, "> %c %s", sym, text);
        else
            textprintf_ex(bmp, f, 130, ry, e.is_dir ? grey : dark, -1, "  %c %s", sym, text);
        set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
    }

    const bool custom = replay && is_custom_replay(replay);
    // With an empty list there is no row to name, hence "n/a".
    const char* selected_name =
        selected >= 0 && selected < rows ? get_filename(qzr_file_list[selected].path) : "n/a";
    // For a custom game the file name is cut short of the "CUSTOM GAME" label, which is drawn on
    // the same line and ends at 510.
    set_clip_rect(bmp, 0, 0, custom ? 510 - text_length(f, "CUSTOM GAME  ") - 1 : bmp->w - 1, bmp->h - 1);
    textout_ex(bmp, f, selected_name, 130, y + 315, grey, -1);
    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
    textout_ex(bmp, f, "NAME", 130, y + 335, dark, -1);
    textout_right_ex(bmp, f, "SCORE", 300, y + 335, dark, -1);
    textout_right_ex(bmp, f, "FLOOR", 350, y + 335, dark, -1);
    textout_right_ex(bmp, f, "COMBO", 400, y + 335, dark, -1);
    textout_ex(bmp, f, "DATE ", 420, y + 335, dark, -1);

    if (replay) {
        // The text fields come from a file and need not be terminated.
        set_clip_rect(bmp, 129, 0, 253, bmp->h - 1);
        textprintf_ex(bmp, f, 130, y + 350, dark, -1, "%.*s", static_cast<int>(sizeof replay->name), replay->name);
        set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
        textprintf_right_ex(bmp, f, 300, y + 350, dark, -1, "%6d", replay->score);
        textprintf_right_ex(bmp, f, 350, y + 350, dark, -1, "%4d", replay->floor);
        textprintf_right_ex(bmp, f, 400, y + 350, dark, -1, "%3d", replay->combo);
        textprintf_ex(bmp, f, 420, y + 350, dark, -1, "%.*s ", static_cast<int>(sizeof replay->date), replay->date);
        if (custom)
            textout_right_ex(bmp, f, "CUSTOM GAME", 510, y + 315, grey, -1);
        // The line is left out when the replay carries no comment.
        if (replay->comment[0])
            textprintf_ex(bmp, f, 130, y + 370, grey, -1, "%.*s", static_cast<int>(sizeof replay->comment),
                          replay->comment);
    } else if (selected >= 0 && selected < rows) {
        const QZR_FILE_ENTRY& e = qzr_file_list[selected];
        if (e.is_dir) {
            textout_ex(bmp, f, "This is a folder. Press ENTER to open it.", 130, y + 350, dark, -1);
        } else {
            // No header was loaded, so the reason comes from the list entry: two markers name the
            // game version to use, and any other value is reported as broken.
            const char* why = e.version_marker == 1     ? "You need Sky Hopper 1.2 to view this replay."
                              : e.version_marker == 130 ? "You need Sky Hopper 1.3 to view this replay."
                                                        : "Replay is broken.";
            textout_ex(bmp, f, why, 130, y + 350, makecol(80, 20, 20), -1);
        }
    }
}

// Ownership of the replay moves from loaded to chosen when the player picks it, and from there to
// the caller. Before the first row is read, the list is built from the private folder copy.
REPLAY* replay_selector(control_t* control, char* start_folder)
{
    char folder[FOLDER_SIZE] = {};
    // Without a starting folder the browser opens in the current directory.
    adopt_folder(folder, start_folder && start_folder[0] ? start_folder : "./");

    FONT* old_font = font;
    font = small_font();
    BITMAP* backdrop = create_bitmap(640, 480);
    if (!backdrop) {
        font = old_font;
        return nullptr;
    }
    // Without a screen to copy, the panel appears over plain black.
    if (screen)
        blit(screen, backdrop, 0, 0, 0, 0, 640, 480);
    else
        clear_to_color(backdrop, 0);
    // Both minimums guard the arithmetic: the height is a divisor, and at least one row must be
    // visible for scrolling. A 15 pixel font gives 270 / 15 = 18 rows.
    const int th = std::max(1, text_height(font));
    const int visible = std::max(1, 270 / th);
    clear_keybuf();

    REPLAY* chosen = nullptr;
    REPLAY* loaded = nullptr;
    int y = 500;
    bool left_by_escape = false;
    if (!closeButtonClicked) {
        int s = 0, t = 0;
        bool rebuild = true;
        int repeat = 1000;
        // The row `loaded` was read for: a file is read when its row is
        // selected, not every frame (the largest replay a file can hold
        // takes a quarter of a second to read).
        int loaded_row = -1;
        while (!chosen && !left_by_escape && !closeButtonClicked) {
            cycle_count = 0;
            checkMenuFocus();
            // Done at the top of the pass, so the key handlers just set the flag and the entries
            // they are reading stay in place until they have finished.
            if (rebuild) {
                rebuild_list(folder);
                rebuild = false;
                // The same row number may now stand for another file, so the replay has to be read
                // again.
                loaded_row = -1;
                // Deleting the last file leaves s past the end; the selection then returns to the
                // top. The test for a non-empty list keeps an empty folder from being listed again
                // every frame.
                if (s >= num_qzr_files && num_qzr_files > 0) {
                    s = t = 0;
                    rebuild = true;
                }
            }
            if (s != loaded_row) {
                destroy_replay(loaded);
                // A folder row, or no row at all, leaves loaded null, which the drawing and the
                // keys below rely on.
                loaded = is_file_row(s) ? load_replay(qzr_file_list[s].path) : nullptr;
                loaded_row = s;
            }

            // Comes before keypressed(), so a simulated key can be read in the same pass. One key
            // is handled per frame.
            if (control)
                controls_to_keys(control, &repeat);
            if (keypressed()) {
                const int scan = readkey() >> 8;
                switch (scan) {
                // Sorting keeps the row number, not the file: after the rebuild, s may stand on a
                // different replay.
                case KEY_C: set_sort_method(3); rebuild = true; break;
                case KEY_F: set_sort_method(4); rebuild = true; break;
                case KEY_N: set_sort_method(1); rebuild = true; break;
                case KEY_S: set_sort_method(2); rebuild = true; break;
                case KEY_F1: {
                    play_menu_select();
                    // The replay is released before the file dialog opens, and the row is marked
                    // unread so that it gets loaded afresh.
                    destroy_replay(loaded);
                    loaded = nullptr;
                    loaded_row = -1;
                    // The file dialog is drawn with the library's GUI colours and needs a mouse
                    // pointer, which is taken away again afterwards.
                    gui_fg_color = makecol(0, 0, 0);
                    gui_bg_color = makecol(255, 255, 255);
                    show_mouse(screen);
                    char path[FOLDER_SIZE];
                    // The dialog edits its path in place, so it works on a copy and a cancel
                    // leaves the folder as it was.
                    std::memcpy(path, folder, sizeof path);
                    if (file_select_ex("Select a new folder and press OK.", path, "qzr", FOLDER_SIZE, 400, 400)) {
                        char dir[FOLDER_SIZE];
                        // An empty file name leaves just the folder part: "replays/best.qzr"
                        // becomes "replays/".
                        replace_filename(dir, path, "", sizeof dir);
                        if (dir[0])
                            adopt_folder(folder, dir);
                    }
                    show_mouse(nullptr);
                    s = t = 0;
                    rebuild = true;
                    break;
                }
                case KEY_ESC:
                    play_menu_select();
                    left_by_escape = true;
                    break;
                case KEY_ENTER:
                case KEY_SPACE:
                    // The range test covers the empty list, where s is 0 but there is no row 0.
                    if (s < num_qzr_files && qzr_file_list[s].is_dir) {
                        open_folder_row(folder, qzr_file_list[s]);
                        s = t = 0;
                        rebuild = true;
                    } else if (loaded) {
                        play_menu_select();
                        // Clearing loaded after the handover keeps the clean-up at the end from
                        // destroying the replay that is returned.
                        chosen = loaded;
                        loaded = nullptr;
                    } else {
                        play_menu_select();
                        // The row could not be loaded; listing the folder again also gives the
                        // file another try.
                        rebuild = true;
                    }
                    break;
                case KEY_DEL:
                    // Needs a loaded replay, so folders and files that failed to load cannot be
                    // deleted here.
                    if (loaded) {
                        play_menu_select();
                        // The file goes when the alert answers -1; other answers just refresh the
                        // list.
                        if (my_alert("Really delete replay?", "WARNING: It will be gone forever.", 1, 0) == -1)
                            delete_file(qzr_file_list[s].path);
                        rebuild = true;
                    }
                    break;
                case KEY_UP:
                    if (s > 0) {
                        s -= 1;
                        // Scrolls up by as much as it takes to show the selected row first.
                        if (s < t)
                            t = s;
                        play_menu_move();
                    } else {
                        s = t = 0;
                    }
                    break;
                case KEY_DOWN:
                    if (s < num_qzr_files - 1) {
                        s += 1;
                        // Makes the selected row the last visible one: with 18 rows shown from 0,
                        // moving to row 18 sets t to 1.
                        if (s >= t + visible)
                            t = s - visible + 1;
                        play_menu_move();
                    } else {
                        // At the end of the list this settles s on the last row and t on the last
                        // full page; an empty or short list gives 0.
                        s = std::max(0, num_qzr_files - 1);
                        t = std::max(0, num_qzr_files - visible);
                    }
                    break;
                default:
                    break;
                }
            }
            if (chosen || left_by_escape)
                break;
            // A fifth of the remaining way per frame, with fractions dropped, so the panel comes
            // to rest at 29.
            y += static_cast<int>((25 - y) * 0.2);
            draw_browser_frame(backdrop, loaded, s, t, visible, y);
            port_wait_tick();
        }
        // A chosen replay returns at once; the panel slides out just when nothing was picked.
        if (!chosen) {
            destroy_replay(loaded);
            loaded = nullptr;
            while (y <= 499 && !closeButtonClicked) {
                // Aims beyond 499 because the steps shrink to nothing 4 pixels short of their
                // target, and the loop has to get past its limit.
                y += static_cast<int>((510 - y) * 0.2);
                draw_browser_frame(backdrop, nullptr, s, t, visible, y);
                port_wait_tick();
            }
        }
    }
    destroy_replay(loaded);
    destroy_bitmap(backdrop);
    // Freed after the last frame, since drawing the panel still reads the rows.
    free_file_list();
    font = old_font;
    return chosen;
}
