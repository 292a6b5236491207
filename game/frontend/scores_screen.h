// The high-score screen of the main menu: the tables on a parchment that
// slides up over the darkened menu, scrolled with up and down.
#pragma once

#include "game/records/hisc.h"

// Runs until fire, or escape, enter or space pressed anew, or a close
// request; the menu's picture on the screen is what it opens over.
void view_scores(HISC_TABLE* const tables[HISC_TABLE_COUNT], const char* const titles[HISC_TABLE_COUNT]);
