/*
 * Grades a profile by comparing four of its bests with the rows of one table, ordered from weakest
 * to strongest. A row counts only when all four thresholds are met, so one lagging best holds the
 * rank back. The row index is the rank id, and the next-rank text reads the row after it, so the
 * order of rows matters.
 */
#include "game/records/rank.h"

#include <cstdio>

#include "game/records/profile.h"

const rank_row rank_table[RANK_COUNT] = {
    {"no rank", 0, 0, 0, 0},     {"F", 50, 0, 0, 0},          {"E", 100, 7, 0, 55},
    {"D", 150, 15, 0, 65},       {"C", 200, 25, 0, 75},       {"B", 300, 35, 0, 85},
    {"A", 400, 70, 0, 95},       {"*", 500, 120, 400, 105},   {"**", 600, 200, 500, 115},
    {"***", 750, 300, 600, 125}, {"****", 1000, 400, 700, 135}, {"*****", 1500, 650, 1200, 145},
};

namespace {

bool reaches(const PROFILE* p, const rank_row& r)
{
    return p->best_floor >= r.floor && p->best_combo >= r.combo && p->best_no_combo_floor >= r.no_combo_floor &&
           p->best_cc[0] >= r.clock1;
}

}  // namespace

int get_rank_id(const PROFILE* p)
{
    // Searching from the top makes the first match the highest rank.
    for (int i = RANK_COUNT - 1; i >= 0; --i) {
        if (reaches(p, rank_table[i]))
            return i;
    }
    return 0;
}

const char* get_rank(const PROFILE* p) { return rank_table[get_rank_id(p)].label; }

void set_next_rank_message(char* buf, size_t size, const PROFILE* p)
{
    if (!buf || size == 0)
        return;
    buf[0] = '\0';
    const int id = get_rank_id(p);
    if (id == RANK_COUNT - 1)
        return;
    const rank_row& next = rank_table[id + 1];
    // In this order: floor, combo, clock, no-combo floor.
    const struct {
        int threshold, have;
        const char* line;
    } needs[] = {
        {next.floor, p->best_floor, "\n - Get to floor %d!"},
        {next.combo, p->best_combo, "\n - Make a %d floor combo!"},
        {next.clock1, p->best_cc[0], "\n - Reach floor %d before 1st Hurry Up!"},
        {next.no_combo_floor, p->best_no_combo_floor, "\n - Reach floor %d without combos!"},
    };
    size_t used = 0;
    for (const auto& n : needs) {
        // A zero threshold asks nothing: the "E" row has no no-combo line.
        if (n.threshold == 0 || n.have >= n.threshold || used + 1 >= size)
            continue;
        const int w = std::snprintf(buf + used, size - used, n.line, n.threshold);
        // snprintf returns the uncut length, so it is clamped: with size 16, a 21-character line
        // leaves used at 15 and later lines are skipped.
        if (w > 0)
            used += static_cast<size_t>(w) < size - used ? static_cast<size_t>(w) : size - used - 1;
    }
}
