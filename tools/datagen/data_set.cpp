/*
 * Builds the whole game data set: sounds first, then the main and loader datafiles, a small
 * default datafile, the sound datafile and the character folders, with optional picture sheets at
 * the end. Sounds travel as a single list of jobs that is mixed and encoded together, then split
 * by position between the sound datafile and the characters. The order of the add calls and table
 * rows fixes the object indexes, so entries must not be moved. Each step prints its own error and
 * returns false, which stops the run and leaves files already written in place.
 */
#include "tools/datagen/data_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "a4/a4_bitmap.h"
#include "config/skyhop_passwords.h"
#include "tools/datagen/banner_art.h"
#include "tools/datagen/character_art.h"
#include "tools/datagen/color.h"
#include "tools/datagen/contact_sheet.h"
#include "tools/datagen/dat_writer.h"
#include "tools/datagen/fonts.h"
#include "tools/datagen/loudness.h"
#include "tools/datagen/master.h"
#include "tools/datagen/music.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/sfx.h"
#include "tools/datagen/themes.h"
#include "tools/datagen/tower_art.h"
#include "tools/datagen/ui_art.h"
#include "tools/datagen/voice.h"

std::string data_password()
{
    std::array<char, 7> stored = skyhop_scrambled_data_password();
    std::string pw;
    // XORs each stored byte with the key byte at the same position. The length constant bounds the
    // loop, so it must not exceed the array's 7 entries.
    for (size_t i = 0; i < skyhop_data_password_len; ++i)
        pw += static_cast<char>(static_cast<unsigned char>(stored[i]) ^ skyhop_scramble_key[i]);
    return pw;
}

std::string loader_password()
{
    return SKYHOP_LOADER_PASSWORD;
}

namespace {

// Succeeds if the folder already exists, so the tool can run again over an old output. Parent
// folders are not created, which is why callers make them from the top down.
bool make_dir(const std::string& p)
{
    if (mkdir(p.c_str(), 0755) == 0) return true;
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Always returns false, so a caller can report and leave in a single return statement.
bool fail(const std::string& what)
{
    std::fprintf(stderr, "datagen: %s\n", what.c_str());
    return false;
}

// One bitmap object of data.dat with its label for the contact sheet.
struct art {
    std::string name;
    bitmap_ptr bmp;
};

// Ogg quality per kind: effects and voices clear, music a little lighter.
constexpr float sfx_quality = 0.4f, music_quality = 0.3f;

struct timer {
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    bool verbose;
    // Prints the time since the previous lap, or since construction for the first, and restarts
    // the clock even when nothing is printed.
    void lap(const char* what)
    {
        auto t1 = std::chrono::steady_clock::now();
        if (verbose)
            std::fprintf(stderr, "datagen: %-28s %6.2f s\n", what,
                         std::chrono::duration<double>(t1 - t0).count());
        t0 = t1;
    }
};

// Builds data.dat in index order. The bitmaps move into keep because the sheet items hold plain
// pointers to them; keep must therefore outlive sheet. Both sheet and font_sheets may be null, and
// then no preview data is gathered.
bool write_main(const data_set_options& o, const PALETTE pal, std::vector<sheet_item>* sheet,
                std::vector<art>* keep, std::vector<bitmap_ptr>* font_sheets)
{
    std::vector<dg_object> objs;
    objs.push_back(dg_palette("MAIN_PAL", pal));
    auto add = [&](const std::string& name, bitmap_ptr b) {
        // A null bitmap is left out, which would shift every later index; the object count checked
        // before writing then stops the run.
        if (!b) return;
        // The pixels are encoded before the bitmap is moved away on the next line.
        objs.push_back(dg_bitmap(name, b.get()));
        keep->push_back({name, std::move(b)});
    };
    for (int k = 0; k < 5; ++k) add("STRIPE_" + std::to_string(k), make_stripe(k));
    add("SCROLL_UP", make_scroll_hint(true));
    add("BUTTON_NO", make_button(false, false));
    add("BUTTON_NO_LIT", make_button(false, true));
    add("SCROLL_DOWN", make_scroll_hint(false));
    add("BUTTON_YES", make_button(true, false));
    add("BUTTON_YES_LIT", make_button(true, true));
    add("CLOCK", make_clock_face());
    add("CLOCK_HAND", make_clock_hand());
    add("COMBO_BOX", make_combo_box());
    add("COMBO_BAR", make_combo_bar());
    add("COMBO_FRAME", make_combo_frame());
    // Three objects per theme, in the order left, middle, right. The first theme takes indexes 17
    // to 19, after the palette, 5 stripes and 11 other pieces.
    for (int t = 0; t < THEME_COUNT; ++t) {
        std::string n = std::string("FLOOR_") + theme_at(t).name;
        add(n + "_L", make_floor_piece(t, 0));
        add(n + "_M", make_floor_piece(t, 1));
        add(n + "_R", make_floor_piece(t, 2));
    }
    struct font_def {
        const char* name;
        std::vector<dg_font_range> (*make)();
    };
    for (font_def f : {font_def{"FONT_SCORE", make_font_score}, font_def{"FONT_MENU", make_font_menu},
                       font_def{"FONT_RESULT", make_font_result}, font_def{"FONT_TABLE", make_font_table},
                       font_def{"FONT_SMALL", make_font_small}}) {
        std::vector<dg_font_range> r = f.make();
        // An empty result means the font could not be drawn. Stopping here gives a clearer message
        // than the object count would.
        if (r.empty()) return fail(std::string("cannot rasterise ") + f.name + " (DejaVu fonts missing?)");
        objs.push_back(dg_font(f.name, r));
        // The font has just been added, so size - 1 is its own index in the file.
        if (font_sheets) font_sheets->push_back(font_preview(r, pal, std::to_string(objs.size() - 1) + " " + f.name));
    }
    // The results header lands on index 55, and the placeholders after it hold slots 56 and 57 so
    // that the hero starts at 58.
    add("GAME_OVER", make_results_header(false));
    add("UNUSED_56", make_placeholder());
    add("UNUSED_57", make_placeholder());
    for (int f = 0; f < 3; ++f) add("HERO_" + std::to_string(f), make_hero(f));
    add("HERO_SHADOW", make_hero_shadow());
    add("NEW_HIGH_SCORE", make_results_header(true));
    add("UNUSED_63", make_placeholder());
    add("SCROLL_BOTTOM", make_parchment(0));
    add("SCROLL_MIDDLE", make_parchment(1));
    add("SCROLL_TOP", make_parchment(2));
    add("HURRY_UP", make_hurry_up());
    add("PLACE_MARK", make_place_mark());
    add("BEST_MARK", make_best_mark());
    add("INSTRUCTIONS", make_instructions());
    add("MENU_PANEL", make_menu_panel());
    add("MENU_MARKER", make_menu_marker());
    add("PROFILE_DECOR", make_profile_decoration());
    for (int r = 0; r < 12; ++r) add("RANK_" + std::to_string(r), make_rank_badge(r));
    add("PAPER", make_paper());
    add("AFTER_GAME_PANEL", make_after_game_panel());
    add("MESSAGE_PANEL", make_message_panel());
    add("BROWSER_DECOR", make_browser_decoration());
    for (int l = 0; l < 10; ++l) add("REWARD_" + std::to_string(l), make_reward(l));
    add("WALL", make_wall());
    for (int t = 0; t < THEME_COUNT; ++t) add(std::string("SIGN_") + theme_at(t).name, make_sign(t));
    add("SORT_LEGEND", make_sort_legend());
    add("SORT_COMBO", make_sort_marker(0));
    add("SORT_FLOOR", make_sort_marker(1));
    add("SORT_NAME", make_sort_marker(2));
    add("SORT_SCORE", make_sort_marker(3));
    for (int p = 0; p < 8; ++p) add("SPARK_" + std::to_string(p), make_particle(p));
    add("TITLE_LOGO", make_title_logo());
    add("BACKGROUND", make_sky_background());
    add("REPLAY_BOX", make_replay_box());
    add("LAMP_LEFT", make_lamp(0));
    add("LAMP_RIGHT", make_lamp(1));
    add("LAMP_JUMP", make_lamp(2));
    // Catches an entry added, dropped or skipped. It cannot see two entries that changed places,
    // since the total stays the same.
    if (objs.size() != 131) return fail("data.dat layout has " + std::to_string(objs.size()) + " objects, not 131");
    if (sheet)
        for (size_t i = 0; i < objs.size(); ++i)
            for (const art& a : *keep)
                if (a.name == objs[i].name) sheet->push_back({std::to_string(i) + " " + a.name, a.bmp.get(), 1});
    if (!dg_write_datafile(o.out_dir + "/data/data.dat", objs, data_password()))
        return fail("cannot write data/data.dat");
    return true;
}

bool write_loader(const data_set_options& o, const PALETTE main_pal, std::vector<art>* keep)
{
    // The loader's palette stays selected while data.dat loads; with entry 0
    // magenta, an 8-bit index 0 would still come out as the mask colour.
    PALETTE pal;
    // Works on a copy, so the change to entry 0 does not reach the main palette.
    for (int i = 0; i < 256; ++i) pal[i] = main_pal[i];
    pal[0] = {63, 0, 63, 0};
    bitmap_ptr logo = make_loader_logo();
    std::vector<dg_object> objs = {dg_palette("LOADER_PAL", pal), dg_bitmap("LOADER_LOGO", logo.get())};
    // The logo was encoded in the line above, so it can now be handed to keep, where the sheets
    // find it later.
    keep->push_back({"LOADER_LOGO", std::move(logo)});
    if (!dg_write_datafile(o.out_dir + "/data/loading.dat", objs, loader_password()))
        return fail("cannot write data/loading.dat");
    return true;
}

// What each object of sfx15.dat is, in slot order: the object index decides
// what the game uses it for.
struct sfx_def {
    // Used only in job names and messages; the row's position, not this text, ties a sound to its
    // slot.
    const char* name;
    audio (*make)();
    sound_role role;
    double trim_lu;  // within the effects' band: the sounds heard all the time a little softer
};

// Turns a combo level into a plain function without arguments, the form the make field of the
// table needs.
template <int L>
audio combo()
{
    return sfx_combo(L);
}

// Row n becomes object n of sfx15.dat.
const sfx_def sfx15_defs[22] = {
    {"milestone", sfx_milestone, sound_role::effect, 0},
    {"combo 5", combo<5>, sound_role::effect, 0},
    {"game music (beat)", music_game, sound_role::music, 0},
    {"menu music", music_menu, sound_role::music, 0},
    {"fanfare", sfx_fanfare, sound_role::effect, 0.5},
    {"combo 6", combo<6>, sound_role::effect, 0},
    {"combo 7", combo<7>, sound_role::effect, 0},
    {"oh no (voice)", sfx_oh_no, sound_role::effect, 0},
    {"combo 0", combo<0>, sound_role::effect, 0},
    {"combo 2", combo<2>, sound_role::effect, 0},
    {"hurry up (voice)", sfx_hurry, sound_role::effect, 0.5},
    {"menu select", sfx_select, sound_role::effect, -1.5},
    {"menu move", sfx_move, sound_role::effect, -2},
    {"speed-up alarm", sfx_speed_up, sound_role::effect, 0},
    {"crash", sfx_crash, sound_role::effect, 1},
    {"combo 8", combo<8>, sound_role::effect, 0},
    {"landing", sfx_land, sound_role::effect, -2},
    {"combo 3", combo<3>, sound_role::effect, 0},
    {"combo 1", combo<1>, sound_role::effect, 0},
    {"bye (voice)", sfx_bye, sound_role::effect, 0},
    {"combo 9", combo<9>, sound_role::effect, 0},
    {"combo 4", combo<4>, sound_role::effect, 0},
};
// Row numbers in the table above, needed to pair these two sounds; they must follow if rows move.
constexpr int obj_hurry = 10, obj_speed_up = 13;

// Renders the 22 effects and music pieces as unmixed jobs, still in slot order. Nothing is encoded
// yet.
std::vector<sound_job> make_sfx15_jobs()
{
    std::vector<sound_job> jobs;
    for (int i = 0; i < 22; ++i) {
        const sfx_def& d = sfx15_defs[i];
        sound_job j;
        j.name = "sfx15 " + std::to_string(i) + " " + d.name;
        j.a = d.make();
        j.role = d.role;
        j.trim_lu = d.trim_lu;
        // Music loops and effects do not; the quality on the next line is chosen from this flag,
        // so it has to be set first.
        j.loop = d.role == sound_role::music;
        j.quality = j.loop ? music_quality : sfx_quality;
        // Serials run from 1000 to 1021 here, while character sounds count from 2000, so the two
        // groups never overlap.
        j.serial = 1000 + i;
        jobs.push_back(std::move(j));
    }
    // The alarm and the hurry-up voice always play together: the alarm
    // makes room for the words.
    duck_under(jobs[obj_speed_up].a, jobs[obj_hurry].a, 14.0f);
    return jobs;
}

// The figures are meant to be read after the mix stage, so this is called once master_and_encode
// has succeeded.
void print_sound_figures(const std::vector<sound_job>& jobs)
{
    std::fprintf(stderr, "datagen: %-44s %6s %7s %7s %9s %7s\n", "sound", "len s", "LUFS", "peak dB", "DC", "gain dB");
    for (const sound_job& j : jobs)
        std::fprintf(stderr, "datagen: %-44s %6.2f %7.1f %7.2f %9.5f %7.1f%s\n", j.name.c_str(), j.seconds, j.lufs,
                     db(j.peak), j.dc, j.gain_db, j.peak_limited ? " (peak-limited)" : "");
}

// Takes the first 22 jobs, which must already be encoded; the character sounds behind them in the
// list are ignored.
bool write_sounds(const data_set_options& o, const std::vector<sound_job>& jobs)
{
    std::vector<dg_object> objs;
    for (int i = 0; i < 22; ++i) objs.push_back(dg_raw("SFX_" + std::to_string(i), DG_OGG, jobs[i].ogg));
    if (!dg_write_datafile(o.out_dir + "/data/sfx15.dat", objs, data_password()))
        return fail("cannot write data/sfx15.dat");
    return true;
}

bool write_default_dat(const data_set_options& o)
{
    // The game only asks for this file's size; a tiny valid datafile will do.
    if (!make_dir(o.out_dir + "/data/com")) return fail("cannot create data/com");
    bitmap_ptr dot = canvas(1, 1);
    // An empty password writes the file without one. The right side of the || runs only on
    // failure, to print the message and return false.
    return dg_write_datafile(o.out_dir + "/data/com/default.dat", {dg_bitmap("DOT", dot.get())}, "") ||
           fail("cannot write data/com/default.dat");
}

// What sets one character apart: its look, size, voice pitch, two spoken lines with their syllable
// counts, and whether it has music of its own.
struct character_def {
    const char* folder;
    look (*l)();
    float scale;
    float pitch;
    const char* greeting;
    int greeting_syl;
    const char* pause_line;
    int pause_syl;
    bool music;
};

// The order matters later: the picture sheet labels the first character's frames R and the
// second's M.
const character_def characters[2] = {
    {"rodney_the_homeboy", rodney_look, 1.0f, 1.0f, "yo!", 1, "wassup?", 2, true},
    {"mia_the_climber", mia_look, 1.0f, 1.35f, "let's go!", 2, "hey, what's up?", 3, false},
};

// A character's sound files, in the order of its description file.
struct char_sound {
    const char* key;
    const char* file;
    double trim_lu;
};
// The row number is also the case number in make_character_jobs and the index of the finished
// sound in write_character, so all three must change together.
const char_sound char_sounds[8] = {
    {"[jumplo]", "jump_lo.ogg", -1},   {"[jumpmed]", "jump_med.ogg", -1}, {"[jumphi]", "jump_hi.ogg", -1},
    {"[death]", "falling.ogg", 0},     {"[edge]", "edge.ogg", -1.5},      {"[greeting]", "hello.ogg", 0},
    {"[pause]", "pause.ogg", 0},       {"[bgmusic]", "music.ogg", 0},
};

// Renders one character's sounds in table order: 8 jobs with music, 7 without.
std::vector<sound_job> make_character_jobs(const character_def& c)
{
    std::vector<sound_job> jobs;
    for (int k = 0; k < 8; ++k) {
        // Music is the last row, so leaving it out does not shift the other sounds against their
        // keys and file names.
        if (k == 7 && !c.music) break;
        sound_job j;
        j.name = std::string(c.folder) + "/" + char_sounds[k].file;
        switch (k) {
        case 0:
        case 1:
        // The row number doubles as the jump strength, 0 for low to 2 for high.
        case 2: j.a = char_jump(k, c.pitch); break;
        case 3: j.a = char_fall(c.pitch); break;
        case 4: j.a = char_edge(c.pitch); break;
        case 5: j.a = char_line(c.greeting, c.pitch, c.greeting_syl); break;
        case 6: j.a = char_line(c.pause_line, c.pitch, c.pause_syl); break;
        default: j.a = music_rodney(); break;
        }
        j.role = k == 7 ? sound_role::music : sound_role::effect;
        j.loop = k == 7;
        j.quality = j.loop ? music_quality : sfx_quality;
        j.trim_lu = char_sounds[k].trim_lu;
        j.serial = 2000 + k;
        jobs.push_back(std::move(j));
    }
    return jobs;
}

// Writes one character's folder: the frames picture, the sound files and the description that
// names them. The sounds must be this character's jobs alone, already encoded. Its frames are then
// appended to frames_out for the sheets.
bool write_character(const data_set_options& o, const character_def& c, const std::vector<sound_job>& sounds,
                     std::vector<bitmap_ptr>* frames_out)
{
    std::string dir = o.out_dir + "/characters/" + c.folder;
    if (!make_dir(dir)) return fail("cannot create " + dir);
    std::vector<bitmap_ptr> frames = make_frames(c.l(), c.scale);
    std::vector<uint8_t> png = frames_png(frames);
    // An empty picture means encoding failed, so it is refused before a useless file is written.
    if (png.empty() || !dg_write_file(dir + "/frames.png", png)) return fail("cannot write " + dir + "/frames.png");
    std::string txt = "[frames]   frames.png\n";
    // Runs over the sounds given, not the whole table, so a character without music gets no
    // [bgmusic] line.
    for (size_t k = 0; k < sounds.size(); ++k) {
        if (!dg_write_file(dir + "/" + char_sounds[k].file, sounds[k].ogg))
            return fail(std::string("cannot write ") + char_sounds[k].file);
        char line[96];
        // The key is padded to 10 characters, the length of [greeting], so the file names line up
        // with the one in the [frames] line.
        std::snprintf(line, sizeof line, "%-10s %s\n", char_sounds[k].key, char_sounds[k].file);
        txt += line;
    }
    if (!dg_write_file(dir + "/" + c.folder + ".txt", std::vector<uint8_t>(txt.begin(), txt.end())))
        return fail("cannot write the description of " + std::string(c.folder));
    for (bitmap_ptr& f : frames) frames_out->push_back(std::move(f));
    return true;
}

// A game screen put together from the pieces, as the game draws them, so
// seams, contrast and scale can be judged together.
bitmap_ptr mock_screen(const std::vector<art>& arts, const std::vector<bitmap_ptr>& frames)
{
    // Looks a piece up by its object name and gives null when there is none; put then draws
    // nothing.
    auto find = [&](const std::string& n) -> BITMAP* {
        for (const art& a : arts)
            if (a.name == n) return a.bmp.get();
        return nullptr;
    };
    bitmap_ptr scr = canvas(640, 480, 0);
    BITMAP* d = scr.get();
    auto put = [&](BITMAP* s, int x, int y, bool flip = false) {
        if (!s) return;
        for (int yy = 0; yy < s->h; ++yy)
            for (int xx = 0; xx < s->w; ++xx) {
                // When flipped, the source column is read from the right, so destination column 0
                // shows column w - 1.
                int c = getpixel(s, flip ? s->w - 1 - xx : xx, yy);
                if (c != DG_MASK) putpixel(d, x + xx, y + yy, c);
            }
    };
    const int kinds[5] = {0, 1, 0, 3, 2};
    for (int k = 0; k < 5; ++k) put(find("STRIPE_" + std::to_string(kinds[k])), 37, -40 + 128 * k);
    // A floor's top edge in pixels and its ends in 16-pixel cells, both included, plus the theme
    // that picks its pieces and sign.
    struct fl {
        int y, left, right, theme;
    };
    const fl floors[5] = {{70, 8, 20, 9}, {160, 14, 30, 10}, {250, 6, 17, 2}, {340, 18, 33, 5}, {430, 5, 34, 0}};
    for (const fl& f : floors) {
        std::string n = std::string("FLOOR_") + theme_at(f.theme).name;
        // Middle pieces fill every cell first, so the end pieces drawn afterwards cover the outer
        // ones.
        for (int j = f.left; j <= f.right; ++j) put(find(n + "_M"), 16 * j, f.y - 6);
        put(find(n + "_L"), 16 * f.left - 5, f.y - 6);
        put(find(n + "_R"), 16 * std::max(f.right, f.left + 1), f.y - 6);
        // The sign goes on the middle cell, rounded down: a floor from 8 to 20 has it on cell 14,
        // at x = 224.
        put(find(std::string("SIGN_") + theme_at(f.theme).name), 16 * (f.left + (f.right - f.left) / 2), f.y + 10);
    }
    // Subtracting the frame height puts the soles on the floor line. Frame 0 stands on the floor
    // at 340, frame 5 hangs in the air, and frame 13 wobbles at the right end of the floor at 250.
    put(frames[0].get(), 300 - frames[0]->w / 2, 340 - frames[0]->h);
    put(frames[5].get(), 200 - frames[5]->w / 2, 200 - frames[5]->h);
    put(frames[13].get(), 16 * 17 + 11, 250 - frames[13]->h);
    for (int y = -60; y < 480; y += 124) {
        put(find("WALL"), 565, y);
        // The left wall is the same picture mirrored, partly beyond the screen edge.
        put(find("WALL"), -57, y, true);
    }
    put(find("CLOCK"), 6, 10);
    put(find("CLOCK_HAND"), 34, 28);
    put(find("COMBO_FRAME"), 22, 100);
    BITMAP* bar = find("COMBO_BAR");
    for (int y = 40; y < 100; ++y)
        for (int x = 0; x < 16; ++x) putpixel(d, 33 + x, 219 - 100 + y, getpixel(bar, x, y));
    put(find("COMBO_BOX"), -8, 210);
    put(find("SPARK_0"), 210, 150);
    put(find("SPARK_5"), 236, 170);
    put(find("REPLAY_BOX"), 635 - 140, 475 - 40);
    return scr;
}

}  // namespace

// Lists the lines spoken in the set: those of the effects, then greeting and pause line of each
// character. Repeated lines are not removed.
std::vector<std::string> data_set_voice_lines()
{
    std::vector<std::string> lines = sfx_voice_lines();
    for (const character_def& c : characters) {
        lines.push_back(c.greeting);
        lines.push_back(c.pause_line);
    }
    return lines;
}

// Runs the whole build and returns true only if every part was written. The bitmaps in keep,
// font_sheets and frames live until the end of the function because the sheet items only point at
// them.
bool write_data_set(const data_set_options& o)
{
    timer tm{std::chrono::steady_clock::now(), o.verbose};
    // Every sound of the set goes through the mix stage together. The sounds
    // come first: a set whose voices fell back is not written at all.
    take_stand_ins();
    std::vector<sound_job> jobs = make_sfx15_jobs();
    // Marks where the character sounds start in the shared list, after the 22 effects.
    const size_t first_char = jobs.size();
    std::vector<size_t> char_count;
    for (const character_def& c : characters) {
        std::vector<sound_job> cj = make_character_jobs(c);
        // The counts differ between characters, so they are noted here to cut the list apart again
        // later.
        char_count.push_back(cj.size());
        for (sound_job& j : cj) jobs.push_back(std::move(j));
    }
    std::vector<std::string> stand_ins = take_stand_ins();
    if (!voice_available()) {
        std::fprintf(stderr, "datagen: espeak-ng not found: the %zu voice lines are sung stand-ins\n", stand_ins.size());
    } else if (!stand_ins.empty()) {
        for (const std::string& l : stand_ins) std::fprintf(stderr, "datagen: the speaker did not speak \"%s\"\n", l.c_str());
        return fail("voice lines fell back to stand-ins; no data set written");
    }
    std::string why;
    // Fills the encoded bytes and measured figures of every job; everything that writes sounds
    // depends on it.
    if (!master_and_encode(jobs, &why)) return fail(why);
    if (o.verbose) print_sound_figures(jobs);
    tm.lap("sounds and music");
    // Parents come before children, as make_dir creates one level only.
    if (!make_dir(o.out_dir) || !make_dir(o.out_dir + "/data") || !make_dir(o.out_dir + "/characters"))
        return fail("cannot create the output folders under " + o.out_dir);
    PALETTE pal;
    build_main_palette(pal);
    std::vector<sheet_item> sheet;
    std::vector<art> keep;
    std::vector<bitmap_ptr> font_sheets;
    bool sheets = !o.sheets_dir.empty();
    // Null pointers switch off the preview work when no sheet folder was given.
    if (!write_main(o, pal, sheets ? &sheet : nullptr, &keep, sheets ? &font_sheets : nullptr)) return false;
    tm.lap("data.dat");
    if (!write_loader(o, pal, &keep)) return false;
    if (!write_default_dat(o)) return false;
    if (!write_sounds(o, jobs)) return false;
    std::vector<bitmap_ptr> frames;
    size_t at = first_char;
    for (size_t k = 0; k < 2; ++k) {
        // With 8 and 7 sounds the slices are 22 to 29 and 30 to 36, so position 0 of each is that
        // character's low jump.
        std::vector<sound_job> mine(jobs.begin() + at, jobs.begin() + at + char_count[k]);
        at += char_count[k];
        if (!write_character(o, characters[k], mine, &frames)) return false;
    }
    tm.lap("characters");
    if (sheets) {
        if (!make_dir(o.sheets_dir)) return fail("cannot create " + o.sheets_dir);
        // The loader logo belongs to another datafile, so write_main gave it no item; it is added
        // here with its own label.
        for (const art& a : keep)
            if (a.name == "LOADER_LOGO") sheet.push_back({"loading.dat 1 LOADER_LOGO", a.bmp.get(), 1});
        std::vector<sheet_item> small, large;
        // Splits by area: exactly 200 by 200 still counts as small, while a 240 by 250 hero goes
        // to the large sheet.
        for (const sheet_item& s : sheet) (s.bmp->w * s.bmp->h > 200 * 200 ? large : small).push_back(s);
        for (sheet_item& s : small)
            if (s.bmp->w <= 48 && s.bmp->h <= 48) s.zoom = 2;
        std::vector<sheet_item> fonts, chars_items;
        for (const bitmap_ptr& f : font_sheets) fonts.push_back({"", f.get(), f->w < 600 ? 2 : 1});
        // The first 15 frames belong to the first character, so frame 16 is labelled M1.
        for (size_t i = 0; i < frames.size(); ++i)
            chars_items.push_back({(i < FRAME_COUNT ? "R" : "M") + std::to_string(i % FRAME_COUNT), frames[i].get(), 3});
        bitmap_ptr scene = mock_screen(keep, frames);
        // The chain stops at the first sheet that fails. The scene at zoom 2 is 1280 wide and ends
        // at 1288, within the 1292 that a 1300-pixel sheet allows.
        bool ok = save_contact_sheet(o.sheets_dir + "/game_screen.png", {{"game screen, put together", scene.get(), 2}}, 1300) &&
                  save_contact_sheet(o.sheets_dir + "/sprites.png", small, 1400) &&
                  save_contact_sheet(o.sheets_dir + "/screens.png", large, 1320) &&
                  save_contact_sheet(o.sheets_dir + "/fonts.png", fonts, 1400) &&
                  save_contact_sheet(o.sheets_dir + "/characters.png", chars_items, 1400);
        if (!ok) return fail("cannot write the contact sheets");
        tm.lap("contact sheets");
    }
    return true;
}
