// The packfile password: the current text, its mask for the magics, and
// per-stream copies.
#include <cstring>
#include <new>

#include "a4/a4_packfile.h"
#include "a4/a4_unicode.h"

char the_password[256] = "";

void packfile_password(const char* password)
{
    if (!password) {
        the_password[0] = '\0';
        return;
    }
    // Each character is stored as one byte; at most 255 of them.
    int n = 0;
    while (n < 255) {
        int c = a4_ugetx(&password);
        if (!c) break;
        the_password[n++] = static_cast<char>(c);
    }
    the_password[n] = '\0';
}

uint32_t a4_password_mask(const char* password, bool new_style)
{
    // Bytes are taken unsigned so that characters above 0x7F shift
    // predictably instead of sign-extending.
    const auto* p = reinterpret_cast<const unsigned char*>(password);
    size_t len = std::strlen(password);
    uint32_t m = 0;
    if (len == 0) return new_style ? 42u : 0u;
    for (size_t i = 0; i < len; i++) m ^= static_cast<uint32_t>(p[i]) << ((i & 3) * 8);
    size_t pos = 0;
    for (int i = 0; i < 4; i++) {
        m ^= static_cast<uint32_t>(p[pos]) << (24 - 8 * i);
        pos = (pos + 1) % len;
    }
    if (new_style) m ^= 42;
    return m;
}

char* a4_pack_copy_password(const char* password)
{
    size_t len = std::strlen(password);
    auto* copy = new (std::nothrow) char[len + 1];
    if (copy) std::memcpy(copy, password, len + 1);
    return copy;
}
