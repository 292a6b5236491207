#include "game/glue/log2file.h"
#include "game/records/custom.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/sim/play.h"

int run_demo(const char* path)
{
    if (path) {
        destroy_replay(demo);
        demo = load_replay(path);
    }
    if (!demo)
        return 0;
    // Every replay starts at floor 0 whatever the watcher chose; the choice
    // is theirs again afterwards.
    const bool keep_floor = !play_check_mode && profile;
    const int saved_floor = keep_floor ? profile->start_floor : 0;
    if (keep_floor)
        profile->start_floor = 0;
    int r = 0;
    if (new_game())
        r = play();
    log2file(" freeing custom data");
    destroy_custom_data(&custom);
    if (keep_floor)
        profile->start_floor = saved_floor;
    return r;
}
