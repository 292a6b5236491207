// The settings file ("skyhopper-port.ini") from anywhere, and command-line
// overrides made of the same bytes: reading applies whatever it recognises
// and nothing else, and what the configuration ends up holding keeps the
// ranges the presenter and the audio stream rely on. The save's rewrite of
// the same text must keep every line but the two it replaces.
//
// The bytes are read as the file's text; then, split at every NUL byte, the
// same bytes serve as the arguments after the program name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/port_config.h"
#include "platform/render.h"
#include "platform/touch.h"

namespace {

void check_ranges()
{
    const render_config& c = render_get_config();
    const port_audio_settings& a = port_audio_cfg();
    if (c.mode < 0 || c.mode > 2 || c.width < 320 || c.height < 240 || c.max_fps < 0)
        std::abort();
    if (a.rate < 8000 || a.rate > 192000 || a.master_volume < 0 || a.master_volume > 100)
        std::abort();
    if (touch_scheme() < 0 || touch_scheme() > 3 || !touch_scheme_name(touch_scheme()))
        std::abort();
}

size_t count_lines(std::string_view s)
{
    size_t n = 0;
    for (char ch : s) n += ch == '\n';
    return n + (!s.empty() && s.back() != '\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    port_config_reset_for_test();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    port_config_read_text(text);
    check_ranges();

    // The rewrite replaces lines, never drops or merges them: at most the
    // two missing settings are added (each with a blank line and a header).
    const std::string saved = port_config_rewrite(text);
    const size_t before = count_lines(text), after = count_lines(saved);
    if (after < before || after > before + 6)
        std::abort();
    // Reading the saved text gives the same mode and scheme back.
    const int mode = render_get_config().mode, scheme = touch_scheme();
    port_config_read_text(saved);
    if (render_get_config().mode != mode || touch_scheme() != scheme)
        std::abort();

    std::vector<std::string> words(1, "skyhopper");
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            words.emplace_back(reinterpret_cast<const char*>(data) + start, i - start);
            start = i + 1;
        }
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    port_config_apply_overrides(static_cast<int>(words.size()), argv.data());
    check_ranges();
    return 0;
}
