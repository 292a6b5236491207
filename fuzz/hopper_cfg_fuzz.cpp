// "hopper.cfg" from anywhere: the options followed by the fifteen
// high-score tables, read as start-up reads them, then the tables measured
// and entered into as the game does. Nothing may read or write out of
// bounds, and what loads keeps the promises start-up relies on.
//
// The first byte chooses how the rest is used: as a file as it is (packed
// or not; even), or as the unpacked content of a forged file whose options
// checksum and entry check values are made to match (odd), so everything
// behind the checks sees arbitrary records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "a4/a4_packfile.h"
#include "game/records/config_file.h"
#include "game/records/hisc.h"
#include "game/records/hisc_view.h"
#include "game/records/options.h"
#include "game/records/record_name.h"

namespace {

// The content with matching checks, behind the "slh." of an unpacked file.
std::vector<uint8_t> forge(const uint8_t* content, size_t size)
{
    std::vector<uint8_t> file = {0x73, 0x6C, 0x68, 0x2E};
    file.insert(file.end(), content, content + size);
    uint8_t* body = file.data() + 4;
    if (size >= OPTIONS_SIZE) {
        OPTIONS o;
        std::memcpy(&o, body, sizeof o);
        const uint32_t sum = generate_options_checksum(&o);
        std::memcpy(body + offsetof(OPTIONS, checksum), &sum, 4);
    }
    for (size_t at = OPTIONS_SIZE; at + HISC_STORED_ENTRY <= size; at += HISC_STORED_ENTRY) {
        HISC_ENTRY e;
        std::memcpy(e.name, body + at, sizeof e.name);
        std::memcpy(&e.score, body + at + 32, 4);
        const uint32_t check = generate_checksum(&e);
        std::memcpy(body + at + 36, &check, 4);
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || !make_hisc_tables())
        return 0;
    const std::vector<uint8_t> file =
        (data[0] & 1) ? forge(data + 1, size - 1) : std::vector<uint8_t>(data + 1, data + size);
    reset_options(&options);
    PACKFILE* f = a4_pack_fopen_memory_mode(file.data(), file.size(), "rp");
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
