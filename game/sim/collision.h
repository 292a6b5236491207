// Floor collision: each foot's path from the last tick to this one is
// intersected with the floor's top edge; only a falling character lands.
#pragma once

struct player_t;
struct map_t;

inline constexpr int NO_FLOOR = -12345678;

int line_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* ix, int* iy);

// ox, oy: the position before the input step (truncated), oy plus this
// tick's scroll. `landed` is called when the character lands (for the
// landing sound), may be null.
void handle_player_collision_vector(player_t* p, const map_t* m, int ox, int oy, void (*landed)(const player_t*));
