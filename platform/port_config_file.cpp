// Reading the settings file, creating the default one, and saving.
#include <SDL3/SDL.h>

#include <cstring>
#include <string>

#include "platform/atomic_file.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/render.h"
#include "platform/touch.h"

port_config_state g_port_config;

namespace {

constexpr size_t LINE_MAX_CHARS = 511;
constexpr size_t SECTION_MAX_CHARS = 63;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (is_blank(s.back()) || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

void read_line(std::string_view line, std::string& section)
{
    line = trim(line);
    if (line.empty() || line.front() == '#' || line.front() == ';')
        return;
    if (line.front() == '[') {
        std::string_view name = line.substr(1);
        size_t close = name.find(']');
        if (close != std::string_view::npos)
            name = name.substr(0, close);
        section.assign(name.substr(0, SECTION_MAX_CHARS));
        return;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    std::string key(trim(line.substr(0, eq)));
    std::string value(trim(line.substr(eq + 1)));
    port_config_apply(section.c_str(), key.c_str(), value.c_str());
}

const char* mode_word(int mode) { return mode == 1 ? "fullscreen" : mode == 2 ? "borderless" : "windowed"; }

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void port_config_read_text(std::string_view text)
{
    // Keys before the first section header match no section.
    std::string section;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // The tail of an over-long line is dropped, not read as a line of
        // its own: a long comment must not turn into a setting.
        read_line(line.substr(0, LINE_MAX_CHARS), section);
    }
}

std::string port_config_rewrite(std::string_view old_text)
{
    const render_config& cfg = render_get_config();
    const char* scheme = touch_scheme_name(touch_scheme());
    std::string out;
    out.reserve(old_text.size() + 64);
    bool mode_done = false, scheme_done = false;
    while (!old_text.empty()) {
        size_t nl = old_text.find('\n');
        std::string_view line = old_text.substr(0, nl);
        old_text.remove_prefix(nl == std::string_view::npos ? old_text.size() : nl + 1);
        // The match is on the line as written: an indented key stays.
        bool has_eq = line.find('=') != std::string_view::npos;
        if (starts_with(line, "mode") && has_eq) {
            out += "mode = ";
            out += mode_word(cfg.mode);
            mode_done = true;
        } else if (starts_with(line, "touch_scheme") && has_eq) {
            out += "touch_scheme = ";
            out += scheme;
            scheme_done = true;
        } else {
            out += line;
        }
        // Every line ends with one line feed; the empty piece after a final
        // line feed is not a line, so saving never adds blank lines.
        out += '\n';
    }
    // A missing line would lose the change while reporting success.
    if (!mode_done) {
        out += "\n[display]\nmode = ";
        out += mode_word(cfg.mode);
        out += '\n';
    }
    if (!scheme_done) {
        out += "\n[input]\ntouch_scheme = ";
        out += scheme;
        out += '\n';
    }
    return out;
}

bool port_config_save()
{
    if (!g_port_config.path_ok)
        return false;
    size_t size = 0;
    void* data = SDL_LoadFile(g_port_config.path, &size);
    if (!data)
        return false;
    std::string text = port_config_rewrite({static_cast<const char*>(data), size});
    SDL_free(data);
    // Written beside the old file and renamed over it: a failure leaves the
    // old file whole.
    return atomic_file_save(g_port_config.path, text.data(), text.size());
}

void port_config_set_fullscreen(bool on)
{
    render_config& cfg = render_config_mut();
    if (on == (cfg.mode != 0))
        return;
    cfg.mode = on ? (cfg.fullscreen_exclusive ? 1 : 2) : 0;
    port_config_save();
}

void port_config_set_touch_scheme(int scheme)
{
    if (scheme == touch_scheme())
        return;
    touch_set_scheme(scheme);
    port_config_save();
}

bool port_config_fullscreen() { return render_get_config().mode != 0; }
bool port_config_pause_on_focus_loss() { return g_port_config.pause_on_focus_loss; }
const char* port_config_path() { return g_port_config.path; }
const port_audio_settings& port_audio_cfg() { return g_port_config.audio; }

void port_config_load(int argc, char** argv)
{
    g_port_config.path[0] = '\0';
    g_port_config.path_ok = false;
    const char* chosen = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--config") == 0) {
            if (i + 1 >= argc || !argv[i + 1])
                break;
            chosen = argv[++i];
        }
    }
    std::string path = chosen ? std::string(chosen) : std::string(plat_user_dir()) + "skyhopper-port.ini";
    if (path.size() >= sizeof g_port_config.path) {
        // A cut path would be another file: use the defaults, write nothing.
        std::fprintf(stderr, "settings file path too long, using the defaults: %.64s...\n", path.c_str());
    } else {
        SDL_strlcpy(g_port_config.path, path.c_str(), sizeof g_port_config.path);
        g_port_config.path_ok = true;
    }

    if (g_port_config.path_ok) {
        if (!SDL_GetPathInfo(g_port_config.path, nullptr) && !plat_headless()) {
            std::string_view text = port_config_default_text();
            atomic_file_save(g_port_config.path, text.data(), text.size());  // failure: skipped
        }
        size_t size = 0;
        if (void* data = SDL_LoadFile(g_port_config.path, &size)) {
            port_config_read_text({static_cast<const char*>(data), size});
            SDL_free(data);
        }
    }
    port_config_apply_overrides(argc, argv);
}

void port_config_reset_for_test()
{
    g_port_config = port_config_state{};
    render_config_reset();
    touch_set_scheme(0);
    touch_set_opacity(0.35f);
    touch_set_left_handed(false);
}
