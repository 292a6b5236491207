// Profile files from anywhere: parsing and checking, and for files that
// load, everything that reads the record's texts and numbers, must never
// read or write out of bounds; a loaded profile never carries a name that
// could leave the profiles folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/rank.h"
#include "game/records/record_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    control_t controls{};
    bool got_controls = false;
    PROFILE* p = profile_from_bytes(std::span<const uint8_t>(data, size), &controls, &got_controls);
    if (!p)
        return 0;
    if (!profile_name_valid(p->name))
        std::abort();
    for (const auto& slot : p->best_replay) {
        if (slot[0] && !record_name_valid(slot, sizeof slot))
            std::abort();
    }
    (void)profile_stats_text(p);
    (void)profile_data_page_general(p, "");
    char message[256];
    set_next_rank_message(message, sizeof message, p);
    char slot[32];
    port_best_replay_name(slot, p->name, "_best_cc%d_%d.qzr", 1, p->best_cc[0]);
    (void)profile_to_bytes(p, got_controls ? &controls : nullptr);
    destroy_profile(p);
    return 0;
}
