// The advertisement module: started with the game and asked for an ad
// before the main menu, it never supplies one, so nothing is ever shown.
#pragma once

void qbtads_start();
// Always none.
const char* qbtads_get_random_ad();
