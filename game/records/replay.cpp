#include "game/records/replay.h"

#include <cstdlib>
#include <cstring>
#include <new>

REPLAY* demo = nullptr;
int recording = 0;
int rec_pos = 0;
char replay_directory[1024];

REPLAY* create_replay(int count)
{
    if (count < 0 || count > REPLAY_MAX_RUNS)
        return nullptr;
    // Zero-filled, so the bytes create_replay does not set are the same in
    // every file and checksum.
    auto* r = static_cast<REPLAY*>(std::calloc(1, sizeof(REPLAY)));
    if (!r)
        return nullptr;
    const int capacity = count + REPLAY_SPARE_RUNS;
    r->entries = static_cast<KEY_RUN*>(std::calloc(static_cast<size_t>(capacity), sizeof(KEY_RUN)));
    if (!r->entries) {
        std::free(r);
        return nullptr;
    }
    r->capacity = capacity;
    std::memcpy(r->header, REPLAY_HEADER, sizeof r->header);
    r->num_entries = count;
    std::strcpy(r->name, "Rodney");
    std::strcpy(r->date, "no date");
    return r;
}

void destroy_replay(REPLAY* r)
{
    if (!r)
        return;
    std::free(r->entries);
    std::free(r);
}

int is_custom_replay(const REPLAY* r)
{
    // The jump mode is a player's choice, not a different game.
    return r->floor_shrink != 1 || r->floor_size != 1 || r->start_speed != 5 ||
           r->speed_increase != 1 || r->gravity != 1;
}

bool replay_settings_valid(const REPLAY* r)
{
    // floor_size, start_speed and gravity index the floor-size, start-speed
    // and gravity tables; the other settings are flags.
    return r->floor_size >= 0 && r->floor_size <= 4 && r->start_speed >= 0 && r->start_speed <= 5 &&
           r->gravity >= 0 && r->gravity <= 2;
}

namespace {

// Makes index `last` writable, doubling the array when needed. New entries
// are (0, 0), as create_replay leaves them.
bool ensure_run(REPLAY* r, int last)
{
    if (last < r->capacity)
        return true;
    if (r->capacity > REPLAY_MAX_RUNS)
        return false;
    const int grown = r->capacity * 2 > last ? r->capacity * 2 : last + 1;
    auto* e = static_cast<KEY_RUN*>(std::realloc(r->entries, static_cast<size_t>(grown) * sizeof(KEY_RUN)));
    if (!e)
        return false;
    std::memset(e + r->capacity, 0, static_cast<size_t>(grown - r->capacity) * sizeof(KEY_RUN));
    r->entries = e;
    r->capacity = grown;
    return true;
}

}  // namespace

bool replay_record_tick(REPLAY* r, int* pos, uint8_t control, bool dead)
{
    KEY_RUN* runs = r->entries;
    if (dead || (runs[*pos].keys & REPLAY_END_MARKER)) {
        // Rewritten every tick after death; the cursor stays on the last run.
        if (!ensure_run(r, *pos + 2))
            return false;
        r->entries[*pos + 1] = KEY_RUN{REPLAY_END_MARKER, 0};
        r->entries[*pos + 2] = KEY_RUN{0, 0};
        return true;
    }
    const auto k = static_cast<uint8_t>(control & REPLAY_KEY_MASK);
    if (k == runs[*pos].keys) {
        ++runs[*pos].repeat;
        return true;
    }
    // Room for the new run and, behind it, the end marker and its closing run.
    if (!ensure_run(r, *pos + 3))
        return false;
    ++*pos;
    r->entries[*pos] = KEY_RUN{k, 0};
    return true;
}

void replay_playback_tick(REPLAY* r, int* pos, uint8_t* control)
{
    if (*pos == 0) {
        // The first tick applies no run.
        *pos = 1;
        return;
    }
    const int d = *pos - 1;
    if (d >= r->num_entries || d >= r->capacity) {
        *control = 0;
        return;
    }
    KEY_RUN& run = r->entries[d];
    *control = run.keys;
    if (run.repeat <= 0)
        ++*pos;
    else
        --run.repeat;
}

bool replay_runs_used_up(const REPLAY* r, int pos) { return pos - 1 >= r->num_entries; }
