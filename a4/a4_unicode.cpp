/*
 * Decodes and encodes UTF-8 one character at a time and builds measuring, indexing, comparing and
 * copying on those two steps. a4_ugetx is the decoder behind them: the walks call it repeatedly,
 * letting it move their pointer, and stop when it returns 0. The copies decode each character and
 * encode it again with a4_usetc, checking a4_ucwidth first, so a broken sequence arrives as '^'
 * and the result may differ in length from the source.
 */
#include "a4/a4_unicode.h"

#include <cstdint>
#include <cstring>

#include "a4/a4_unicode_case.h"

namespace {

// Bytes of a sequence as announced by its first byte.
int lead_width(unsigned c)
{
    // A continuation byte in first place counts as one byte, so a walk still moves on.
    if (c < 0xC0) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    if (c < 0xF8) return 4;
    if (c < 0xFC) return 5;
    if (c < 0xFE) return 6;
    if (c == 0xFE) return 7;
    return 8;
}

}  // namespace

// The bytes E2 82 AC give extra 2 and start value 2; the next two bytes make it 130, then 8364
// (0x20AC).
int a4_ugetx(const char** s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(*s);
    unsigned c = *p++;
    if (c < 0x80) {
        *s = reinterpret_cast<const char*>(p);
        return static_cast<int>(c);
    }
    if (c < 0xC0) {
        *s = reinterpret_cast<const char*>(p);
        return static_cast<int>(c & 0x7F);
    }
    int extra = lead_width(c) - 1;
    // The bits below the leading ones start the value; 0xFE and 0xFF have none.
    unsigned lead_bits = 7 - static_cast<unsigned>(extra + 1);
    // For 0xFF lead_bits wraps round as unsigned, so the width test must keep that shift from
    // being evaluated.
    uint64_t value = extra + 1 <= 7 ? (c & ((1u << lead_bits) - 1)) : 0;
    for (int i = 0; i < extra; ++i) {
        unsigned t = *p;
        if ((t & 0xC0) != 0x80) {
            // Not a continuation byte (the terminator included): resume there.
            *s = reinterpret_cast<const char*>(p);
            return '^';
        }
        ++p;
        value = (value << 6) | (t & 0x3F);
    }
    *s = reinterpret_cast<const char*>(p);
    // Seven continuation bytes carry up to 42 bits; keep the value a
    // non-negative int so that it can never pose as -1 or the terminator's
    // sign-extended kin.
    return static_cast<int>(value & 0x7FFFFFFF);
}

int a4_ugetc(const char* s)
{
    return a4_ugetx(&s);
}

// A negative c turns into a large unsigned value and takes 6 bytes. The copies rely on this width
// being exactly what a4_usetc writes.
int a4_ucwidth(int c)
{
    auto u = static_cast<uint32_t>(c);
    if (u < 0x80) return 1;
    if (u < (1u << 11)) return 2;
    if (u < (1u << 16)) return 3;
    if (u < (1u << 21)) return 4;
    if (u < (1u << 26)) return 5;
    return 6;
}

int a4_usetc(char* s, int c)
{
    auto u = static_cast<uint32_t>(c);
    int n = a4_ucwidth(c);
    if (n == 1) {
        s[0] = static_cast<char>(u);
        return 1;
    }
    static constexpr unsigned char lead[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    // Filled from the back: each step strips six bits, and what is left in u belongs in the lead
    // byte. 0x20AC writes AC, then 82, and leaves 2 for E2.
    for (int i = n - 1; i > 0; --i) {
        s[i] = static_cast<char>(0x80 | (u & 0x3F));
        u >>= 6;
    }
    s[0] = static_cast<char>(lead[n] | u);
    return n;
}

int a4_uwidth(const char* s)
{
    return lead_width(static_cast<unsigned char>(*s));
}

int a4_ustrlen(const char* s)
{
    int n = 0;
    while (a4_ugetx(&s)) ++n;
    return n;
}

int a4_ustrsize(const char* s)
{
    const char* start = s;
    for (;;) {
        const char* before = s;
        if (!a4_ugetx(&s)) return static_cast<int>(before - start);
    }
}

int a4_uoffset(const char* s, int index)
{
    const char* start = s;
    // With five characters, -1 becomes 4; an index still negative after this skips the loop and
    // gives offset 0.
    if (index < 0) index += a4_ustrlen(s);
    while (index-- > 0) {
        const char* before = s;
        if (!a4_ugetx(&s)) {
            // Past the end the offset stays on the terminator, so a4_ugetat returns 0 there.
            s = before;
            break;
        }
    }
    return static_cast<int>(s - start);
}

int a4_ugetat(const char* s, int index)
{
    return a4_ugetc(s + a4_uoffset(s, index));
}

int a4_utolower(int c)
{
    for (const auto& r : a4_lower_runs) {
        if (c < r.first) break;  // rows are sorted
        // Within a run only every step-th character, counted from first, is shifted by delta;
        // those between stay as they are.
        if (c <= r.last && (c - r.first) % r.step == 0) return c + r.delta;
    }
    return c;
}

bool a4_uisspace(int c)
{
    return (c >= 9 && c <= 13) || c == 32 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x202F || c == 0x3000;
}

int a4_ustricmp(const char* a, const char* b)
{
    for (;;) {
        int c1 = a4_utolower(a4_ugetx(&a));
        int c2 = a4_utolower(a4_ugetx(&b));
        if (c1 != c2) return c1 - c2;
        // Both are equal here, so one zero means both strings have ended.
        if (!c1) return 0;
    }
}

char* a4_ustrzcpy(char* dest, int size, const char* src)
{
    if (!dest || size <= 0) return dest;
    int pos = 0;
    int room = size - 1;  // bytes for characters, before the terminator
    if (src) {
        for (;;) {
            int c = a4_ugetx(&src);
            if (!c) break;
            int w = a4_ucwidth(c);
            // With size 4, "a" followed by a three-byte character leaves just "a": 1 + 3 exceeds
            // the room of 3.
            if (pos + w > room) break;
            pos += a4_usetc(dest + pos, c);
        }
    }
    dest[pos] = '\0';
    return dest;
}

char* a4_ustrzcat(char* dest, int size, const char* src)
{
    if (!dest || size <= 0) return dest;
    // A destination that is not terminated within size bytes is cut there.
    auto len = static_cast<int>(strnlen(dest, static_cast<size_t>(size)));
    if (len >= size) {
        dest[size - 1] = '\0';
        return dest;
    }
    // Measured only now that a terminator is known to lie within size; end is then below size,
    // leaving room for at least the new terminator.
    int end = a4_ustrsize(dest);
    a4_ustrzcpy(dest + end, size - end, src);
    return dest;
}

char* a4_ustrzncpy(char* dest, int size, const char* src, int n)
{
    if (!dest || size <= 0) return dest;
    int pos = 0;
    int room = size - 1;
    int copied = 0;
    if (src) {
        while (copied < n) {
            int c = a4_ugetx(&src);
            if (!c) break;
            // A character that does not fit ends the copy without padding.
            if (pos + a4_ucwidth(c) > room) {
                dest[pos] = '\0';
                return dest;
            }
            pos += a4_usetc(dest + pos, c);
            ++copied;
        }
    }
    // A short source is padded with zero characters up to n, within size.
    while (copied < n && pos < room) {
        dest[pos++] = '\0';
        ++copied;
    }
    dest[pos] = '\0';
    return dest;
}

char* a4_utoascii(const char* src, char* buf, int size)
{
    if (!buf || size <= 0) return buf;
    int pos = 0;
    if (src) {
        while (pos < size - 1) {
            int c = a4_ugetx(&src);
            if (!c) break;
            // Values 128 to 255 become single bytes, so the result is no longer UTF-8.
            buf[pos++] = static_cast<char>(c < 256 ? c : '^');
        }
    }
    buf[pos] = '\0';
    return buf;
}
