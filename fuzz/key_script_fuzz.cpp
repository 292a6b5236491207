// Key scripts ("--keys") from anywhere, as a file and as the option's own
// text: parsing keeps at most the script table's entries, and playing the
// script on virtual time through the input's event handler touches only
// keys inside the key array, whatever codes and times the script names.
#include <SDL3/SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "platform/input_sdl.h"
#include "platform/sched.h"

namespace {

void play(int ticks)
{
    sched_set_virtual(true);
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = SDL_EVENT_USER;
    for (int t = 0; t < ticks; ++t) {
        sched_wait_tick();
        input_handle_event(&ev);
        while (!input_keybuf_empty()) (void)input_keybuf_pop();
    }
}

void check_count()
{
    if (input_script_count() < 0 || input_script_count() > INPUT_SCRIPT_MAX)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = fuzz_scratch("key_script_fuzz") / "user" / "keys.txt";
    fuzz_write_file(path, data, size);
    input_reset_for_test();
    sched_reset_for_test();
    input_set_script(path.c_str());
    check_count();
    play(300);

    // The option's text is a file name when such a file exists; text that
    // could name one anywhere on the machine is left to the file form.
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('/') == std::string::npos) {
        input_reset_for_test();
        sched_reset_for_test();
        input_set_script(text.c_str());
        check_count();
        play(300);
    }
    input_set_script(nullptr);
    input_reset_for_test();
    return 0;
}
