// Pieces shared by the input files. Private to platform/.
#pragma once

union SDL_Event;

// Applies the script entries whose time has come.
void input_script_play();
void input_script_reset();
// Gamepad: open the first one SDL lists (if none is open), hot-plug
// events, and closing.
void input_pad_open_first();
void input_pad_on_event(const SDL_Event* ev);
void input_pad_close();
void input_pause_request_clear();
void input_cursor_release();
