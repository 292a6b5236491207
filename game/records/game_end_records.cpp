#include "game/records/game_end_records.h"

#include <cstdio>
#include <cstring>

#include "a4/a4_filelist.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"
#include "game/records/record_name.h"
#include "game/records/replay.h"

namespace {

// The profile's best of category i.
int32_t* best_of(PROFILE* p, int i)
{
    switch (i) {
    case 0: return &p->best_score;
    case 1: return &p->best_combo;
    case 2: return &p->best_floor;
    case 3: return &p->best_lost_combo;
    case 4: return &p->best_no_combo_floor;
    default: return i < 10 ? &p->best_cc[i - 5] : &p->best_js[i - 10];
    }
}

// The slot's new name for a result of category i.
void best_name(char (&slot)[32], const char* who, int i, int32_t result)
{
    switch (i) {
    case 0: port_best_replay_name(slot, who, "_best_score_%d.qzr", result); break;
    case 1: port_best_replay_name(slot, who, "_best_combo_%d.qzr", result); break;
    case 2: port_best_replay_name(slot, who, "_best_floor_%d.qzr", result); break;
    case 3: port_best_replay_name(slot, who, "_best_lost_combo_%d.qzr", result); break;
    case 4: port_best_replay_name(slot, who, "_best_no_combo_%d.qzr", result); break;
    default:
        if (i < 10)
            port_best_replay_name(slot, who, "_best_cc%d_%d.qzr", i - 4, result);
        else
            port_best_replay_name(slot, who, "_best_jj%d_%d.qzr", i - 9, result);
    }
}

// Floor first: the categories players care for most get their files first
// should the disk fill up on the way.
constexpr int BEST_ORDER[RESULT_COUNT] = {2, 1, 0, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

}  // namespace

void book_game_statistics(PROFILE* p, const int32_t (&results)[RESULT_COUNT], int completed_combos,
                          int combo_floors, bool custom)
{
    if (!p)
        return;
    if (custom) {
        ++p->custom_games_played;
        return;
    }
    ++p->games_played;
    p->floors_jumped += results[2];
    p->combos_jumped += completed_combos;
    p->total_score += results[0];
    p->total_combo_floors += combo_floors;
    for (int n = 0; n < 5; ++n) {
        if (results[5 + n] > 0) {
            ++p->cc_games[n];
            p->cc_total[n] += results[5 + n];
        }
    }
}

bool best_replay_slot_deletable(const char* slot)
{
    if (!record_name_valid(slot, 32))
        return false;
    const size_t n = std::strlen(slot);
    if (n <= 4 || port_stricmp(slot + n - 4, ".qzr") != 0)
        return false;
    return port_stricmp(slot, LAST_GAME_FILE) != 0;
}

int save_best_replays(PROFILE* p, REPLAY* r, int count, const char* dir, const int32_t (&results)[RESULT_COUNT],
                      int (&new_best)[RESULT_COUNT])
{
    if (!p || !r || !dir)
        return 0;
    int failed = 0;
    for (int i : BEST_ORDER) {
        int32_t* best = best_of(p, i);
        if (results[i] <= *best)
            continue;
        // The result is true whether or not its replay reaches the disk.
        *best = results[i];
        new_best[i] = 1;

        char* slot = p->best_replay[i];
        char name[32];
        best_name(name, p->name, i, results[i]);
        if (save_replay(dir, name, r, count, 1) != 0) {
            log2file("  best replay %s not saved, %s kept", name, slot[0] ? slot : "(none)");
            ++failed;
            continue;
        }
        if (slot[0] && std::strncmp(slot, name, 32) != 0) {
            if (best_replay_slot_deletable(slot)) {
                char path[2048];
                if (std::snprintf(path, sizeof path, "%s%s", dir, slot) < static_cast<int>(sizeof path))
                    delete_file(path);
            } else {
                log2file("  stored best replay name ignored: not a replay file name");
            }
        }
        copy_name_field(slot, 32, name);
    }
    return failed;
}

uint32_t save_last_game(REPLAY* r, int count, const char* dir)
{
    if (!r || !dir)
        return 0;
    if (save_replay(dir, LAST_GAME_FILE, r, count, 1) != 0)
        return 0;
    char path[2048];
    if (std::snprintf(path, sizeof path, "%s%s", dir, LAST_GAME_FILE) >= static_cast<int>(sizeof path))
        return 0;
    // The read-back is what proves the file whole: a copy that does not load
    // or differs from what was written is a failed save.
    REPLAY* back = load_replay(path);
    if (!back) {
        log2file("  %s could not be read back", path);
        return 0;
    }
    const uint32_t written = calc_replay_checksum(r);
    const uint32_t read = calc_replay_checksum(back);
    destroy_replay(back);
    if (read != written) {
        log2file("  %s differs from the game saved", path);
        return 0;
    }
    // 0 means "no saved game" to the after-game menu; a record whose sum is
    // 0 would be refused there, which is the safe side.
    return written;
}
