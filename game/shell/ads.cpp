/*
 * Keeps no state: starting does nothing and a request yields null.
 */
#include "game/shell/ads.h"

void qbtads_start() {}

const char* qbtads_get_random_ad() { return nullptr; }
