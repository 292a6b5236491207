// One setting at a time: the rules that turn a section, key and value of
// the settings file (or of a command-line override) into configuration.
#include <SDL3/SDL_stdinc.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/port_config.h"
#include "platform/render.h"
#include "platform/touch.h"

namespace {

bool same(const char* a, const char* b) { return SDL_strcasecmp(a, b) == 0; }

// "true", "on", "yes", "1" / "false", "off", "no", "0"; anything else
// leaves the setting as it was (returns false).
bool parse_bool(const char* v, bool* out)
{
    if (same(v, "true") || same(v, "on") || same(v, "yes") || SDL_strcmp(v, "1") == 0) {
        *out = true;
        return true;
    }
    if (same(v, "false") || same(v, "off") || same(v, "no") || SDL_strcmp(v, "0") == 0) {
        *out = false;
        return true;
    }
    return false;
}

// An unrecognised word keeps the current value, so a typing error in the file leaves the default
// in force.
void apply_bool(const char* v, bool& setting)
{
    bool b;
    if (parse_bool(v, &b))
        setting = b;
}

// The decimal prefix (no number reads as 0), held to the int range so that
// a huge value cannot overflow.
int parse_int(const char* v)
{
    errno = 0;
    long n = std::strtol(v, nullptr, 10);
    // Matters where long is wider than int: 3000000000 becomes INT_MAX instead of wrapping to a
    // negative number. Where both have the same width, strtol already stops at the limit.
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

// A decimal number; text that is none, and values that are not finite,
// read as 0.
float parse_float(const char* v)
{
    double d = std::strtod(v, nullptr);
    // strtod accepts words such as "inf" and "nan", and a double can exceed what a float holds.
    // The bound sits just under the largest float, so the cast below stays in range.
    if (!std::isfinite(d) || d > 3.0e38 || d < -3.0e38)
        return 0.0f;
    return static_cast<float>(d);
}

void apply_display(render_config& c, const char* key, const char* v)
{
    if (same(key, "mode")) {
        if (same(v, "fullscreen")) {
            c.mode = 1;
            // Remembered apart from the mode, so that port_config_set_fullscreen can later return
            // to the same kind of fullscreen. The windowed case leaves it untouched for that
            // reason.
            c.fullscreen_exclusive = true;
        } else if (same(v, "borderless")) {
            c.mode = 2;
            c.fullscreen_exclusive = false;
        } else {
            // Any other word, including an empty value, means windowed.
            c.mode = 0;
        }
    } else if (same(key, "width")) {
        int n = parse_int(v);
        // Text without a number reads as 0 and so ends up at the minimum, 320. There is no upper
        // limit here.
        c.width = n < 320 ? 320 : n;
    } else if (same(key, "height")) {
        int n = parse_int(v);
        c.height = n < 240 ? 240 : n;
    } else if (same(key, "resizable")) {
        apply_bool(v, c.resizable);
    } else if (same(key, "vsync")) {
        apply_bool(v, c.vsync);
    } else if (same(key, "max_fps")) {
        int n = parse_int(v);
        // A negative cap becomes 0, which means no cap.
        c.max_fps = n < 0 ? 0 : n;
    } else if (same(key, "high_dpi")) {
        apply_bool(v, c.high_dpi);
    } else if (same(key, "pause_on_focus_loss")) {
        apply_bool(v, g_port_config.pause_on_focus_loss);
    }
}

void apply_render(render_config& c, const char* key, const char* v)
{
    if (same(key, "renderer")) {
        // Only "faithful" selects the old renderer; a misspelt name gives the modern one.
        c.modern = !same(v, "faithful");
    } else if (same(key, "widescreen")) {
        apply_bool(v, c.widescreen);
    } else if (same(key, "texture_filter")) {
        c.texture_filter = same(v, "linear") ? RENDER_FILTER_LINEAR
                           : same(v, "pixelart") ? RENDER_FILTER_PIXELART
                                                 : RENDER_FILTER_NEAREST;
    } else if (same(key, "interpolation")) {
        apply_bool(v, c.interpolation);
    } else if (same(key, "ui_scale")) {
        // Zero stands for automatic scaling. Since parse_float returns 0 for text that is no
        // number, a word such as "big" also acts as auto.
        c.ui_scale = same(v, "auto") ? 0.0f : parse_float(v);
    } else if (same(key, "integer_scaling")) {
        apply_bool(v, c.integer_scaling);
    }
}

void apply_audio(port_audio_settings& a, const char* key, const char* v)
{
    if (same(key, "frequency")) {
        int n = parse_int(v);
        // Held to 8000..192000, so "abc" reads as 0 and gives 8000, not the default rate.
        a.rate = n < 8000 ? 8000 : n > 192000 ? 192000 : n;
    } else if (same(key, "master_volume")) {
        int n = parse_int(v);
        a.master_volume = n < 0 ? 0 : n > 100 ? 100 : n;
    }
}

void apply_input(const char* key, const char* v)
{
    if (same(key, "touch_scheme")) {
        int scheme = touch_scheme_from_name(v);
        // A negative result means the name is unknown, and the current scheme then stays.
        if (scheme >= 0)
            touch_set_scheme(scheme);
    } else if (same(key, "touch_opacity")) {
        // Only values that are not finite fall back to 0.35. Text without a number reads as 0 and
        // is passed on as 0.
        double d = std::strtod(v, nullptr);
        touch_set_opacity(std::isfinite(d) ? static_cast<float>(d) : 0.35f);
    } else if (same(key, "touch_left_handed")) {
        bool b = false;
        parse_bool(v, &b);  // an unknown word gives false
        touch_set_left_handed(b);
    }
}

}  // namespace

// The single entry for both file lines and command-line overrides, which is why the two obey the
// same limits. Each call overwrites the earlier value, so the last one wins. Unknown sections and
// keys are ignored without a message.
void port_config_apply(const char* section, const char* key, const char* value)
{
    if (!section || !key)
        return;
    // A null value is treated as empty text, because the parsers below read the string without
    // checking it.
    const char* v = value ? value : "";
    if (same(section, "display"))
        apply_display(render_config_mut(), key, v);
    else if (same(section, "render"))
        apply_render(render_config_mut(), key, v);
    else if (same(section, "audio"))
        apply_audio(g_port_config.audio, key, v);
    else if (same(section, "input"))
        apply_input(key, v);
}
