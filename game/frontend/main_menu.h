// The main menu: its tree of item tables, the records its value items
// edit, and the title screen drawn behind every menu shown from it, which
// is also where the edited values reach the options and the profile.
#pragma once

#include "game/frontend/menu.h"

struct PROFILE;

extern MENU_ITEM main_menu[];
extern MENU_ITEM play_menu[];
extern MENU_ITEM custom_menu[];
extern MENU_ITEM opt_menu[];
extern MENU_ITEM profile_menu[];
extern MENU_ITEM gfx_menu[];
extern MENU_ITEM snd_menu[];
extern MENU_ITEM ctrl_menu[];

// The value items' records. A selection's index is what the options and
// replays store.
extern MENU_SELECTION eyecandy_selection;
extern MENU_SELECTION scroll_speed_selection;
extern MENU_SELECTION floor_size_selection;
extern MENU_SELECTION gravity_selection;
extern MENU_SLIDER snd_volume_slider;
extern MENU_SLIDER msc_volume_slider;
// The start floor (value, and the highest the profile may choose).
extern MENU_NUMBER floors;
// The character: its index in the character list, the last index, and the
// chosen character's preview and palette.
extern MENU_NUMBER play_char;

// Where the menus are drawn on the title screen.
inline constexpr int MAIN_MENU_X = 355;
inline constexpr int MAIN_MENU_Y = 285;

// The records at their start-up values: the selection labels, the
// character choice cleared.
void init_menu_records();
// The records from the options, the profile and the character list, once
// start-up has loaded them. A value outside its record's range (from a
// damaged file) leaves the record's default.
void set_menu_values();
// The menus follow a profile whose settings the options just took: the
// eye-candy choice, the volumes, the start floor and the character.
void menu_settings_taken(const PROFILE* p);
// Registers menu_settings_taken with the profiles.
void install_menu_hooks();

// The title screen behind the menus, once per frame into swap_screen, and
// the menus' values applied to the options, the profile and the music.
void main_menu_callback();
// The highest start floor a best floor allows: its hundreds, 0 to 9.
int highest_start_floor(int best_floor);
// The values of the menus applied, without drawing (part of every frame of
// main_menu_callback).
void apply_menu_values();
