// Gamepad mapping files ("gamecontrollerdb.txt", "--gamepad-mappings")
// from anywhere: read as start-up reads them, every line is counted once
// (added, left out for another system, or reported bad with its number),
// and SDL's own mapping parser takes whatever lines pass the form check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <SDL3/SDL_gamepad.h>

#include "fuzz/fuzz_scratch.h"
#include "platform/pad_mappings.h"

namespace {

struct seen {
    int bad = 0;
    int last_line = 0;
    int lines = 0;
};

void on_bad(void* ctx, int line, const char* why)
{
    auto* s = static_cast<seen*>(ctx);
    // Reported in order, each line once, with a reason.
    if (line <= s->last_line || line > s->lines || !why || !*why)
        std::abort();
    s->last_line = line;
    ++s->bad;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = fuzz_scratch("pad_mappings_fuzz") / "user" / "gamecontrollerdb.txt";
    fuzz_write_file(path, data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    seen s;
    s.lines = 1;
    for (char c : text)
        s.lines += c == '\n';
    const pad_mappings_result r = pad_mappings_add_file(path.c_str(), on_bad, &s);
    if (r.status != pad_mappings_status::read && r.status != pad_mappings_status::too_large)
        std::abort();
    if (r.bad != s.bad || r.added < 0 || r.other_systems < 0 || r.added + r.other_systems + r.bad > s.lines)
        std::abort();
    // The next input starts from SDL's own mappings.
    SDL_ReloadGamepadMappings();
    return 0;
}
