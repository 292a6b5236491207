// Moving the selection of a list that shows 16 rows at a time.
#pragma once

inline constexpr int SELECTOR_VISIBLE_ROWS = 16;

// One row up (direction < 0) or down: the first shown row t follows the
// selected row s; past the top both become 0, past the bottom s stays on
// the last row and t shows the last page.
void selector_move(int* s, int* t, int count, int direction);
// After the list changed to `count` rows: s and t within it.
void selector_clamp(int* s, int* t, int count);
