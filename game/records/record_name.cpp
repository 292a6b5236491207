/*
 * Checks names against a fixed field size and copies them into fixed fields.
 */
#include "game/records/record_name.h"

#include <cstring>

bool record_name_valid(const char* name, size_t field_size)
{
    if (!name || field_size == 0)
        return false;
    size_t n = 0;
    for (; n < field_size && name[n]; ++n) {
        // Unsigned, so bytes from 0x80 up are not taken for control characters.
        const auto c = static_cast<unsigned char>(name[n]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    // Reaching field_size means no terminator was found; strcmp below needs one.
    if (n == 0 || n == field_size)
        return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

void copy_name_field(char* dst, size_t size, const char* src)
{
    if (!dst || size == 0)
        return;
    size_t n = 0;
    if (src) {
        while (n + 1 < size && src[n])
            ++n;
        std::memcpy(dst, src, n);
    }
    std::memset(dst + n, 0, size - n);
}
