// "hopper.cfg" from anywhere (packed or not): the options followed by the
// fifteen high-score tables, read as start-up reads them, then the tables
// measured and entered into as the game does. Nothing may read or write out
// of bounds, and what loads keeps the promises start-up relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "a4/a4_packfile.h"
#include "game/records/config_file.h"
#include "game/records/hisc.h"
#include "game/records/hisc_view.h"
#include "game/records/options.h"
#include "game/records/record_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!make_hisc_tables())
        return 0;
    reset_options(&options);
    PACKFILE* f = a4_pack_fopen_memory_mode(data, size, "rp");
    if (f) {
        read_config(f);
        pack_fclose(f);
    }
    if (!profile_name_valid(options.profile_name) || options.floor_size < 0 || options.floor_size > 4 ||
        options.start_speed < 0 || options.start_speed > 5 || options.gravity < 0 || options.gravity > 2 ||
        options.eyecandy < 0 || options.eyecandy > 2)
        std::abort();
    const hisc_art no_art{};
    (void)scores_text_height(hisc_tables);
    for (HISC_TABLE* t : hisc_tables) {
        if (std::strlen(t->name) > 31)
            std::abort();
        for (const HISC_ENTRY& e : t->entries) {
            if (std::memchr(e.name, 0, sizeof e.name) == nullptr)
                std::abort();
        }
        (void)draw_table(nullptr, no_art, 40, 80, t->name, t);
        const uint32_t score = static_cast<uint32_t>(options.times_started);
        if (qualify_hisc_table(t, score))
            enter_hisc_table(t, score, options.profile_name);
        uint8_t stored[HISC_STORED_TABLE];
        hisc_table_to_bytes(t, stored);
    }
    destroy_hisc_tables();
    return 0;
}
