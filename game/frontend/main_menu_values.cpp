// What the menus' values change: every frame of the main menu copies them
// into the options, the profile and the menu music, so a change takes
// effect while its menu is still open.
#include <algorithm>
#include <cstring>

#include "game/frontend/game_sounds.h"
#include "game/frontend/main_menu.h"
#include "game/records/custom.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/sim/play.h"
#include "sound/a4_sound.h"

namespace {

void apply_character()
{
    const int i = play_char.value;
    if (i < 0 || i >= num_chars || !characters || !characters[i].preview)
        return;
    const CHARACTER_INFO& c = characters[i];
    std::memcpy(play_char.palette, c.palette, sizeof(PALETTE));
    curr_char = i;
    play_char.preview = c.preview;
    play_char.name = c.name;
    // The profile's field is shorter than a folder name may be; a cut name
    // would name no folder at the next start, so such a name is not kept.
    if (profile && std::strlen(c.name) < sizeof profile->character) {
        std::memset(profile->character, 0, sizeof profile->character);
        std::memcpy(profile->character, c.name, std::strlen(c.name));
    }
}

void apply_start_floor()
{
    if (!profile)
        return;
    const int m = highest_start_floor(profile->best_floor);
    floors.max = m;
    floors.value = std::clamp(floors.value, 0, m);
    profile->start_floor = floors.value;
    menu_params.number_index = 3 * floors.value + 17;
}

}  // namespace

void apply_menu_values()
{
    options.sound_volume = snd_volume_slider.value;
    options.music_volume = msc_volume_slider.value;
    apply_character();
    apply_start_floor();
    options.eyecandy = eyecandy_selection.value;
    options.gravity = gravity_selection.value;
    options.floor_size = floor_size_selection.value;
    options.start_speed = scroll_speed_selection.value;
    // The game's drawing keeps its own copy of the eye-candy level.
    play_eyecandy = options.eyecandy;
    if (bg_menu)
        adjust_sample(bg_menu, options.music_volume, 128, 1000, 1);
}
