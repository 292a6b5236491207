// The books of floors, jump sequences and combos, kept once a tick.
#include "game/sim/play_books.h"

#include <algorithm>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/sim/map.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"
#include "x87/x87.h"

namespace {

// The results keep the longest run of jumps of each distance (one to five
// floors).
void close_sequences(player_t* p)
{
    for (int k = 0; k < 5; ++k) {
        p->best_seq[k] = std::max(p->best_seq[k], p->cur_seq[k]);
        p->cur_seq[k] = 0;
    }
}

}  // namespace

void end_combo(play_loop_state& s, player_t* p)
{
    if (p->ic <= 0)
        return;
    p->ic -= 1;
    if (p->ic != 0 || p->aj <= 1)
        return;
    p->sc += p->al * p->al;
    const int level = start_reward(p->al);
    if (recording && !is_playing_custom_game && !play_check_mode && play_hooks.count_combo)
        play_hooks.count_combo(level);
    s.completed_combos += 1;
    s.combo_floors += p->al;
    add_combo(gameData, COMBO_ENTRY{gdComboStart, gdComboStart + p->al, p->al});
    p->last_combo = p->al;
    p->bc = std::max(p->bc, p->al);
}

void keep_floor_books(play_loop_state& s, player_t* p)
{
    if (p->st != 0)
        return;
    const int f = (get_level(&map, x87_to_i32_trunc(x87_from_f64(p->y))) - 1) / 5;
    const int prev = p->lvl;
    const int d = f - prev;
    if (d != 0) {
        // The statistics count runs of jumps of the same distance, falls
        // included.
        if (d == gdLastJumpDiff) {
            jumpSequence.count += 1;
        } else {
            jumpSequence.dist = gdLastJumpDiff;
            add_jump_sequence(gameData, jumpSequence);
            jumpSequence.count = 1;
            jumpSequence.start = prev;
        }
        gdLastJumpDiff = d;
        if (f < prev) {
            // A fall ends a running combo on its next tick.
            if (p->ic > 0)
                p->ic = 1;
            close_sequences(p);
            s.last_seq_dist = 0;
        } else {
            const int g = d;
            if (g != s.last_seq_dist) {
                close_sequences(p);
                s.last_seq_dist = 0;
            }
            if (g <= 5)
                p->cur_seq[g - 1] += 1;
            if (g == 1) {
                // A one-floor jump ends a running combo.
                if (p->ic > 0)
                    p->ic = 1;
                else
                    gdComboStart = f;
                s.last_seq_dist = 1;
            } else {
                // Two floors or more start a combo or keep it going, and
                // give it the full time again.
                if (p->ic <= 0) {
                    p->al = g;
                    p->aj = 1;
                } else {
                    p->al += g;
                    p->aj += 1;
                }
                p->ic = COMBO_TICKS;
                s.last_seq_dist = g;
            }
        }
    }
    if (d == 0 && p->ic <= 0)
        gdComboStart = f;
    p->lvl = f;
    if (s.completed_combos == 0 && p->no_combo_floor < p->lvl)
        p->no_combo_floor = gdComboStart;
}

void close_books_at_death(const play_loop_state& s, player_t* p)
{
    close_sequences(p);
    jumpSequence.dist = gdLastJumpDiff;
    add_jump_sequence(gameData, jumpSequence);
    if (s.completed_combos == 0 && p->no_combo_floor < p->lvl)
        p->no_combo_floor = p->lvl;
}
