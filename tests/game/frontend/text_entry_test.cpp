// The text field's editing rules, the field on screen with scripted keys,
// and the name filter.
#include <cstring>
#include <string>
#include <vector>

#include "a4/a4_font.h"
#include "a4/a4_text.h"
#include "frontend_fixture.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/text_entry.h"
#include "game/frontend/text_field.h"

using namespace frontend_test;

namespace {

int typed(char c) { return c; }  // a text event: key code 0 and the character
int pressed(int code, int character = 0) { return code * 256 + character; }

struct field_run {
    std::string text;
    int result = TEXT_FIELD_EDITING;
};

// Feeds the entries to a field over `start` and reports the text and the
// result of the last entry.
field_run run_field(const FONT* f, const std::string& start, const std::vector<int>& entries, int width = 340,
                    int max_len = 32)
{
    std::vector<char> buf(static_cast<size_t>(max_len), '\0');
    std::memcpy(buf.data(), start.data(), std::min(start.size(), buf.size()));
    text_field field;
    field_run r;
    if (!text_field_open(&field, buf.data(), width, max_len, f)) {
        r.result = -100;
        return r;
    }
    for (int e : entries) {
        r.result = text_field_key(&field, e);
        if (r.result != TEXT_FIELD_EDITING)
            break;
    }
    r.text.assign(buf.data(), strnlen(buf.data(), buf.size()));
    return r;
}

std::vector<int> typing(const std::string& s)
{
    std::vector<int> out;
    for (char c : s)
        out.push_back(typed(c));
    return out;
}

}  // namespace

using TextField = FrontendTest;

TEST_F(TextField, EditingRules)
{
    const FONT* f = frontend_font(FONT_SMALL);
    ASSERT_NE(f, nullptr);
    const struct {
        const char* what;
        const char* start;
        std::vector<int> entries;
        const char* text;
        int result;
    } cases[] = {
        {"letters and digits", "", typing("Rodney42"), "Rodney42", TEXT_FIELD_EDITING},
        {"scripted letters carry their key", "", {pressed(KEY_A, 'a'), pressed(KEY_1, '1')}, "a1", TEXT_FIELD_EDITING},
        {"full stop, exclamation mark, underscore, inner space", "", typing("a.b!c_d e"), "a.b!c_d e",
         TEXT_FIELD_EDITING},
        {"leading space ignored", "", typing(" x"), "x", TEXT_FIELD_EDITING},
        {"hyphen, at sign, accented letter, no character", "", {typed('-'), typed('@'), 0xE9, pressed(KEY_F1), typed('k')},
         "k", TEXT_FIELD_EDITING},
        {"backspace", "", {typed('a'), typed('b'), pressed(KEY_BACKSPACE, 8)}, "a", TEXT_FIELD_EDITING},
        {"backspace on an empty field", "", {pressed(KEY_BACKSPACE, 8), pressed(KEY_BACKSPACE, 8)}, "",
         TEXT_FIELD_EDITING},
        {"backspace into the given text", "bob", {pressed(KEY_BACKSPACE, 8), typed('x')}, "box", TEXT_FIELD_EDITING},
        {"enter", "", {typed('a'), pressed(KEY_ENTER, 13), typed('b')}, "a", GET_STRING_OK},
        {"escape keeps the text", "", {typed('a'), typed('b'), pressed(KEY_ESC, 27)}, "ab", GET_STRING_CANCEL},
        {"tab", "", {typed('a'), pressed(KEY_TAB, 9)}, "a", GET_STRING_LEAVE},
        {"up", "ab", {pressed(KEY_UP)}, "ab", GET_STRING_LEAVE},
        {"down", "ab", {pressed(KEY_DOWN)}, "ab", GET_STRING_LEAVE},
        {"40 letters stop at 30", "", typing(std::string(40, 'i')), "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
         TEXT_FIELD_EDITING},
        {"given text longer than the field is cut", "abcdefghijabcdefghijabcdefghijXY", {}, "abcdefghijabcdefghijabcdefghij",
         TEXT_FIELD_EDITING},
    };
    for (const auto& c : cases) {
        const field_run r = run_field(f, c.start, c.entries);
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
    }
    EXPECT_EQ(run_field(f, "", {}, 340, 1).result, -100);  // no room for the cursor
}

// The text (with the cursor) stays narrower than the field less 9 pixels.
TEST_F(TextField, PixelWidthLimit)
{
    const FONT* f = frontend_font(FONT_SMALL);
    ASSERT_NE(f, nullptr);
    for (int width : {40, 80, 150}) {
        const field_run r = run_field(f, "", typing(std::string(30, 'W')), width);
        ASSERT_FALSE(r.text.empty()) << width;
        ASSERT_LT(r.text.size(), 30u) << width;
        const std::string shown = r.text + "|";
        const std::string before = r.text.substr(0, r.text.size() - 1) + "|";
        EXPECT_GE(text_length(f, shown.c_str()), width - 9) << width;
        EXPECT_LT(text_length(f, before.c_str()), width - 9) << width;
    }
}

// The whole field: scripted keys type (the Enter that opened it is ignored
// until released), the field is drawn on the screen, and text input is off
// again afterwards.
TEST_F(TextField, ScriptedKeysTypeIntoTheField)
{
    FONT* f = frontend_font(FONT_SMALL);
    clear_to_color(swap_screen, makecol(200, 200, 200));
    char name[32] = "";
    // Enter held from the start; then a, b, 1, Backspace, c, Enter.
    keys("0+67,100-67,140+1,160-1,180+2,200-2,220+28,240-28,260+63,280-63,300+3,320-3,400+67,420-67");
    const int result = get_string(swap_screen, name, 340, 32, f, 140, 191, makecol(0, 0, 0), makecol(255, 255, 255));
    EXPECT_EQ(result, GET_STRING_OK);
    EXPECT_STREQ(name, "abc");
    EXPECT_GE(ticks(), 20u);
    EXPECT_FALSE(input_text_input_active());
    // The white box and black text reached the screen.
    int white = 0, black = 0;
    for (int x = 140; x < 200; ++x)
        for (int y = 191; y < 191 + text_height(f); ++y) {
            const int c = getpixel(screen, x, y) & 0xFFFFFF;
            white += c == 0xFFFFFF;
            black += c == 0;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST_F(TextField, CloseRequestCancelsAndKeepsTheText)
{
    char name[32] = "kept";
    closeButtonClicked = 1;
    EXPECT_EQ(get_string(swap_screen, name, 340, 32, frontend_font(FONT_SMALL), 140, 191, 0, -1), GET_STRING_CANCEL);
    EXPECT_STREQ(name, "kept");
    EXPECT_FALSE(input_text_input_active());
}

TEST(NameFilter, KeepsLettersAndDigits)
{
    const struct {
        const char* in;
        char replacement;
        const char* out;
    } cases[] = {
        {"two words!", '_', "two_words_"},
        {"abc123XYZ", '_', "abc123XYZ"},
        {"", '_', ""},
        {"a.b-c@d", 'x', "axbxcxd"},
        {"caf\xC3\xA9", '_', "caf__"},  // each byte of a multi-byte character
    };
    for (const auto& c : cases) {
        char buf[64];
        std::strcpy(buf, c.in);
        EXPECT_EQ(replaceBadCharacters(buf, c.replacement), static_cast<int>(std::strlen(c.out))) << c.in;
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}
