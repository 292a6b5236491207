/*
 * Writes numbered generations of four kinds of game file and reads them back, so that a caller can
 * tell which save a file on disk came from. Opening the set prepares one profile, one replay and
 * the score tables in memory; each save stamps the generation into those shared records and then
 * writes them out. Loading derives the generation from the file's content and accepts it only if
 * the caller allows it and the values checked agree. The set must be opened before any save or
 * load, and closing it frees the records.
 */
#include "tools/save_crash/save_set.h"

#include <SDL3/SDL.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "game/records/config_file.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/replay.h"
#include "platform/atomic_file.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/render.h"
#include "platform/touch.h"

namespace fs = std::filesystem;

namespace {

// Runs of the saved replay: about 12 KB, so that a kill often lands while
// its bytes are being written.
constexpr int REPLAY_RUNS = 2000;
// Also the name put in every score table row; files_of spells it out in its paths, so the two must
// change together.
constexpr const char* PROFILE_NAME = "crash";
constexpr const char* REPLAY_DIR = "replays/";
constexpr const char* REPLAY_FILE = "last_game.qzr";

fs::path g_dir;
// Both records are created by save_set_open, restamped by each save of their kind and freed by
// save_set_close.
PROFILE* g_profile = nullptr;
REPLAY* g_replay = nullptr;
bool g_unsafe_replay = false;

bool save_replay_in_place(REPLAY* r)
{
    // The checksum is taken last, after the run count is set and the caller has stamped score and
    // seed, because this path bypasses save_replay.
    r->num_entries = REPLAY_RUNS;
    r->checksum = static_cast<int32_t>(calc_replay_checksum(r));
    const std::vector<uint8_t> bytes = replay_to_bytes(r, REPLAY_RUNS);
    const fs::path path = g_dir / REPLAY_DIR / REPLAY_FILE;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const size_t half = bytes.size() / 2;
    // A short write counts as failure. The fsync between the halves puts a truncated replay on
    // disk for a kill to expose.
    bool ok = write(fd, bytes.data(), half) == static_cast<ssize_t>(half) && fsync(fd) == 0 &&
              write(fd, bytes.data() + half, bytes.size() - half) == static_cast<ssize_t>(bytes.size() - half);
    // close comes first in the condition so that the descriptor is released even when a write
    // failed.
    return close(fd) == 0 && ok;
}

// The files of one kind, relative to the user folder.
std::vector<std::string> files_of(int kind)
{
    // The order matters for the profile: save_set_load takes entry 1 as the statistics text.
    switch (kind) {
    case SAVE_PROFILE:
        return {"profiles/crash/crash.qzp", "profiles/crash/crash_stats.txt"};
    case SAVE_CONFIG:
        return {"hopper.cfg"};
    case SAVE_REPLAY:
        return {std::string(REPLAY_DIR) + REPLAY_FILE};
    default:
        return {"skyhopper-port.ini"};
    }
}

// A file that cannot be opened gives the same empty string as an empty file.
std::string read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fill_profile(PROFILE* p, int32_t gen)
{
    // The total is tied to the game count (generation 7 gives 7 and 70), so save_set_load can
    // notice a record whose two fields disagree.
    p->games_played = gen;
    p->total_score = gen * 10;
}

void fill_config(int32_t gen)
{
    options.times_started = gen;
    for (HISC_TABLE* t : hisc_tables) {
        for (int i = 0; i < HISC_ENTRIES; ++i) {
            std::memset(t->entries[i].name, 0, sizeof t->entries[i].name);
            std::strcpy(t->entries[i].name, PROFILE_NAME);
            // Scores fall by one per row, from gen + HISC_ENTRIES down to gen + 1, so each row
            // differs and still reveals the generation.
            t->entries[i].score = static_cast<uint32_t>(gen) + HISC_ENTRIES - static_cast<uint32_t>(i);
        }
    }
}

void fill_settings(int32_t gen)
{
    // Consecutive generations differ in both values: 5 gives mode 2 and scheme 1, 6 gives 0 and 2.
    // The pair repeats every 12 generations, so it can only tell nearby ones apart.
    render_config_mut().mode = gen % 3;
    touch_set_scheme(gen % 4);
}

bool allowed_gen(int32_t gen, const int32_t* allowed, int n)
{
    for (int i = 0; i < n; ++i)
        if (allowed[i] == gen)
            return true;
    return false;
}

}  // namespace

const char* save_kind_name(int kind)
{
    static const char* const names[SAVE_KINDS] = {"profile", "hopper.cfg", "replay", "settings file"};
    return kind >= 0 && kind < SAVE_KINDS ? names[kind] : "?";
}

bool save_set_open(const std::string& dir)
{
    g_dir = dir;
    fs::create_directories(g_dir / "replays");
    std::string prog = "skyhop_save_crash", headless = "--headless", uo = "--user-dir", u = dir;
    char* argv[] = {prog.data(), headless.data(), uo.data(), u.data(), nullptr};
    if (!plat_init(4, argv))
        return false;
    // Headless runs never write the default settings file; the first run
    // of the check writes it as a non-headless start would.
    const fs::path ini = g_dir / "skyhopper-port.ini";
    // An existing file is kept, since a child started after a kill opens the same folder and must
    // not replace what the last save left.
    if (!fs::exists(ini)) {
        const std::string_view text = port_config_default_text();
        if (!atomic_file_save(ini.c_str(), text.data(), text.size()))
            return false;
    }
    // Runs after the file is known to exist, with the same arguments that plat_init received.
    port_config_load(4, argv);
    if (!make_hisc_tables())
        return false;
    reset_options(&options);
    char today[16];
    profile_today(today);
    g_profile = new_profile_record(PROFILE_NAME, today);
    g_replay = create_replay(REPLAY_RUNS);
    if (!g_profile || !g_replay)
        return false;
    for (int k = 0; k < REPLAY_RUNS; ++k) {
        // The runs vary with the index, with the top key bit kept clear: run 9 gets a repeat of 2.
        g_replay->entries[k].keys = static_cast<uint8_t>(k & REPLAY_KEY_MASK & 0x7f);
        g_replay->entries[k].repeat = k % 7;
    }
    return true;
}

void save_set_close()
{
    destroy_profile(g_profile);
    destroy_replay(g_replay);
    g_profile = nullptr;
    g_replay = nullptr;
    destroy_hisc_tables();
    plat_shutdown();
}

void save_set_unsafe_replay(bool on) { g_unsafe_replay = on; }

bool save_set_save(int kind, int32_t gen)
{
    // The profile and replay savers return 0 for success, the other two return true, hence the
    // differing tests.
    switch (kind) {
    case SAVE_PROFILE:
        fill_profile(g_profile, gen);
        return save_profile(g_profile) == 0;
    case SAVE_CONFIG:
        fill_config(gen);
        return save_config();
    case SAVE_REPLAY:
        g_replay->score = gen;
        g_replay->seed = gen;
        if (g_unsafe_replay)
            return save_replay_in_place(g_replay);
        return save_replay(REPLAY_DIR, REPLAY_FILE, g_replay, REPLAY_RUNS, 1) == 0;
    case SAVE_SETTINGS:
        fill_settings(gen);
        return port_config_save();
    default:
        return false;
    }
}

int32_t save_set_load(int kind, const int32_t* allowed, int n, int32_t* stats_gen, std::string* why)
{
    switch (kind) {
    case SAVE_PROFILE: {
        PROFILE* p = load_profile(PROFILE_NAME);
        if (!p) {
            *why = "the profile does not load";
            return -1;
        }
        const int32_t gen = p->games_played;
        bool ok = p->total_score == gen * 10 && allowed_gen(gen, allowed, n);
        if (!ok)
            *why = "the profile holds generation " + std::to_string(gen);
        // The statistics text is written after the record: it may lag
        // behind it, but it is always one that a save wrote whole.
        const std::string stats = read_file(g_dir / files_of(SAVE_PROFILE)[1]);
        // The text may lag the record. If a kill left record 4 with text 3, the next load may
        // allow 4 and 5, and 3 is still tried through *stats_gen.
        std::vector<int32_t> candidates(allowed, allowed + n);
        if (stats_gen)
            candidates.push_back(*stats_gen);
        bool stats_ok = false;
        for (int32_t c : candidates) {
            // Each candidate is stamped into a copy, so p keeps the loaded values and is the only
            // one destroyed.
            PROFILE q = *p;
            fill_profile(&q, c);
            if (stats == profile_stats_text(&q)) {
                stats_ok = true;
                if (stats_gen)
                    *stats_gen = c;
                break;
            }
        }
        // An earlier reason in *why is kept when the record itself was already refused.
        if (ok && !stats_ok) {
            ok = false;
            *why = "the statistics text is of no allowed generation";
        }
        destroy_profile(p);
        return ok ? gen : -1;
    }
    case SAVE_CONFIG: {
        // Clears what an earlier save or load left in the options before the file is read.
        reset_options(&options);
        if (!load_config()) {
            *why = "hopper.cfg does not load";
            return -1;
        }
        const int32_t gen = options.times_started;
        bool ok = allowed_gen(gen, allowed, n);
        for (const HISC_TABLE* t : hisc_tables) {
            for (int i = 0; i < HISC_ENTRIES; ++i) {
                // Every row must match the generation in the options, so options of one save with
                // tables of another are refused.
                if (std::strcmp(t->entries[i].name, PROFILE_NAME) != 0 ||
                    t->entries[i].score != static_cast<uint32_t>(gen) + HISC_ENTRIES - static_cast<uint32_t>(i))
                    ok = false;
            }
        }
        if (!ok)
            *why = "hopper.cfg holds generation " + std::to_string(gen) + " or a table was reset";
        return ok ? gen : -1;
    }
    case SAVE_REPLAY: {
        REPLAY* r = load_replay((std::string(REPLAY_DIR) + REPLAY_FILE).c_str());
        if (!r) {
            *why = "the replay does not load";
            return -1;
        }
        const int32_t gen = r->score;
        // Score and seed were stamped with the same generation, so they must agree, and the run
        // count must be complete.
        const bool ok = r->seed == gen && r->num_entries == REPLAY_RUNS && allowed_gen(gen, allowed, n);
        if (!ok)
            *why = "the replay holds generation " + std::to_string(gen);
        destroy_replay(r);
        return ok ? gen : -1;
    }
    case SAVE_SETTINGS: {
        // Exactly the text a save of an allowed generation writes.
        const std::string text = read_file(g_dir / files_of(SAVE_SETTINGS)[0]);
        for (int i = 0; i < n; ++i) {
            // This changes the live settings, which stay at the last generation tried;
            // save_set_save stamps them again before writing.
            fill_settings(allowed[i]);
            if (text == port_config_rewrite(port_config_default_text()))
                return allowed[i];
        }
        *why = "the settings file is of no allowed generation (" + std::to_string(text.size()) + " bytes)";
        return -1;
    }
    default:
        *why = "no such file";
        return -1;
    }
}

std::string save_set_snapshot(int kind)
{
    std::string out;
    // Names are included, and a missing file adds its name with empty content, so it compares
    // equal to an empty one.
    for (const std::string& f : files_of(kind)) {
        out += f;
        out += '\n';
        out += read_file(g_dir / f);
        out += '\n';
    }
    return out;
}

size_t save_set_largest_file(int kind)
{
    size_t largest = 0;
    for (const std::string& f : files_of(kind)) {
        std::error_code ec;
        // The error_code form does not throw: a missing file is skipped, and the result is 0 if
        // none can be measured.
        const auto size = fs::file_size(g_dir / f, ec);
        if (!ec && size > largest)
            largest = static_cast<size_t>(size);
    }
    return largest;
}

int save_set_count_temporaries(bool remove)
{
    int n = 0;
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(g_dir, ec)) {
        // Paths are collected first and removed afterwards, so the directory tree does not change
        // under the iterator.
        if (e.is_regular_file() && e.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(e.path());
    }
    for (const fs::path& p : found) {
        // Counts what was found, even if the removal then fails.
        ++n;
        if (remove)
            fs::remove(p, ec);
    }
    return n;
}
