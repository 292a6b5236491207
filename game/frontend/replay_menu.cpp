// The after-game menu and its save dialog: the game just played is kept as
// "last_game.qzr"; saving it under a name checks that file against the
// checksum noted when the game ended, so a file changed on disk in between
// is never saved as the player's game.
#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "a4/a4_pixel.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/alert.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/menu.h"
#include "game/frontend/replay_screens.h"
#include "game/frontend/scroller.h"
#include "game/frontend/text_entry.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/game_end_records.h"
#include "game/records/profile.h"
#include "game/records/record_name.h"
#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/draw_objects.h"
#include "game/sim/play.h"

// Runs the menu shown after a game and the actions behind it. do_replay_menu loops over
// handle_menu, which gets replay_menu_callback to paint the background, and comes back to the menu
// after a replay or the save dialog. The dialog is a small state machine: save_dialog edits one
// field per pass, and save_named_replay checks and writes the file and names the field to go on
// with. The last item carries MENU_LAST, so new items belong before it.
MENU_ITEM replay_menu[] = {
    {"Play Again", MC_PLAY, 0, 0, MENU_SELECTED, nullptr},
    {"Watch Replay", MC_WATCH_REPLAY, 0, 0, 0, nullptr},
    {"Save Replay", MC_SAVE_REPLAY, 0, 0, 0, nullptr},
    {"View Profile", MC_VIEW_PROFILE, 0, 0, 0, nullptr},
    {"Main Menu", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

namespace {

constexpr int OBJ_PANEL = 86;
constexpr int OBJ_MENU_PANEL = 87;
constexpr int OBJ_FONT_MENU = 51;
constexpr int OBJ_FONT_SMALL = 54;
constexpr int FIELD_SIZE = 512;
constexpr int COMMENT_SIZE = 42;

FONT* small_font() { return const_cast<FONT*>(draw_font(OBJ_FONT_SMALL)); }

bool last_game_path(char* out, size_t size)
{
    // snprintf returns the length it wanted to write, so a path that was cut gives false. With
    // 2048 bytes, 2047 characters still fit.
    return std::snprintf(out, size, "%s%s", replay_directory, LAST_GAME_FILE) < static_cast<int>(size);
}

// The steps of save_dialog: three fields to edit, the save itself, and the end of the loop.
enum save_field { F_NAME, F_FILE, F_COMMENT, F_SAVE, F_LEAVE };

struct save_form {
    char name[FIELD_SIZE];
    char file[FIELD_SIZE];
    char comment[FIELD_SIZE];
};

void draw_save_dialog(const save_form& f)
{
    draw_objects_refresh();
    if (BITMAP* panel = draw_bitmap(OBJ_PANEL))
        stretch_sprite(swap_screen, panel, 120, 140, 380, 200);
    textout_ex(swap_screen, draw_font(OBJ_FONT_MENU), "SAVE REPLAY", 140, 150, -1, -1);
    textout_centre_ex(swap_screen, small_font(), "(enter to advance)", 320, 312, makecol(80, 80, 80), -1);
    const int grey = makecol(50, 50, 50);
    drawSlot(swap_screen, 210, "Your name:", f.name, grey);
    drawSlot(swap_screen, 250, "Filename:", f.file, grey);
    drawSlot(swap_screen, 290, "Comment: (optional)", f.comment, grey);
    blit_to_screen(swap_screen);
}

// x is fixed, and y has to match the slot that draw_save_dialog paints: 210, 250 or 290.
int edit(char* text, int max_len, int y)
{
    return get_string(swap_screen, text, 340, max_len, small_font(), 140, y, makecol(0, 0, 0),
                      makecol(255, 255, 255));
}

// The save itself; the field to go on with.
save_field save_named_replay(save_form& f)
{
    // A missing name or file name sends the player back to that field before anything is loaded.
    if (!f.name[0])
        return F_NAME;
    if (!f.file[0])
        return F_FILE;
    char path[2048];
    REPLAY* r = last_game_path(path, sizeof path) ? load_replay(path) : nullptr;
    if (!r) {
        my_alert("Failed to save replay.", "Temporary file not found.", 0, 1);
        return F_NAME;
    }
    // Compared before the name and comment are overwritten, so the check covers the replay as it
    // was loaded. From here on each way out has to destroy r.
    if (calc_replay_checksum(r) != uberChecksum) {
        destroy_replay(r);
        my_alert("Failed to save replay.", "Temporary file mismatch.", 0, 1);
        return F_NAME;
    }
    // The replay's name field keeps 30 characters.
    copy_name_field(r->name, 31, f.name);
    // Clears the rest of the field, so no bytes of the earlier name are written to the new file.
    std::memset(r->name + 31, 0, sizeof r->name - 31);
    copy_name_field(r->comment, sizeof r->comment, f.comment);
    char file[FIELD_SIZE];
    // Whatever extension was typed gives way to qzr: "best.txt" becomes "best.qzr".
    replace_extension(file, f.file, "qzr", sizeof file);
    // The default result, so a refused path, a declined overwrite and a failed write all lead back
    // to the file name.
    save_field next = F_FILE;
    // A path that does not fit is refused rather than cut to another name.
    if (!file[0] || std::snprintf(path, sizeof path, "%s%s", replay_directory, file) >= static_cast<int>(sizeof path)) {
        my_alert("Failed to save replay.", f.file, 0, 1);
    } else if (exists(path) && my_alert("The file exists.", "Do you want to overwrite it?", 1, 0) != -1) {
        next = F_FILE;
    } else if (save_replay(replay_directory, file, r, r->num_entries, 1) == 0) {
        my_alert("Replay saved.", nullptr, 0, 1);
        next = F_LEAVE;
    } else {
        my_alert("Failed to save replay.", path, 0, 1);
    }
    destroy_replay(r);
    return next;
}

void save_dialog()
{
    log2file("  save replay selected");
    static save_form f;
    // The form is static and would otherwise still hold the texts of the previous save.
    std::memset(&f, 0, sizeof f);
    const bool guest = !profile || port_stricmp(profile->name, "guest") == 0;
    if (!guest)
        copy_name_field(f.name, sizeof f.name, profile->name);
    // A named player's name is filled in already, so editing starts at the file name; a guest has
    // to give a name first.
    save_field field = guest ? F_NAME : F_FILE;
    while (field != F_LEAVE && !closeButtonClicked) {
        draw_save_dialog(f);
        int r;
        switch (field) {
        case F_NAME:
            r = edit(f.name, FIELD_SIZE, 210);
            replaceBadCharacters(f.name, '_');
            field = r == GET_STRING_CANCEL ? F_LEAVE : F_FILE;
            break;
        case F_FILE:
            // Suggests a name whenever the field is empty, also after the player cleared it: Bob
            // with score 1200, floor 45 and combo 12 gets "Bob_1200_45_12". With the name cut at
            // 400 characters and three numbers of at most 11, the result fits in 512.
            if (!f.file[0] && f.name[0] && demo)
                std::snprintf(f.file, sizeof f.file, "%.400s_%d_%d_%d", f.name, demo->score, demo->floor, demo->combo);
            r = edit(f.file, FIELD_SIZE, 250);
            replaceBadCharacters(f.file, '_');
            field = r == GET_STRING_CANCEL ? F_LEAVE : F_COMMENT;
            break;
        case F_COMMENT:
            r = edit(f.comment, COMMENT_SIZE, 290);
            // Leaving the comment goes round to the name again, while leaving one of the other two
            // fields moves on to the next.
            field = r == GET_STRING_CANCEL ? F_LEAVE : (r == GET_STRING_LEAVE ? F_NAME : F_SAVE);
            break;
        case F_SAVE:
            field = save_named_replay(f);
            break;
        case F_LEAVE:
            break;
        }
    }
}

}  // namespace

// y is the top of the text; the label sits 16 pixels higher, and the box runs from y - 1 to y +
// 18.
void drawSlot(BITMAP* bmp, int y, const char* label, const char* text, int colour)
{
    FONT* f = small_font();
    textout_ex(bmp, f, label, 140, y - 16, makecol(0, 0, 0), -1);
    rectfill(bmp, 139, y - 1, 480, y + 18, makecol(255, 255, 255));
    rect(bmp, 139, y - 1, 480, y + 18, makecol(80, 80, 80));
    textout_ex(bmp, f, text, 142, y, colour, -1);
}

void replay_menu_callback()
{
    const int black = makecol(0, 0, 0);
    // Blackens every second column and then every second row, so just the pixels with odd x and
    // odd y, a quarter of the picture, show through. Repeating it hits the same pixels, so the
    // background does not get darker from frame to frame.
    for (int x = 0; x < 640; x += 2)
        vline(swap_screen, x, 0, 479, black);
    for (int y = 0; y < 480; y += 2)
        hline(swap_screen, 0, y, 639, black);
    draw_objects_refresh();
    if (BITMAP* panel = draw_bitmap(OBJ_MENU_PANEL))
        draw_sprite(swap_screen, panel, 120, 140);
    if (!summary_scroller_message[0])
        return;
    scroll_scroller(&summary_scroller, -2);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 110);
    // Three translucent bars ending at rows 20, 18 and 16 overlap, so the strip is darkest at the
    // top and softens towards its lower edge.
    for (int i = 0; i < 3; ++i)
        rectfill(swap_screen, 0, 0, 639, 20 - 2 * i, black);
    solid_mode();
    // The darker copy one pixel to the side acts as a shadow and has to be drawn before the
    // brighter text.
    draw_scroller(&summary_scroller, swap_screen, 1, 0, makecol(150, 150, 150));
    // A zero result from this draw starts the text over.
    if (!draw_scroller(&summary_scroller, swap_screen, 0, 0, makecol(200, 200, 200)))
        restart_scroller(&summary_scroller);
}

int do_replay_menu()
{
    log2file(" replay_menu launched");
    if (closeButtonClicked)
        return 0;
    // Reset once, outside the loop, so a new visit begins at "Play Again".
    menu_params.selected = 0;
    for (;;) {
        const int code = handle_menu(replay_menu, &menu_params, &ctrl, swap_screen, replay_menu_callback, 180, 160, 0);
        switch (code) {
        case MC_PLAY:
            log2file("  play again selected");
            return 1;
        case MC_WATCH_REPLAY: {
            log2file("  view replay selected");
            fadeOut(16);
            char path[2048];
            if (last_game_path(path, sizeof path))
                run_demo(path);
            // The window may have been closed during the replay, and then the menu must not open
            // again.
            if (closeButtonClicked)
                return 0;
            break;
        }
        case MC_SAVE_REPLAY:
            save_dialog();
            if (closeButtonClicked)
                return 0;
            break;
        default:
            return 0;
        }
    }
}
