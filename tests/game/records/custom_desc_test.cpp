// The description file of a character folder: which lines name which
// files, and which names may become paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/custom.h"
#include "game/records/custom_desc.h"
#include "game/records/custom_find.h"

namespace {

// Parses a text and flattens the resulting lines to "key=file;" in their stored order, so one
// string comparison covers keys, names, order and duplicates. The key text keeps its brackets:
// "[frames]x.png" gives "[frames]=x.png;".
std::string parsed(const std::string& text)
{
    custom_desc d;
    custom_desc_parse(text.data(), text.size(), &d);
    std::string out;
    for (const custom_desc_line& l : d.lines) out += std::string(custom_key_text(l.key)) + "=" + l.file + ";";
    return out;
}

TEST(CustomDesc, KeyLinesNameFiles)
{
    struct row {
        const char* why;
        std::string text;
        std::string want;
    };
    // "[jumplo] a.wav" has 14 characters, so the spaces fill the first piece to exactly 1023 and
    // "[edge]" starts the next one in its first column. In an undivided line it would be trailing
    // text and be ignored.
    const std::string long_line = "[jumplo] a.wav" + std::string(1023 - 14, ' ') + "[edge] e.wav\n";
    // An array, so that sizeof can give the length past the embedded NUL; less 1 drops the closing
    // terminator. A std::string made from the bare pointer would end at "a" and lose the second
    // line.
    const char nul_text[] = "[edge] a\0b.wav\n[pause] p.wav\n";
    const std::vector<row> rows = {
        {"spaces, then the name up to a space", "[frames]   frames.png  trailing words\n", "[frames]=frames.png;"},
        {"a tab, the name, trailing spaces and CR LF", "[frames]\tf.png   \r\n", "[frames]=f.png;"},
        {"no separator needed after the key", "[frames]x.png\n", "[frames]=x.png;"},
        {"the key is case-sensitive", "[Frames] f.png\n[FRAMES] g.png\n", ""},
        {"the key must start in the first column", " [frames] f.png\n\t[edge] e.wav\n", ""},
        {"a key without a name gives an empty name", "[frames]\n[edge]   \n", "[frames]=;[edge]=;"},
        {"every key, in file order, duplicates kept",
         "[jumplo] 1.wav\n[jumpmed] 2.wav\n[jumphi] 3.wav\n[death] 4.wav\n[edge] 5.wav\n[greeting] 6.wav\n"
         "[pause] 7.wav\n[bgmusic] m.ogg\n[datafile] c.dat\n[jumplo] 8.wav\n",
         "[jumplo]=1.wav;[jumpmed]=2.wav;[jumphi]=3.wav;[death]=4.wav;[edge]=5.wav;[greeting]=6.wav;"
         "[pause]=7.wav;[bgmusic]=m.ogg;[datafile]=c.dat;[jumplo]=8.wav;"},
        {"comments and unknown keys are ignored", "# [frames] no.png\n[sound] s.wav\nplain text\n", ""},
        {"the last line needs no line end", "[death] d.ogg", "[death]=d.ogg;"},
        {"a NUL ends the line's text", std::string(nul_text, sizeof nul_text - 1), "[edge]=a;[pause]=p.wav;"},
        {"a line longer than 1023 characters goes on as a line of its own", long_line,
         "[jumplo]=a.wav;[edge]=e.wav;"},
    };
    for (const row& r : rows) EXPECT_EQ(parsed(r.text), r.want) << r.why;
}

// Looking up a key gives its first line in file order, or null when the key doesn't occur. Reading
// a file that doesn't exist returns false.
TEST(CustomDesc, FirstLineOfAKeyAndReadingFromMemoryAndFileAgree)
{
    custom_desc d;
    const std::string text = "[datafile] a.dat\n[frames] one.png\n[frames] two.png\n";
    custom_desc_parse(text.data(), text.size(), &d);
    ASSERT_NE(custom_desc_first(d, custom_key::frames), nullptr);
    EXPECT_EQ(custom_desc_first(d, custom_key::frames)->file, "one.png");
    EXPECT_EQ(custom_desc_first(d, custom_key::pause), nullptr);
    custom_desc none;
    EXPECT_FALSE(custom_desc_read("characters/none/none.txt", &none));
}

// Both slashes separate parts, and a part that is exactly ".." is refused even where the path
// would stay inside, as in "snd/..". Dots within a longer part are fine. A leading separator or a
// colon anywhere is refused, which covers absolute paths, drives and streams.
TEST(CustomDesc, FileNamesStayInsideTheFolder)
{
    struct row {
        const char* name;
        bool ok;
    };
    const row rows[] = {
        {"frames.png", true},       {"snd/jump.wav", true},      {"snd\\jump.wav", true},
        {"a..b.wav", true},         {"..wav", true},             {"./x.wav", true},
        {"", false},                {"..", false},               {"../x.wav", false},
        {"snd/../../x.wav", false}, {"snd\\..\\..\\x", false},   {"snd/..", false},
        {"/etc/passwd", false},     {"\\\\server\\x", false},    {"C:\\x.wav", false},
        {"c:x.wav", false},         {"file.wav:stream", false},
    };
    for (const row& r : rows) EXPECT_EQ(custom_file_name_ok(r.name), r.ok) << r.name;
}

// A folder name is a single path part, so separators are refused, as are a leading dot, a colon
// and a tab. The longest name is CUSTOM_NAME_SIZE - 1 characters, leaving one for the terminator;
// a longer one is refused, since a shortened name could match another folder.
TEST(CustomDesc, FolderNamesAreSkippedNeverCut)
{
    const std::string longest(CUSTOM_NAME_SIZE - 1, 'a');
    struct row {
        std::string name;
        bool ok;
    };
    const row rows[] = {
        {"rodney_the_homeboy", true}, {longest, true},       {longest + "a", false}, {"", false},
        {".hidden", false},           {".", false},          {"..", false},          {"a/b", false},
        {"a\\b", false},              {"c:", false},         {"tab\there", false},   {"with space", true},
    };
    for (const row& r : rows) EXPECT_EQ(custom_folder_name_ok(r.name.c_str()), r.ok) << r.name;
}

TEST(CustomDesc, PathsAreBuiltWholeOrNotAtAll)
{
    char out[CUSTOM_PATH_SIZE];
    ASSERT_TRUE(custom_desc_path(out, sizeof out, "mia"));
    EXPECT_STREQ(out, "characters/mia/mia.txt");
    ASSERT_TRUE(custom_file_path(out, sizeof out, "mia", "snd/j.ogg"));
    EXPECT_STREQ(out, "characters/mia/snd/j.ogg");

    // "characters/" + folder + "/" leaves room for this much of a name.
    const std::string fits(CUSTOM_PATH_SIZE - 1 - 15, 'f');
    EXPECT_TRUE(custom_file_path(out, sizeof out, "mia", fits.c_str()));
    EXPECT_FALSE(custom_file_path(out, sizeof out, "mia", (fits + "f").c_str()));
    EXPECT_STREQ(out, "") << "nothing half-built is left behind";

    // "characters/" and the folder name alone take 11 + 18 = 29 characters, too many for 20.
    char small[20];
    EXPECT_FALSE(custom_desc_path(small, sizeof small, "rodney_the_homeboy"));
    // These paths are short enough; the file or folder name itself is what gets them refused, so
    // the builders apply the name rules too.
    EXPECT_FALSE(custom_file_path(out, sizeof out, "mia", "../x.wav"));
    EXPECT_FALSE(custom_file_path(out, sizeof out, "../mia", "x.wav"));
    EXPECT_FALSE(custom_desc_path(out, sizeof out, std::string(CUSTOM_NAME_SIZE, 'a').c_str()));
}

}  // namespace
