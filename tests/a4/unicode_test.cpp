/*
 * Pins down how the a4 string routines treat UTF-8: decoding and encoding one character, measuring
 * and indexing by character, lowering case, comparing, and copying within a byte limit. Byte
 * escapes spell out most multi-byte input, and the tests share no state. Where a4_ugetx is used,
 * the checks cover both the value and the place its pointer stops.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "a4/a4_unicode.h"

TEST(Unicode, DecodesSequencesAndBadContinuations)
{
    // The lead byte gives 3 and the second byte 0x29, so the value is 3 * 64 + 41 = 233.
    const char* s = "\xC3\xA9";
    EXPECT_EQ(a4_ugetx(&s), 233);
    EXPECT_EQ(*s, '\0');

    // The literal is split because a hex escape swallows every hex digit after it, and A is one.
    // The broken sequence must not consume the A, which the next call still returns.
    const char* bad = "\xC3" "A";
    EXPECT_EQ(a4_ugetx(&bad), '^');
    EXPECT_EQ(a4_ugetx(&bad), 'A');

    // A lone continuation byte reads as its low seven bits; 0x80 as the end.
    EXPECT_EQ(a4_ugetc("\xA9"), 0x29);
    EXPECT_EQ(a4_ugetc("\x80"), 0);

    // A sequence cut by the terminator stops at the terminator.
    const char* cut = "\xE2\x82";
    EXPECT_EQ(a4_ugetx(&cut), '^');
    EXPECT_EQ(*cut, '\0');
}

TEST(Unicode, LongLeadBytesStayInRange)
{
    // 0xFE and 0xFF announce 42 bits; the value must stay a valid int.
    const char* fe = "\xFE\xBF\xBF\xBF\xBF\xBF\xBF";
    int c = a4_ugetx(&fe);
    EXPECT_GE(c, 0);
    EXPECT_EQ(*fe, '\0');
    const char* ff = "\xFF\xBF\xBF\xBF\xBF\xBF\xBF\xBF";
    EXPECT_GE(a4_ugetx(&ff), 0);
    EXPECT_EQ(*ff, '\0');
    EXPECT_EQ(a4_uwidth("\xFE"), 7);
    EXPECT_EQ(a4_uwidth("\xFF"), 8);
    EXPECT_EQ(a4_uwidth("\xFC"), 6);
    EXPECT_EQ(a4_uwidth("\xBF"), 1);
}

TEST(Unicode, EncodeDecodeRoundTripAtEveryWidth)
{
    // Rows sit on the width limits: 0x7FF fills two bytes (lead 0xC0 | 0x1F = 0xDF), and 0x800 is
    // the first value to need three.
    struct {
        int c, width;
        unsigned char lead;
    } cases[] = {{0x41, 1, 0x41},       {0x7FF, 2, 0xDF},       {0x800, 3, 0xE0},
                 {0xFFFF, 3, 0xEF},     {0x10000, 4, 0xF0},     {0x1FFFFF, 4, 0xF7},
                 {0x200000, 5, 0xF8},   {0x3FFFFFF, 5, 0xFB},   {0x4000000, 6, 0xFC}};
    for (const auto& t : cases) {
        char buf[8] = {};
        EXPECT_EQ(a4_usetc(buf, t.c), t.width) << t.c;
        EXPECT_EQ(a4_ucwidth(t.c), t.width);
        EXPECT_EQ(static_cast<unsigned char>(buf[0]), t.lead);
        EXPECT_EQ(a4_uwidth(buf), t.width);
        EXPECT_EQ(a4_ugetc(buf), t.c);
    }
}

TEST(Unicode, LengthsOffsetsAndIndexes)
{
    EXPECT_EQ(a4_ustrlen("\xC3\xA9"), 1);
    EXPECT_EQ(a4_ustrsize("\xC3\xA9"), 2);
    const char* s = "a\xC3\xA9z";
    EXPECT_EQ(a4_uoffset(s, 2), 3);
    // Negative indexes count back from the end: -1 is the z, behind one byte of a and two of é.
    EXPECT_EQ(a4_uoffset(s, -1), 3);
    EXPECT_EQ(a4_uoffset(s, 10), 4);  // stops at the end
    EXPECT_EQ(a4_ugetat(s, -1), 'z');
    EXPECT_EQ(a4_ugetat(s, 1), 233);
    EXPECT_EQ(a4_ugetat(s, -3), 'a');
}

TEST(Unicode, LowerCaseAndSpaces)
{
    // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals but has no lower
    // case.
    struct {
        int in, out;
    } cases[] = {{'A', 'a'},      {'z', 'z'},       {0xC0, 0xE0},     {0xD7, 0xD7},
                 {0xDE, 0xFE},    {0x100, 0x101},   {0x130, 'i'},     {0x178, 0xFF},
                 {0x391, 0x3B1},  {0x3A3, 0x3C3},   {0x386, 0x3AC},   {0x410, 0x430},
                 {0x400, 0x450},  {0x531, 0x561},   {0x1E00, 0x1E01}, {0x1F08, 0x1F00},
                 {0x2160, 0x2170},{0x24B6, 0x24D0}, {0x24D0, 0x24D0}, {0x4E00, 0x4E00},
                 {'1', '1'}};
    for (const auto& t : cases) EXPECT_EQ(a4_utolower(t.in), t.out) << std::hex << t.in;

    for (int c : {9, 10, 13, 32, 0x1680, 0x2000, 0x200A, 0x2028, 0x202F, 0x3000})
        EXPECT_TRUE(a4_uisspace(c)) << c;
    for (int c : {0, 8, 14, int('a'), 0xA0, 0x200B, 0x2029})
        EXPECT_FALSE(a4_uisspace(c)) << c;
}

TEST(Unicode, CaseInsensitiveCompare)
{
    EXPECT_EQ(a4_ustricmp("\xC3\x80" "B", "\xC3\xA0" "b"), 0);
    // The result is the difference of the first unequal lowered characters, here -1, not just a
    // sign.
    EXPECT_EQ(a4_ustricmp("abc", "ABD"), 'c' - 'd');
    EXPECT_GT(a4_ustricmp("abc", "ab"), 0);
    EXPECT_EQ(a4_ustricmp("", ""), 0);
}

TEST(Unicode, BoundedCopies)
{
    char buf[8];
    std::memset(buf, 'X', sizeof buf);
    a4_ustrzcpy(buf, 4, "ab\xC3\xA9");  // é does not fit whole before the terminator
    EXPECT_STREQ(buf, "ab");

    a4_ustrzcpy(buf, 5, "ab\xC3\xA9");
    EXPECT_STREQ(buf, "ab\xC3\xA9");

    std::memset(buf, 'X', sizeof buf);
    a4_ustrzcpy(buf, 0, "abc");  // no room at all: nothing written
    EXPECT_EQ(buf[0], 'X');
    a4_ustrzcpy(buf, -3, "abc");
    EXPECT_EQ(buf[0], 'X');
    a4_ustrzcpy(buf, 1, "abc");
    EXPECT_EQ(buf[0], '\0');

    std::strcpy(buf, "ab");
    // The size covers the whole buffer, text already there included: 6 bytes leave room for three
    // more characters and the terminator.
    a4_ustrzcat(buf, 6, "cdef");
    EXPECT_STREQ(buf, "abcde");
    a4_ustrzcat(buf, 0, "x");
    EXPECT_STREQ(buf, "abcde");

    char pad[8];
    std::memset(pad, 'X', sizeof pad);
    // The size counts bytes but n counts characters, and the tighter limit wins in the calls
    // below.
    a4_ustrzncpy(pad, 8, "ab", 5);
    EXPECT_EQ(0, std::memcmp(pad, "ab\0\0\0\0", 6));
    EXPECT_EQ(pad[6], 'X');  // padding stops at n characters
    a4_ustrzncpy(pad, 8, "abcdef", 3);
    EXPECT_STREQ(pad, "abc");
    a4_ustrzncpy(pad, 3, "abcdef", 5);
    EXPECT_STREQ(pad, "ab");

    char ascii[8];
    // The result is Latin-1 rather than strict ASCII: é becomes the single byte 0xE9, while the
    // euro sign has no such byte and turns into '^'.
    a4_utoascii("x\xE2\x82\xAC\xC3\xA9", ascii, sizeof ascii);
    EXPECT_STREQ(ascii, "x^\xE9");
    a4_utoascii("abcdef", ascii, 3);
    EXPECT_STREQ(ascii, "ab");
}
