// The menu tree of the main menu and the records its value items edit.
#include "game/frontend/main_menu.h"

#include <algorithm>
#include <cstring>

#include "game/glue/port_game.h"
#include "game/records/custom.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_sync.h"
#include "game/sim/control.h"
#include "game/sim/draw_labels.h"
#include "game/sim/play.h"

namespace {

// Start-up values of the selections, before the options are known.
constexpr int EYECANDY_START = 0;
constexpr int SPEED_START = 0;
constexpr int FLOOR_SIZE_START = 2;
constexpr int GRAVITY_START = 0;

// N is deduced from the label array, so the number of choices always matches the labels, and label
// places beyond N stay null.
template <int N>
MENU_SELECTION selection_of(const char* const (&labels)[N], int value)
{
    // A label list too long for the record stops the build instead of writing past the array.
    static_assert(N <= MENU_SELECTION_LABELS);
    MENU_SELECTION s{value, N, {}};
    for (int i = 0; i < N; ++i)
        s.labels[i] = labels[i];
    return s;
}

}  // namespace

MENU_SELECTION eyecandy_selection = selection_of(eyecandy_labels, EYECANDY_START);
MENU_SELECTION scroll_speed_selection = selection_of(scroll_speed_labels, SPEED_START);
MENU_SELECTION floor_size_selection = selection_of(floor_size_labels, FLOOR_SIZE_START);
MENU_SELECTION gravity_selection = selection_of(gravity_labels, GRAVITY_START);
MENU_SLIDER snd_volume_slider = {0, 0, 250, 25};
MENU_SLIDER msc_volume_slider = {0, 0, 250, 25};
// Both number records stay empty until set_menu_values has a profile and a character list to fill
// them from.
MENU_NUMBER floors = {};
MENU_NUMBER play_char = {};

// Left raises a selection's index and right lowers it, so the labels are
// stepped through from the start of the list with left.
MENU_ITEM main_menu[] = {
    {"Play Game", MC_SUBMENU, 0, 0, 0, play_menu},
    {"Instructions", MC_INSTRUCTIONS, 0, 0, 0, nullptr},
    {"Profile", MC_SUBMENU, 0, 0, 0, profile_menu},
    {"High Scores", MC_HIGH_SCORES, 0, 0, 0, nullptr},
    {"Load Replay", MC_LOAD_REPLAY, 0, 0, 0, nullptr},
    {"Options", MC_SUBMENU, 0, 0, 0, opt_menu},
    {"Exit", MC_EXIT, 0, 0, MENU_LAST, nullptr},
};

// A submenu row carries the table it opens as its last field. The header declares all the tables,
// so a row may name one defined further down. MENU_LAST has to stay on the final row, as the
// tables carry no count.
MENU_ITEM play_menu[] = {
    {"Classic Game", MC_PLAY, 0, 0, 0, nullptr},
    {"Custom Game", MC_SUBMENU, 0, 0, 0, custom_menu},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

// The second and third fields are the commands for left and right. Value rows leave the first at
// 0, since they are changed sideways and open nothing.
MENU_ITEM custom_menu[] = {
    {"Start Game", MC_CUSTOM_GAME, 0, 0, 0, nullptr},
    {"Speed", 0, MC_SELECTION_UP, MC_VALUE_DOWN, MENU_SELECTION_ITEM, &scroll_speed_selection},
    {"Floors", 0, MC_SELECTION_UP, MC_VALUE_DOWN, MENU_SELECTION_ITEM, &floor_size_selection},
    {"Gravity", 0, MC_SELECTION_UP, MC_VALUE_DOWN, MENU_SELECTION_ITEM, &gravity_selection},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

MENU_ITEM opt_menu[] = {
    {"GFX Options", MC_SUBMENU, 0, 0, 0, gfx_menu},
    {"Sound Options", MC_SUBMENU, 0, 0, 0, snd_menu},
    {"Controls", MC_SUBMENU, 0, 0, 0, ctrl_menu},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

MENU_ITEM profile_menu[] = {
    {"View Profile", MC_VIEW_PROFILE, 0, 0, 0, nullptr},
    {"Change Profile", MC_CHANGE_PROFILE, 0, 0, 0, nullptr},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

// The character item must stay first: the engine draws the preview of the
// first item's record.
MENU_ITEM gfx_menu[] = {
    {"Character", 0, MC_CHAR_DOWN, MC_CHAR_UP, MENU_CHARACTER, &play_char},
    {"Start floor", 0, MC_NUMBER_DOWN, MC_NUMBER_UP, MENU_NUMBER_ITEM, &floors},
    {"Eye Candy", 0, MC_SELECTION_UP, MC_VALUE_DOWN, MENU_SELECTION_ITEM, &eyecandy_selection},
    {"Fullscreen", MC_TOGGLE, MC_TOGGLE, MC_TOGGLE, MENU_YESNO, &options.fullscreen},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

// These rows edit the slider records, not the options themselves, so the sliders must be refreshed
// whenever the options change from elsewhere; take_volumes does that.
MENU_ITEM snd_menu[] = {
    {"Sound", 0, MC_SLIDER_DOWN, MC_SLIDER_UP, MENU_SLIDER_ITEM, &snd_volume_slider},
    {"Music\\\\", 0, MC_SLIDER_DOWN, MC_SLIDER_UP, MENU_SLIDER_ITEM, &msc_volume_slider},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

// The rows point straight at the live control and option fields, so a change takes effect in place
// and set_menu_values has nothing to copy for them.
MENU_ITEM ctrl_menu[] = {
    {"LEFT", MC_BIND_KEY, 0, 0, MENU_KEY, &ctrl.key_left},
    {"RIGHT", MC_BIND_KEY, 0, 0, MENU_KEY, &ctrl.key_right},
    {"JUMP", MC_BIND_KEY, 0, 0, MENU_KEY, &ctrl.key_jump},
    {"PAUSE", MC_BIND_KEY, 0, 0, MENU_KEY, &ctrl.key_pause},
    {"ReJump", MC_TOGGLE, MC_TOGGLE, MC_TOGGLE, MENU_YESNO, &options.rejump},
    {"Back", MC_BACK, 0, 0, MENU_LAST, nullptr},
};

// The hundreds of the best floor: 457 gives 4, 1250 gives 9, and -250 divides to -2 and is raised
// to 0.
int highest_start_floor(int best_floor)
{
    // From a profile file: a negative best floor allows floor 0 only.
    return std::clamp(best_floor > 999 ? 9 : best_floor / 100, 0, 9);
}

namespace {

void take_selection(MENU_SELECTION* s, int value)
{
    // A value the labels do not cover keeps the current one.
    set_selection_value(s, value);
}

// Volumes outside the slider's range are pulled to its nearest end, so 300 becomes 250; the
// options keep their own value here.
void take_volumes()
{
    snd_volume_slider.value = std::clamp(options.sound_volume, snd_volume_slider.min, snd_volume_slider.max);
    msc_volume_slider.value = std::clamp(options.music_volume, msc_volume_slider.min, msc_volume_slider.max);
}

void take_start_floor(const PROFILE* p)
{
    // The maximum is set first because the value is clamped against it: a best floor of 457 and a
    // stored start floor of 6 give 4.
    floors.max = highest_start_floor(p->best_floor);
    floors.value = std::clamp(p->start_floor, 0, floors.max);
}

void show_character(int index)
{
    // An index outside the list, or no list at all, leaves the record showing what it showed
    // before.
    if (index < 0 || index >= num_chars || !characters)
        return;
    play_char.value = index;
    play_char.preview = characters[index].preview;
    play_char.name = characters[index].name;
    // PALETTE is an array type, which cannot be assigned, so its whole contents are copied.
    std::memcpy(play_char.palette, characters[index].palette, sizeof(PALETTE));
}

}  // namespace

// The selections get just their index back, as their labels were set when the records were built.
// The two number records are replaced whole, which also drops the old character's preview and
// name.
void init_menu_records()
{
    eyecandy_selection.value = EYECANDY_START;
    scroll_speed_selection.value = SPEED_START;
    floor_size_selection.value = FLOOR_SIZE_START;
    gravity_selection.value = GRAVITY_START;
    snd_volume_slider.value = 0;
    msc_volume_slider.value = 0;
    floors = MENU_NUMBER{};
    play_char = MENU_NUMBER{};
}

void set_menu_values()
{
    take_volumes();
    take_selection(&eyecandy_selection, options.eyecandy);
    take_selection(&gravity_selection, options.gravity);
    take_selection(&floor_size_selection, options.floor_size);
    take_selection(&scroll_speed_selection, options.start_speed);
    // With no profile the start floor record keeps what it had, which is floor 0 after
    // init_menu_records.
    if (profile)
        take_start_floor(profile);
    // An empty list would give -1, so the maximum is held at 0; show_character then rejects index
    // 0 because there is no such character.
    play_char.max = std::max(num_chars - 1, 0);
    // The clamp affects just what is shown; curr_char is not changed.
    show_character(std::clamp(curr_char, 0, play_char.max));
}

// Gravity, floor size and speed are left alone, unlike in set_menu_values. Without a profile, only
// the volumes and the eye candy follow the options.
void menu_settings_taken(const PROFILE* p)
{
    take_volumes();
    take_selection(&eyecandy_selection, options.eyecandy);
    if (!p)
        return;
    take_start_floor(p);
    // The profile's character, when it is in the list (the last match
    // wins, as at start-up); otherwise the current one stays.
    for (int i = 0; i < num_chars && characters; ++i) {
        // Names are compared without regard to case, and the loop runs on after a match so that a
        // later one replaces it.
        if (port_stricmp(characters[i].name, p->character) == 0)
            curr_char = i;
    }
    play_char.max = std::max(num_chars - 1, 0);
    // Called even when no name matched, so the record is filled again from the character that
    // stays.
    show_character(curr_char);
}

// Profile changes reach the menu records only after this has run, so it belongs to start-up,
// before a profile can be switched.
void install_menu_hooks() { profile_hooks.settings_taken = menu_settings_taken; }
