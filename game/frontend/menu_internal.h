// Pieces the engine's files share with each other and with nothing else.
#pragma once

#include "game/frontend/menu.h"

// Index of the item that carries MENU_LAST. Every menu table ends with one;
// the search stops at MENU_MAX_ITEMS so a table without it cannot run away.
int menu_last_index(const MENU_ITEM* items);
// The selected item, 0 when none is flagged.
int menu_selected_index(const MENU_ITEM* items);
