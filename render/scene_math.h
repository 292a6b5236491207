// The arithmetic of the game scene between two snapshots: which values are
// interpolated with the scheduler's fraction of the next tick and which are
// drawn as captured. Differences are taken in 64 bits and blended in double
// so that no input can overflow.
#pragma once

#include <cmath>
#include <cstdint>

// Remainder that is never negative (scrolls only grow, but a damaged value
// must not index outside a table).
inline int scene_mod(int v, int m)
{
    const int r = v % m;
    return r < 0 ? r + m : r;
}

inline double scene_lerp(double prev, double cur, double alpha) { return prev + (cur - prev) * alpha; }

// The drawn scroll. Interpolation stops (for the whole frame) on a jump of
// more than 400 pixels or a backward step.
inline double scene_scroll(int cur, int prev, double alpha, bool* interpolate)
{
    const int64_t d = int64_t{cur} - prev;
    if (*interpolate && d >= 0 && d <= 400)
        return scene_lerp(prev, cur, alpha);
    *interpolate = false;
    return cur;
}

// A 16.16 value to the nearest whole pixel: integer part plus the first
// fraction bit.
inline int scene_fixed_nearest(int v) { return (v >> 16) + ((v >> 15) & 1); }

// A particle coordinate: blended when the previous snapshot holds the same
// particle one tick earlier (life one more), else rounded.
inline double scene_particle(int cur, int prev, bool same_particle, bool interpolate, double alpha)
{
    if (interpolate && same_particle)
        return scene_lerp(prev, cur, alpha) / 65536.0;
    return scene_fixed_nearest(cur);
}

// The character's position: blended unless it jumped (a teleport of 40 or
// more across, 64 or more down); without interpolation truncated toward zero.
inline void scene_player(double cx, double cy, double px, double py, bool interpolate, double alpha, double* x,
                         double* y)
{
    if (!interpolate) {
        *x = std::trunc(cx);
        *y = std::trunc(cy);
        return;
    }
    if (std::fabs(cx - px) < 40 && std::fabs(cy - py) < 64) {
        *x = scene_lerp(px, cx, alpha);
        *y = scene_lerp(py, cy, alpha);
        return;
    }
    *x = cx;
    *y = cy;
}

// The spin angle (16.16, 256 per turn): blended while the previous snapshot
// spun too and the angle grew by up to a sixteenth of a turn.
inline double scene_spin(int cur, int prev, bool prev_rotating, bool interpolate, double alpha)
{
    const int64_t d = int64_t{cur} - prev;
    if (interpolate && prev_rotating && d >= 1 && d <= 1048576)
        return scene_lerp(prev, cur, alpha);
    return cur;
}

// The clock hand in units of 256 per turn, one turn per 1500 ticks.
inline double scene_clock(int cur, int prev, bool interpolate, double alpha)
{
    if (cur == 0)
        return 0;
    if (interpolate) {
        const int64_t d = int64_t{cur} - prev;
        const double y = d >= 1 && d <= 4 ? scene_lerp(prev, cur, alpha) : cur;
        return std::fmod(y, 1500.0) * 0.1706666;
    }
    // As the game's own picture: rounded to 16.16 fixed point.
    const double a = scene_mod(cur, 1500) * 0.1706666;
    return std::floor(a * 65536.0 + 0.5) / 65536.0;
}

// "REPLAY" blinks with the frames drawn in the current second.
inline bool scene_replay_blink(int frame_count) { return (frame_count & 8) != 0; }

// Width, minus one, of the replay's progress line (0 to 116).
inline int scene_progress(int position, int length)
{
    const int64_t len = length > 1 ? length : 1;
    const int64_t p = int64_t{position} * 117 / len;
    return p < 0 ? 0 : p > 116 ? 116 : static_cast<int>(p);
}
