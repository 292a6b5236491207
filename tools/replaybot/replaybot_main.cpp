// Writes a replay played by the bot:
//   replaybot <file.qzr> [time-seed] [skill] [give-up-ticks] [warmup-ticks]
// or re-saves a replay with its claimed score raised by one (a valid file
// whose claim is false):
//   replaybot --bump-score <in.qzr> <out.qzr> [warmup-ticks]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "game/sim/play.h"
#include "tools/replaybot/bot.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: replaybot <file.qzr> [time-seed] [skill] [give-up-ticks] [warmup-ticks]\n");
        return 2;
    }
    // A tool run keeps no game log (it would land in the current folder).
    qzrcheck = 1;
    if (std::strcmp(argv[1], "--bump-score") == 0) {
        REPLAY* r = argc == 4 ? load_replay(argv[2]) : nullptr;
        if (!r)
            return 1;
        r->score += 1;
        const int status = save_replay("", argv[3], r, r->num_entries, 0);
        destroy_replay(r);
        return status == 0 ? 0 : 1;
    }
    bot_params params;
    if (argc > 2)
        params.time_seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    if (argc > 3)
        params.skill = std::atoi(argv[3]);
    if (argc > 4)
        params.give_up_ticks = std::atoll(argv[4]);
    if (argc > 5)
        params.warmup_ticks = std::atoll(argv[5]);
    REPLAY* r = bot_record_game(params);
    if (!r)
        return 1;
    std::printf("floor %d score %d combo %d runs %d\n", r->floor, r->score, r->combo, r->num_entries);
    const int status = save_replay("", argv[1], r, r->num_entries, 1);
    destroy_replay(r);
    return status == 0 ? 0 : 1;
}
