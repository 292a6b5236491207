// Command-line overrides of single settings, through the file's own rules.
#include <cstdio>
#include <cstring>

#include "platform/port_config.h"
#include "platform/render.h"

namespace {

struct override_option {
    const char* name;
    const char* section;
    const char* key;
};

// Each of these takes the next argument as its value and passes it to port_config_apply, so it
// follows the same parsing and limits as the file. The section and key must match names known
// there.
constexpr override_option VALUE_OPTIONS[] = {
    {"--renderer", "render", "renderer"},   {"--filter", "render", "texture_filter"},
    {"--interpolation", "render", "interpolation"}, {"--widescreen", "render", "widescreen"},
    {"--ui-scale", "render", "ui_scale"},   {"--vsync", "display", "vsync"},
    {"--max-fps", "display", "max_fps"},
};

// Here the third column is not a key but the word given to the "mode" key, and these options take
// no argument.
constexpr override_option MODE_OPTIONS[] = {
    {"--fullscreen", "display", "fullscreen"},
    {"--borderless", "display", "borderless"},
    {"--windowed", "display", "windowed"},
};

void apply_window_size(const char* v)
{
    int w = 0, h = 0;
    // Both numbers are required: "800" alone changes nothing, while "100x100" is raised to
    // 320x240.
    if (std::sscanf(v, "%dx%d", &w, &h) != 2)
        return;
    render_config& c = render_config_mut();
    c.width = w < 320 ? 320 : w;
    c.height = h < 240 ? 240 : h;
}

}  // namespace

// Arguments apply from left to right, so a later option wins over an earlier one. Unknown
// arguments are passed over.
void port_config_apply_overrides(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg)
            continue;
        // A null entry counts as the end too.
        bool last = i + 1 >= argc || !argv[i + 1];
        bool done = false;
        for (const override_option& o : VALUE_OPTIONS) {
            if (std::strcmp(arg, o.name) != 0)
                continue;
            // In last position the option gets an empty value and ends the scan.
            port_config_apply(o.section, o.key, last ? "" : argv[i + 1]);
            if (last)
                return;
            // Steps over the value so that it is not examined as an option itself.
            ++i;
            done = true;
            break;
        }
        if (done)
            continue;
        for (const override_option& o : MODE_OPTIONS) {
            if (std::strcmp(arg, o.name) == 0)
                port_config_apply(o.section, "mode", o.key);
        }
        if (std::strcmp(arg, "--window") == 0) {
            if (last)
                return;
            apply_window_size(argv[++i]);
        }
    }
}
