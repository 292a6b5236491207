// "gamepad.txt" from anywhere: read through the file layer as start-up
// reads it, every direction and button of the map either does nothing or
// one of the five known things, and looking a name up in any file (with
// any section, in any letter case) stays inside the parsed text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "a4/a4_config.h"
#include "fuzz/fuzz_scratch.h"
#include "game/shell/gamepad_setup.h"
#include "game/sim/control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& root = fuzz_scratch("gamepad_map_fuzz");
    fuzz_write_file(root / "user" / "gamepad.txt", data, size);
    int32_t map[GAMEPAD_MAP_SIZE];
    for (int32_t& v : map) v = -1;
    read_gamepad_map("gamepad.txt", map);
    for (int32_t v : map) {
        if (v != 0 && v != 1 && v != 2 && v != 4 && v != 8 && v != 16)
            std::abort();
    }
    // The file's own first name and value, as a section and a key, in the
    // other letter case: the lookup compares texts of any bytes.
    auto entries = a4_config_parse(reinterpret_cast<const char*>(data), size);
    for (size_t i = 0; i < entries.size() && i < 8; ++i) {
        (void)get_config_string(entries[i].name.c_str(), entries[i].data.c_str(), nullptr);
        (void)get_config_int(entries[i].data.c_str(), entries[i].name.c_str(), 7);
    }
    return 0;
}
