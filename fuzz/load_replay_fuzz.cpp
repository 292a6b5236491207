// Replay files from anywhere: parsing, checking and (for files that load)
// the report and the key counts must never read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/records/game_data.h"
#include "game/records/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    REPLAY* r = replay_from_bytes(std::span<const uint8_t>(data, size), "fuzz");
    if (!r)
        return 0;
    GAME_DATA* d = create_game_data();
    if (d) {
        d->replay = r;
        game_data_count_keys(d, r);
        const int all[5] = {1, 1, 1, 1, 0};
        (void)game_data_report(d, all);
        destroy_game_data(d);
    }
    uint8_t control = 0;
    int pos = 0;
    for (int t = 0; t < 4096 && !replay_runs_used_up(r, pos); ++t)
        replay_playback_tick(r, &pos, &control);
    destroy_replay(r);
    return 0;
}
