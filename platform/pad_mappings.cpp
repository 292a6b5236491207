// Gamepad mapping lines handed to SDL one by one, so that a bad line is
// reported by its number and the good ones around it still count.
#include "platform/pad_mappings.h"

#include <SDL3/SDL.h>

#include <string>

namespace {

// Returns a narrower view of the same characters and copies nothing. The '\r' is cut only at the
// end, because the text is split at '\n' and a file with CRLF line ends leaves one on each line.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The next comma-separated field of `rest`, which moves past it.
std::string_view next_field(std::string_view& rest)
{
    // With no comma left, the field is all of `rest` and `rest` becomes empty, which is what ends
    // the loop in judge. "a:b0,b:b1" gives "a:b0" and leaves "b:b1".
    const size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    return field;
}

enum class line_kind { mapping, other_system, bad };

// Checks the form SDL's text takes: GUID, name, then "name:value" fields,
// one of them possibly "platform:". `why` receives the reason of a bad line.
line_kind judge(std::string_view line, std::string& why)
{
    std::string_view rest = line;
    const std::string_view guid = next_field(rest);
    // The word "xinput" may stand in place of the digits. An empty first field fails here by its
    // length, since the digit loop has nothing to look at.
    bool guid_ok = guid == "xinput" || guid.size() == 32;
    for (char c : guid)
        guid_ok = guid_ok && (guid == "xinput" || is_hex(c));
    if (!guid_ok) {
        why = "no GUID of 32 hexadecimal digits";
        return line_kind::bad;
    }
    if (trim(next_field(rest)).empty()) {
        why = "no name";
        return line_kind::bad;
    }
    int mappings = 0;
    bool other_system = false;
    while (!rest.empty()) {
        const std::string_view field = trim(next_field(rest));
        // A doubled comma leaves an empty field, which is passed over rather than refused.
        if (field.empty())
            continue;
        const size_t colon = field.find(':');
        // Text is needed on both sides of the colon: "a:b0" passes, while ":b0", "a" and "a:" are
        // refused.
        if (colon == 0 || colon == std::string_view::npos || colon + 1 == field.size()) {
            why.assign(1, '\'');
            why.append(field);
            why.append("' is not name:value");
            return line_kind::bad;
        }
        if (field.substr(0, colon) == "platform")
            other_system = SDL_strcasecmp(std::string(field.substr(colon + 1)).c_str(), SDL_GetPlatform()) != 0;
        else
            ++mappings;
    }
    // This comes before the system is considered, so a line with nothing but a "platform:" field
    // is bad even when it names another system.
    if (mappings == 0) {
        why = "no button or axis mapped";
        return line_kind::bad;
    }
    return other_system ? line_kind::other_system : line_kind::mapping;
}

}  // namespace

pad_mappings_result pad_mappings_add_text(std::string_view text, pad_mapping_bad_line bad, void* ctx)
{
    pad_mappings_result r{pad_mappings_status::read, 0, 0, 0};
    int number = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = trim(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the user's text.
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        std::string why;
        const line_kind kind = judge(line, why);
        if (kind == line_kind::other_system) {
            ++r.other_systems;
            continue;
        }
        if (kind == line_kind::mapping) {
            // SDL gives 1 for a new mapping, 0 for an updated one and -1 on failure. The copy
            // supplies the terminator that a view into the text lacks.
            if (SDL_AddGamepadMapping(std::string(line).c_str()) >= 0) {
                ++r.added;
                continue;
            }
            why = SDL_GetError();
        }
        ++r.bad;
        // A null `bad` still leaves the count right. The reason lives only for this pass of the
        // loop, so a callback that keeps it must copy it.
        if (bad)
            bad(ctx, number, why.c_str());
    }
    return r;
}

pad_mappings_result pad_mappings_add_file(const char* path, pad_mapping_bad_line bad, void* ctx)
{
    SDL_PathInfo info;
    if (!path || !SDL_GetPathInfo(path, &info))
        return {pad_mappings_status::missing, 0, 0, 0};
    if (info.type != SDL_PATHTYPE_FILE)
        return {pad_mappings_status::unreadable, 0, 0, 0};
    if (info.size > PAD_MAPPINGS_FILE_MAX)
        return {pad_mappings_status::too_large, 0, 0, 0};
    size_t size = 0;
    void* data = SDL_LoadFile(path, &size);
    if (!data)
        return {pad_mappings_status::unreadable, 0, 0, 0};
    // The file may have grown since it was measured.
    pad_mappings_result r{pad_mappings_status::too_large, 0, 0, 0};
    if (size <= PAD_MAPPINGS_FILE_MAX)
        r = pad_mappings_add_text({static_cast<const char*>(data), size}, bad, ctx);
    // The result holds only numbers, so nothing in it points into the freed text.
    SDL_free(data);
    return r;
}
