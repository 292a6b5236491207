/*
 * Drives replay recording, playback, saving, loading and listing, with files kept in scratch
 * folders. Two helpers build the input: one feeds control bytes to the recorder and ends with a
 * death tick, the other fills the remaining fields on top of that. The position the recorder hands
 * back is the index of the last key run; the end marker sits one entry behind it, so a finished
 * recording is saved with a count of position plus two. Tests then save, sometimes alter the bytes
 * on disk, and load again. The injected file fault, the sort method and the file list outlive a
 * single call, so tests that set them also reset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/records/replay.h"
#include "game/records/replay_list.h"
#include "platform/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// A recorded replay: the given control bytes, one per tick, through the
// recorder's rules, then death and the end marker.
REPLAY* record(const std::vector<uint8_t>& ticks, int* pos)
{
    // The caller owns the result and must pass it to destroy_replay.
    REPLAY* r = create_replay(REPLAY_RECORD_RUNS);
    *pos = 0;
    // Run 0 exists from the start with keys 0 and repeat 0. A tick with the same keys as the
    // current run raises its repeat; a tick with other keys opens the next run and moves pos on.
    for (uint8_t b : ticks)
        EXPECT_TRUE(replay_record_tick(r, pos, b, false));
    // The death tick writes the marker at pos + 1 and a zero run at pos + 2 but leaves pos on the
    // last real run. Callers depend on that when they work out num_entries.
    EXPECT_TRUE(replay_record_tick(r, pos, 0, true));
    return r;
}

// A replay with some content in every field, saved and loaded back.
REPLAY* sample_replay()
{
    int pos = 0;
    // Nine ticks give runs 0 to 7: the initial 0, then 0x10, 0 with repeat 1, 1 with repeat 1,
    // 0x11, 2, 0x12 and 0. So pos is 7, and the tests that look at run 1 or run 2 rely on this
    // order.
    REPLAY* r = record({0x10, 0, 0, 1, 1, 0x11, 2, 0x12, 0}, &pos);
    std::strcpy(r->name, "Tester");
    std::strcpy(r->comment, "a run");
    r->score = 1234;
    r->floor = 100;
    r->combo = 7;
    r->ccc[0] = 50;
    r->js[1] = 3;
    r->seed = 98765;
    r->rejump = 1;
    r->num_samples = 2;
    // All sample slots are filled although num_samples is 2, so tests can tell whether slots
    // beyond the count are stored and protected as well.
    for (int i = 0; i < REPLAY_SAMPLES; ++i) {
        r->clk[i] = 50.0f + i;
        r->qpc[i] = 49.5f + i;
        r->tme[i] = 47.5f;
        r->dns[i] = 1.25f;
        r->flr[i] = static_cast<float>(i * 10);
    }
    // Counts entries 0 to pos plus the end marker, here 7 + 2 = 9. The zero run behind the marker
    // is not part of the count and is not saved.
    r->num_entries = pos + 2;
    return r;
}

TEST(Replay, CreateAndFileSize)
{
    REPLAY* r = create_replay(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::memcmp(r->header, "QZR140", 6), 0);
    EXPECT_STREQ(r->name, "Rodney");
    EXPECT_STREQ(r->date, "no date");
    // Asking for no runs still allocates the spare entries, so a recording can start in such a
    // replay.
    EXPECT_EQ(r->capacity, REPLAY_SPARE_RUNS);
    const std::string dir = scratch_folder("size") + "/";
    ASSERT_EQ(save_replay(dir.c_str(), "empty.qzr", r, 0, 0), 0);
    // With no runs the file is only its fixed part: 212 bytes of header and 100 sample slots of 20
    // bytes each, 212 + 2000 = 2212.
    EXPECT_EQ(fs::file_size(dir + "empty.qzr"), 2212u);
    REPLAY* back = load_replay((dir + "empty.qzr").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->num_entries, 0);
    // An empty replay is stored with a checksum of 0, and the loader must accept that.
    EXPECT_EQ(back->checksum, 0);
    EXPECT_STREQ(back->date, "no date");
    destroy_replay(back);
    destroy_replay(r);
    // A negative run count gives null instead of an allocation, and destroy_replay must take null,
    // because other tests pass it the result of a refused load.
    EXPECT_EQ(create_replay(-1), nullptr);
    destroy_replay(nullptr);
}

TEST(Replay, RecordingAndPlaybackAlignment)
{
    int pos = 0;
    REPLAY* r = record({0x10, 0, 0}, &pos);
    // (0,0), (16,0), (0,1), then the end marker.
    EXPECT_EQ(pos, 2);
    // The first tick's 0x10 differs from run 0, so it opens run 1. The two zero ticks share run 2,
    // whose repeat of 1 means one tick more than the first.
    const KEY_RUN expect[] = {{0, 0}, {16, 0}, {0, 1}, {128, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r->entries[i].keys, expect[i].keys) << i;
        EXPECT_EQ(r->entries[i].repeat, expect[i].repeat) << i;
    }
    // Bits outside the mask are not recorded; left+jump is.
    int mpos = 0;
    // 0x04, 0x20 and 0x40 are all masked away, so the first tick counts as keys 0 and only raises
    // the repeat of run 0 to 1. The second tick then opens run 1.
    REPLAY* m = record({0x04 | 0x20 | 0x40, 0x11}, &mpos);
    EXPECT_EQ(m->entries[0].repeat, 1);
    EXPECT_EQ(m->entries[1].keys, 0x11);
    destroy_replay(m);

    // Playback: tick 1 no run, tick 2 run 0, jump in tick 3.
    r->num_entries = pos + 2;
    // A value that no run holds, so the first expected 0x55 shows that the first playback tick
    // leaves the control byte untouched.
    uint8_t control = 0x55;
    int at = 0;
    std::vector<uint8_t> seen;
    for (int t = 0; t < 9; ++t) {
        replay_playback_tick(r, &at, &control);
        seen.push_back(control);
    }
    // Run 2 with repeat 1 supplies the two zeros after 0x10. The marker then shows up as 128 for
    // one tick, and once the runs are used up each further tick gives 0.
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x55, 0, 0x10, 0, 0, 128, 0, 0, 0}));
    EXPECT_TRUE(replay_runs_used_up(r, at));
    destroy_replay(r);
}

TEST(Replay, RunLengthsInPlayback)
{
    REPLAY* r = create_replay(2);
    r->entries[0] = {3, 0};
    r->entries[1] = {1, 5};
    // Starting at 1 skips the empty first tick seen when playback starts at 0: the first tick
    // already plays run 0.
    int at = 1;
    uint8_t c = 0;
    int ticks_of_3 = 0, ticks_of_1 = 0;
    for (int t = 0; t < 10; ++t) {
        replay_playback_tick(r, &at, &c);
        ticks_of_3 += c == 3;
        ticks_of_1 += c == 1;
    }
    EXPECT_EQ(ticks_of_3, 1);
    // A run lasts repeat + 1 ticks, so {3, 0} plays once and {1, 5} six times. That takes 7 of the
    // 10 ticks, and the control byte has to be back at 0 at the end.
    EXPECT_EQ(ticks_of_1, 6);
    EXPECT_EQ(c, 0);
    destroy_replay(r);
}

TEST(Replay, LongRecordingGrowsInsteadOfOverrunning)
{
    REPLAY* r = create_replay(REPLAY_RECORD_RUNS);
    int pos = 0;
    // Keys alternate 0, 1, 0, 1. Tick 0 matches run 0 and extends it, and every later tick opens a
    // run, so run k holds the keys of tick k and pos ends at 69999.
    for (int t = 0; t < 70000; ++t)
        ASSERT_TRUE(replay_record_tick(r, &pos, (t & 1) ? uint8_t{1} : 0, false));
    ASSERT_TRUE(replay_record_tick(r, &pos, 0, true));
    EXPECT_EQ(pos, 69999);
    // The highest index written is pos + 2, the zero run behind the marker, so at least pos + 3
    // entries must exist.
    EXPECT_GE(r->capacity, pos + 3);
    EXPECT_EQ(r->entries[pos + 1].keys, 128);
    const std::string dir = scratch_folder("long") + "/";
    ASSERT_EQ(save_replay(dir.c_str(), "long.qzr", r, pos + 2, 1), 0);
    REPLAY* back = load_replay((dir + "long.qzr").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->num_entries, pos + 2);
    EXPECT_EQ(back->entries[69999].keys, 1);
    EXPECT_EQ(back->entries[69998].keys, 0);
    destroy_replay(back);
    destroy_replay(r);
}

// The end marker and its closing run need two entries behind the last
// run. Dying right after every run count from 0 across several doublings
// of the array (it starts with the 4 spare entries only) puts them exactly
// at and around each capacity boundary; a write one entry too far is caught
// by the sanitizer build, a capacity one short by the checks here.
TEST(Replay, EndMarkerFitsAtEveryRunCount)
{
    const std::string dir = scratch_folder("growth") + "/";
    // With 4 spare entries, one run needs exactly 1 + 3 = 4 and just fits, while two runs need 5
    // and force the first growth.
    for (int runs = 0; runs <= 140; ++runs) {
        SCOPED_TRACE(runs);
        REPLAY* r = create_replay(0);
        ASSERT_NE(r, nullptr);
        int pos = 0;
        // Every tick changes the keys, so every tick opens a run.
        for (int t = 0; t < runs; ++t)
            ASSERT_TRUE(replay_record_tick(r, &pos, (t & 1) ? uint8_t{0x10} : uint8_t{0x01}, false));
        ASSERT_EQ(pos, runs);
        // Death is recorded on every tick after it, without moving on.
        for (int t = 0; t < 2; ++t)
            ASSERT_TRUE(replay_record_tick(r, &pos, 0x02, true));
        ASSERT_EQ(pos, runs);
        ASSERT_GE(r->capacity, pos + 3);
        EXPECT_EQ(r->entries[pos + 1].keys, REPLAY_END_MARKER);
        EXPECT_EQ(r->entries[pos + 2].keys, 0);
        EXPECT_EQ(r->entries[pos + 2].repeat, 0);

        // What the end of a game saves loads back run for run.
        ASSERT_EQ(save_replay(dir.c_str(), "g.qzr", r, pos + 2, 1), 0);
        REPLAY* back = load_replay((dir + "g.qzr").c_str());
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->num_entries, pos + 2);
        // Starts at 1 because run 0 is the initial empty run. Tick t opened run t + 1, so odd runs
        // hold 0x01 and even runs 0x10.
        for (int k = 1; k <= pos; ++k) {
            ASSERT_EQ(back->entries[k].keys, (k & 1) ? 0x01 : 0x10) << k;
            ASSERT_EQ(back->entries[k].repeat, 0) << k;
        }
        EXPECT_EQ(back->entries[pos + 1].keys, REPLAY_END_MARKER);
        destroy_replay(back);
        destroy_replay(r);
    }
}

// A save that fails anywhere on the way (as a full disk or a failing
// device makes it fail) is reported, and the replay saved before stays
// whole. Injected through the file layer, so it holds when run as root.
TEST(Replay, FailedSaveIsReportedAndKeepsTheOldFile)
{
    const std::string dir = scratch_folder("failed") + "/";
    REPLAY* r = sample_replay();
    ASSERT_EQ(save_replay(dir.c_str(), "keep.qzr", r, r->num_entries, 1), 0);
    const std::vector<uint8_t> before = read_bytes(dir + "keep.qzr");
    ASSERT_EQ(before.size(), REPLAY_FILE_HEAD + REPLAY_FILE_RUN * static_cast<size_t>(r->num_entries));
    // Makes the new content differ from the file on disk. Without this change an overwritten file
    // could look the same as one that was left alone.
    r->score = 99999;

    // The second number of a write fault is the file offset at which writing fails. 1000 lies in
    // the samples, which span 212 to 2211, and before.size() - 1 is the very last byte, so almost
    // everything has been written by then.
    const struct {
        const char* what;
        atomic_fault fault;
    } cases[] = {
        {"no temporary", {ATOMIC_FAULT_BEGIN, 0}},
        {"write of the header", {ATOMIC_FAULT_WRITE, 0}},
        {"write of the samples", {ATOMIC_FAULT_WRITE, 1000}},
        {"write of the last run", {ATOMIC_FAULT_WRITE, before.size() - 1}},
        {"flush to disk", {ATOMIC_FAULT_SYNC, 0}},
        {"close", {ATOMIC_FAULT_CLOSE, 0}},
        {"rename", {ATOMIC_FAULT_RENAME, 0}},
    };
    for (const auto& c : cases) {
        // The fault stays set until it is cleared, so it hits both saves: one over an existing
        // file and one to a new name.
        atomic_file_set_fault_for_test(&c.fault);
        const int saved = save_replay(dir.c_str(), "keep.qzr", r, r->num_entries, 1);
        const int fresh = save_replay(dir.c_str(), "fresh.qzr", r, r->num_entries, 1);
        atomic_file_set_fault_for_test(nullptr);
        EXPECT_EQ(saved, -1) << c.what;
        EXPECT_EQ(fresh, -1) << c.what;
        EXPECT_EQ(read_bytes(dir + "keep.qzr"), before) << c.what;
        // Neither a partial fresh.qzr nor a temporary file may remain after a failure.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename(), "keep.qzr") << c.what << ": left behind " << e.path();
    }
    // The same call must succeed once the fault is cleared, which shows that failed saves leave
    // nothing behind that blocks a later one.
    ASSERT_EQ(save_replay(dir.c_str(), "keep.qzr", r, r->num_entries, 1), 0) << "the fault is gone";
    REPLAY* back = load_replay((dir + "keep.qzr").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->score, 99999);
    destroy_replay(back);
    destroy_replay(r);
}

// The play loop keeps fewer, but the file has room for 100 timing samples
// and a replay that uses every one of them is valid.
TEST(Replay, AllHundredTimingSamplesLoad)
{
    const std::string dir = scratch_folder("samples") + "/";
    REPLAY* r = sample_replay();
    // The largest count the loader accepts; 101 is refused in RefusedFiles.
    r->num_samples = REPLAY_SAMPLES;
    r->clk[REPLAY_SAMPLES - 1] = 51.25f;
    r->flr[REPLAY_SAMPLES - 1] = 777.0f;
    ASSERT_EQ(save_replay(dir.c_str(), "full.qzr", r, r->num_entries, 1), 0);
    destroy_replay(r);
    REPLAY* back = load_replay((dir + "full.qzr").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->num_samples, REPLAY_SAMPLES);
    EXPECT_EQ(back->clk[REPLAY_SAMPLES - 1], 51.25f);
    EXPECT_EQ(back->flr[REPLAY_SAMPLES - 1], 777.0f);
    EXPECT_EQ(back->qpc[0], 49.5f);
    destroy_replay(back);
}

TEST(Replay, TamperDetection)
{
    const std::string dir = scratch_folder("tamper") + "/";
    REPLAY* r = sample_replay();
    ASSERT_EQ(save_replay(dir.c_str(), "t.qzr", r, r->num_entries, 1), 0);
    const std::vector<uint8_t> good = read_bytes(dir + "t.qzr");
    // Pins the layout that the offsets below are built on: 9 runs of 5 bytes behind the fixed
    // part, 2212 + 45 = 2257.
    ASSERT_EQ(good.size(), 2212u + 5u * static_cast<size_t>(r->num_entries));
    destroy_replay(r);

    // Samples start at 212 and take 20 bytes each: clk, qpc, tme, dns and flr at 0, 4, 8, 12 and
    // 16. A run is a 4-byte repeat followed by its key byte. Slots 5 and 99 lie beyond the two
    // samples in use and still count for the checksum. Changes to dns and flr load, so those two
    // values carry no protection and must not be relied on as proof of anything.
    struct {
        const char* what;
        size_t offset;
        uint8_t flip;
        bool loads;
    } cases[] = {
        {"checksum bit", 204, 0x01, false},  {"name", 12, 0x01, false},
        {"name after terminator", 40, 0x20, false}, {"date", 45, 0x02, false},
        {"score", 74, 0x01, false},          {"floor", 78, 0x80, false},
        {"combo", 82, 0x01, false},          {"no combo floor", 86, 0x01, false},
        {"lost combo", 90, 0x01, false},     {"ccc 5", 110, 0x01, false},
        {"js 5", 130, 0x04, false},          {"floor shrink", 134, 0x01, false},
        {"start speed", 142, 0x01, false},   {"speed increase", 146, 0x01, false},
        {"gravity", 150, 0x01, false},       {"rejump", 154, 0x01, false},
        {"seed", 161, 0x10, false},          {"comment", 170, 0x01, false},
        {"sample count", 208, 0x01, false},  {"clk last bit", 212, 0x01, false},
        {"qpc last slot", 212 + 99 * 20 + 4, 0x01, false},
        {"tme", 212 + 20 * 5 + 8 + 3, 0x01, false},
        {"run repeat", 2212 + 5 * 2, 0x01, false}, {"run keys", 2212 + 5 * 1 + 4, 0x02, false},
        {"dns", 212 + 12, 0xFF, true},       {"flr", 212 + 40 * 20 + 16 + 2, 0x55, true},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        // XOR with a nonzero value changes the byte whatever it held, so no case can pass by
        // writing the value already there.
        bytes[c.offset] ^= c.flip;
        write_bytes(dir + "x.qzr", bytes);
        REPLAY* back = load_replay((dir + "x.qzr").c_str());
        EXPECT_EQ(back != nullptr, c.loads) << c.what;
        destroy_replay(back);
    }
    // Bytes after the last run do not matter.
    std::vector<uint8_t> longer = good;
    // Seven bytes would be more than a whole extra run. The count in the header decides how many
    // runs are read, not the file's length.
    longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7});
    write_bytes(dir + "x.qzr", longer);
    REPLAY* back = load_replay((dir + "x.qzr").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->score, 1234);
    EXPECT_STREQ(back->comment, "a run");
    // Slot 3 lies beyond num_samples, which is 2, yet its value 50 + 3 comes back.
    EXPECT_EQ(back->clk[3], 53.0f);
    destroy_replay(back);
}

TEST(Replay, RefusedFiles)
{
    const std::string dir = scratch_folder("refused") + "/";
    REPLAY* r = sample_replay();
    // Settings outside their tables, with a valid checksum.
    struct {
        int32_t REPLAY::*field;
        int32_t value;
    } bad[] = {{&REPLAY::floor_size, 5},  {&REPLAY::floor_size, -1}, {&REPLAY::gravity, 3},
               {&REPLAY::start_speed, 6}, {&REPLAY::num_samples, 101}};
    // Each case starts from a new sample so that just one field is out of range. Saving succeeds
    // and computes the checksum over the bad value, so the refusal has to come from the loader's
    // range checks.
    for (const auto& b : bad) {
        REPLAY* copy = sample_replay();
        copy->*b.field = b.value;
        ASSERT_EQ(save_replay(dir.c_str(), "bad.qzr", copy, copy->num_entries, 1), 0);
        EXPECT_EQ(load_replay((dir + "bad.qzr").c_str()), nullptr) << b.value;
        destroy_replay(copy);
    }
    ASSERT_EQ(save_replay(dir.c_str(), "ok.qzr", r, r->num_entries, 1), 0);
    const std::vector<uint8_t> good = read_bytes(dir + "ok.qzr");
    // Cut short, a run missing, a count far beyond the file, a negative count.
    for (size_t size : {size_t{0}, size_t{6}, size_t{2211}, good.size() - 1}) {
        write_bytes(dir + "x.qzr", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(size)));
        EXPECT_EQ(load_replay((dir + "x.qzr").c_str()), nullptr) << size;
    }
    for (uint8_t top : {0x7Fu, 0xFFu}) {
        std::vector<uint8_t> forged = good;
        // Byte 9 is the top byte of the run count, which is 9 in this file. 0x7F turns it into
        // 2130706441 and 0xFF into -16777207; both have to be refused.
        forged[9] = top;
        write_bytes(dir + "x.qzr", forged);
        EXPECT_EQ(load_replay((dir + "x.qzr").c_str()), nullptr);
    }
    EXPECT_EQ(load_replay((dir + "missing.qzr").c_str()), nullptr);
    destroy_replay(r);
}

TEST(Replay, SaveKeepsStoredDate)
{
    const std::string dir = scratch_folder("date") + "/";
    REPLAY* r = sample_replay();
    std::strcpy(r->date, " 1 Jan 2001");
    ASSERT_EQ(save_replay(dir.c_str(), "d.qzr", r, r->num_entries, 0), 0);
    std::strcpy(r->date, " 2 Feb 2002");
    // With 0 as the last argument, the date already in the file wins over the one in the replay,
    // so the second save does not bring in 2 Feb.
    ASSERT_EQ(save_replay(dir.c_str(), "d.qzr", r, r->num_entries, 0), 0);
    REPLAY* back = load_replay((dir + "d.qzr").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->date, " 1 Jan 2001");
    destroy_replay(back);
    char date[32];
    // Months count from 0, so 2 is March, and a one-digit day is padded with a space.
    replay_format_date(date, 7, 2, 2025);
    EXPECT_STREQ(date, " 7 Mar 2025");
    destroy_replay(r);
}

TEST(Replay, HeaderPropertiesAndFileList)
{
    const std::string dir = scratch_folder("list") + "/";
    REPLAY* r = sample_replay();
    // Score, combo and floor each rank the three files differently or carry distinct values, so a
    // property read from the wrong field shows up.
    const int scores[] = {100, 900, 500};
    for (int i = 0; i < 3; ++i) {
        r->score = scores[i];
        r->combo = 10 - i;
        r->floor = 1000 + i;
        std::string name = "r";
        name += std::to_string(i);
        name += i == 2 ? ".QZR" : ".qzr";
        ASSERT_EQ(save_replay(dir.c_str(), name.c_str(), r, r->num_entries, 1), 0);
    }
    destroy_replay(r);
    const std::vector<uint8_t> bytes = read_bytes(dir + "r0.qzr");
    // Copies r0.qzr and replaces only its six header characters, so the variants differ from a
    // good file in nothing but the version text.
    auto variant = [&](const char* name, const char* head) {
        std::vector<uint8_t> b = bytes;
        std::memcpy(b.data(), head, 6);
        write_bytes(dir + name, b);
    };
    variant("old13.qzr", "QZR130");
    variant("old1.qzr", "QZR001");
    variant("newer.qzr", "QZR150");
    variant("foreign.qzr", "ABC140");
    write_bytes(dir + "notes.txt", {1, 2, 3});
    fs::create_directories(dir + "sub");

    EXPECT_EQ(get_replay_property((dir + "r1.qzr").c_str(), 2), 900);
    EXPECT_EQ(get_replay_property((dir + "r1.qzr").c_str(), 3), 9);
    EXPECT_EQ(get_replay_property((dir + "r1.qzr").c_str(), 4), 1001);
    EXPECT_EQ(get_replay_property((dir + "r1.qzr").c_str(), 7), 0);
    // An old version is reported as -(1000 + version): 130 gives -1130 and 1 gives -1001. A newer
    // version or a foreign header gives plain -1000, and a file that does not exist gives 0.
    EXPECT_EQ(get_replay_property((dir + "old13.qzr").c_str(), 2), -1130);
    EXPECT_EQ(get_replay_property((dir + "old1.qzr").c_str(), 2), -1001);
    EXPECT_EQ(get_replay_property((dir + "newer.qzr").c_str(), 2), -1000);
    EXPECT_EQ(get_replay_property((dir + "foreign.qzr").c_str(), 2), -1000);
    EXPECT_EQ(get_replay_property((dir + "none.qzr").c_str(), 2), 0);

    set_sort_method(2);
    update_file_list(dir.substr(0, dir.size() - 1).c_str());
    std::vector<std::string> names;
    for (int i = 0; i < num_qzr_files; ++i) {
        names.push_back(fs::path(qzr_file_list[i].path).filename().string());
        if (names.back() == "old13.qzr") {
            EXPECT_EQ(qzr_file_list[i].version_marker, 130);
        }
        if (names.back() == "old1.qzr") {
            EXPECT_EQ(qzr_file_list[i].version_marker, 1);
        }
    }
    // Folders first; then by score, largest first (the old versions' score
    // reads as their error value).
    ASSERT_GE(names.size(), 6u);
    EXPECT_TRUE(qzr_file_list[0].is_dir);
    // Gives a name's row, or names.size() when it is not listed, which is how the last three
    // checks below prove absence.
    const auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("sub"), at("r1.qzr"));
    EXPECT_LT(at("r1.qzr"), at("r2.QZR"));
    EXPECT_LT(at("r2.QZR"), at("r0.qzr"));
    EXPECT_EQ(at("newer.qzr"), static_cast<long>(names.size()));
    EXPECT_EQ(at("foreign.qzr"), static_cast<long>(names.size()));
    EXPECT_EQ(at("notes.txt"), static_cast<long>(names.size()));
    // The sort method persists after the call, so method 1 is set again for whatever test runs
    // next in this process.
    set_sort_method(1);
    free_file_list();
}

TEST(Replay, FileListKeepsItsFirstRows)
{
    const std::string dir = scratch_folder("many") + "/";
    // Folders take up rows too, so empty ones are enough to overfill the list by ten. Only the row
    // count is checked, not which folders were kept.
    for (int i = 0; i < QZR_MAX_FILES + 10; ++i)
        fs::create_directories(dir + "d" + std::to_string(i));
    update_file_list(dir.substr(0, dir.size() - 1).c_str());
    EXPECT_EQ(num_qzr_files, QZR_MAX_FILES);
    free_file_list();
    EXPECT_EQ(num_qzr_files, 0);
}

}  // namespace
