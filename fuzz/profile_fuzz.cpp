// Profile files from anywhere: parsing and checking, and for files that
// load, everything that reads the record's texts and numbers, must never
// read or write out of bounds; a loaded profile never carries a name that
// could leave the profiles folder.
//
// The first byte chooses how the rest is used: as a file as it is (even),
// or as a forged file whose checksum is made to match (odd), so the checks
// after the checksum and every reader behind them see arbitrary records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/rank.h"
#include "game/records/record_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<uint8_t> image(data + 1, data + size);
    if ((data[0] & 1) && image.size() >= PROFILE_RECORD_SIZE) {
        PROFILE record;
        std::memcpy(&record, image.data(), sizeof record);
        const int32_t sum = static_cast<int32_t>(calc_profile_checksum(&record));
        std::memcpy(image.data() + offsetof(PROFILE, checksum), &sum, 4);
    }
    control_t controls{};
    bool got_controls = false;
    PROFILE* p = profile_from_bytes(image, &controls, &got_controls);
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
