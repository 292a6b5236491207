// The window: windowed or fullscreen, the focus and close callbacks, and
// following the fullscreen option while the menus run.
#pragma once

// 1 in a window, 0 in fullscreen, -1 before the first mode is set.
extern int window;

void switchedToProgram();
void switchedFromProgram();
void clickedCloseButton();
// Registers the two focus callbacks, the close button and the fullscreen
// keys (Alt+Enter, F11: the same switch as the option, in any loop).
void install_window_callbacks();
// Called every frame of the main menu: a change of the fullscreen option
// switches the display mode at once and is stored in the settings file.
void testWindowResolution();
