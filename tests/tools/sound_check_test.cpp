// The sound check: every sound of the generated set (the 22 objects of
// sfx15.dat and every character's sound files), decoded as the game decodes
// it and measured as a player's ear would judge it:
// - peak: no sample at or over -1 dBFS;
// - DC: no offset (it wastes headroom and thumps when a sound starts/stops);
// - length: a sound is heard over the length it has, no silent tail beyond
//   the last fade (a drum, bell or crash cut to a click leaves one);
// - loudness: effects and voices within a 6 LU band around their median,
//   music a few LU under them;
// - loops: the last frame joins the first without a click;
// - the hurry-up voice over the speed-up alarm it plays with;
// - every line of the set spoken (not a sung stand-in).
// The meter (tools/datagen/loudness.h) is checked first against tones of
// known loudness. Running this program prints every object's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"
#include "sound/a4_sound.h"
#include "sound/logg_port.h"
#include "tools/datagen/data_set.h"
#include "tools/datagen/loudness.h"
#include "tools/datagen/voice.h"

namespace fs = std::filesystem;

namespace {

struct sound {
    std::string name;
    audio a;
    bool music = false;  // a looped track: sfx15 2 and 3, a character's [bgmusic]
};

bool decode(const void* data, size_t size, audio* out)
{
    SAMPLE* s = logg_load_memory(data, size);
    if (!s) return false;
    const int ch = s->stereo ? 2 : 1;
    *out = audio_frames(s->freq, ch, static_cast<int>(s->len));
    const auto* d = static_cast<const uint16_t*>(s->data);  // unsigned 16-bit, as the game holds it
    for (size_t i = 0; i < out->s.size(); ++i) out->s[i] = (static_cast<int>(d[i]) - 32768) / 32768.0f;
    destroy_sample(s);
    return true;
}

const char* const sfx15_names[22] = {
    "milestone", "combo 5",       "game music", "menu music",      "fanfare", "combo 6", "combo 7", "oh no",
    "combo 0",   "combo 2",       "hurry up",   "menu select",     "menu move", "speed-up", "crash", "combo 8",
    "landing",   "combo 3",       "combo 1",    "bye",             "combo 9", "combo 4",
};

// The whole set, decoded once. Empty when the build did not generate it.
const std::vector<sound>& the_set(std::string* why)
{
    static std::vector<sound> set;
    static std::string error;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const fs::path root(SKYHOP_BINARY_DIR);
        const std::string pw = data_password();
        packfile_password(pw.c_str());
        DATAFILE* d = load_datafile((root / "data/sfx15.dat").string().c_str());
        packfile_password(nullptr);
        if (!d) {
            error = "cannot load data/sfx15.dat";
        } else {
            for (int i = 0; i < 22 && d[i].type != -1; ++i) {
                sound s{"sfx15 " + std::to_string(i) + " " + sfx15_names[i], {}, i == 2 || i == 3};
                if (!decode(d[i].dat, static_cast<size_t>(d[i].size), &s.a)) error = "cannot decode " + s.name;
                set.push_back(std::move(s));
            }
            unload_datafile(d);
        }
        for (const char* who : {"rodney_the_homeboy", "mia_the_climber"}) {
            const fs::path dir = root / "characters" / who;
            std::ifstream desc(dir / (std::string(who) + ".txt"));
            std::string key, file;
            while (desc >> key >> file) {
                if (key == "[frames]") continue;
                std::ifstream f(dir / file, std::ios::binary);
                std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
                sound s{std::string(who) + "/" + file + " " + key, {}, key == "[bgmusic]"};
                if (!decode(bytes.data(), bytes.size(), &s.a)) error = "cannot decode " + s.name;
                set.push_back(std::move(s));
            }
        }
        if (set.size() < 22 + 7 + 7) error = "only " + std::to_string(set.size()) + " sounds in the set";
    }
    *why = error;
    return set;
}

class SoundCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        set = &the_set(&why);
        ASSERT_TRUE(why.empty()) << why;
    }
    const sound& find(const std::string& prefix) const
    {
        for (const sound& s : *set)
            if (s.name.rfind(prefix, 0) == 0) return s;
        ADD_FAILURE() << "no sound " << prefix;
        return set->front();
    }
    const std::vector<sound>* set = nullptr;
};

double seconds(const audio& a)
{
    return static_cast<double>(a.frames()) / a.rate;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Plain RMS level (dBFS) of consecutive 10 ms windows, the loudest channel.
std::vector<double> rms_windows(const audio& a)
{
    std::vector<double> out;
    const int w = a.rate / 100;
    for (int at = 0; at + w <= a.frames(); at += w) {
        double worst = 0;
        for (int c = 0; c < a.channels; ++c) {
            double sum = 0;
            for (int i = at; i < at + w; ++i) {
                double x = a.s[static_cast<size_t>(i) * a.channels + c];
                sum += x * x;
            }
            worst = std::max(worst, sum / w);
        }
        out.push_back(worst > 0 ? 10.0 * std::log10(worst) : -200.0);
    }
    return out;
}

// With SKYHOP_SOUND_DUMP=DIR, the decoded set is also written there as WAV
// files (for listening, or for spectrograms with an outside tool).
void write_wav(const fs::path& p, const audio& a)
{
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { f.put(char(v)).put(char(v >> 8)); };
    const uint32_t bytes = static_cast<uint32_t>(a.s.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(a.channels));
    u32(static_cast<uint32_t>(a.rate));
    u32(static_cast<uint32_t>(a.rate * a.channels * 2));
    u16(static_cast<uint16_t>(a.channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float x : a.s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767))));
}

TEST_F(SoundCheck, DumpsTheDecodedSetWhenAsked)
{
    const char* dir = std::getenv("SKYHOP_SOUND_DUMP");
    if (!dir || !*dir) GTEST_SKIP() << "set SKYHOP_SOUND_DUMP=DIR to write the decoded set as WAV files";
    fs::create_directories(dir);
    for (const sound& s : *set) {
        std::string n = s.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        write_wav(fs::path(dir) / (n + ".wav"), s.a);
    }
}

// ---- the meter itself ------------------------------------------------------

audio tone(int rate, int channels, double hz, double amp, double secs, int only_channel = -1)
{
    audio a = audio_frames(rate, channels, static_cast<int>(secs * rate));
    for (int i = 0; i < a.frames(); ++i)
        for (int c = 0; c < channels; ++c)
            if (only_channel < 0 || c == only_channel)
                a.s[static_cast<size_t>(i) * channels + c] = static_cast<float>(amp * std::sin(2 * M_PI * hz * i / rate));
    return a;
}

TEST(LoudnessMeter, ReadsTheReferenceTones)
{
    // BS.1770: a 997 Hz sine at 0 dBFS in one channel of two reads -3.01 LUFS.
    for (int rate : {44100, 48000, 44000})
        EXPECT_NEAR(integrated_loudness(view_of(tone(rate, 2, 997, 1.0, 2.0, 0))), -3.01, 0.05) << rate;
    // Mono counts as dual mono: the same tone in a mono sound reads 3 LU louder.
    EXPECT_NEAR(integrated_loudness(view_of(tone(44100, 1, 997, 1.0, 2.0))), 0.0, 0.05);
    // -20 dBFS reads 20 LU less; silence after a sound is gated away (only
    // the blocks that straddle the end count, partly filled).
    audio quiet = tone(44100, 1, 997, 0.1, 2.0);
    EXPECT_NEAR(integrated_loudness(view_of(quiet)), -20.0, 0.05);
    audio tail = quiet, long_tail = quiet;
    tail.s.resize(quiet.s.size() * 2, 0.0f);
    long_tail.s.resize(quiet.s.size() * 6, 0.0f);
    EXPECT_NEAR(integrated_loudness(view_of(tail)), integrated_loudness(view_of(long_tail)), 0.01);
    // A sound shorter than a block is one block of its own length.
    EXPECT_NEAR(integrated_loudness(view_of(tone(44100, 1, 997, 0.1, 0.1))), -20.0, 0.1);
    EXPECT_EQ(integrated_loudness(view_of(audio_frames(44100, 2, 44100))), silence_lufs);
    // K-weighting: low bass counts less than the midrange, presence more.
    EXPECT_LT(integrated_loudness(view_of(tone(44100, 1, 40, 1.0, 1.0))), -3.0);
    EXPECT_GT(integrated_loudness(view_of(tone(44100, 1, 4000, 1.0, 1.0))), 2.0);
}

// ---- the set ---------------------------------------------------------------

TEST_F(SoundCheck, EveryPeakIsUnderMinusOneDbfs)
{
    for (const sound& s : *set) EXPECT_LT(db(sample_peak(view_of(s.a))), -1.0) << s.name;
}

TEST_F(SoundCheck, NoSoundCarriesDc)
{
    // 0.003 of full scale is -50 dBFS: far under any sound's level.
    for (const sound& s : *set) EXPECT_LT(dc_offset(view_of(s.a)), 0.003) << s.name;
}

TEST_F(SoundCheck, EverySoundIsHeardOverItsWholeLength)
{
    // The last 10 ms window within 45 dB of the loudest must come within the
    // final fade (30 ms) plus a tenth of the length of the end: a note that
    // stops short of its envelope leaves a silent tail.
    for (const sound& s : *set) {
        std::vector<double> w = rms_windows(s.a);
        ASSERT_FALSE(w.empty()) << s.name;
        const double top = *std::max_element(w.begin(), w.end());
        int last = static_cast<int>(w.size()) - 1;
        while (last > 0 && w[last] < top - 45.0) --last;
        const double heard_to = (last + 1) * 0.01, len = seconds(s.a);
        EXPECT_GE(heard_to, len - (0.03 + 0.1 * len))
            << s.name << ": heard for " << heard_to << " s of " << len << " s";
    }
}

TEST_F(SoundCheck, EffectsAndVoicesShareOneBandAndTheMusicSitsUnder)
{
    std::vector<double> effects;
    std::map<std::string, double> lufs;
    for (const sound& s : *set) {
        lufs[s.name] = integrated_loudness(view_of(s.a));
        if (!s.music) effects.push_back(lufs[s.name]);
    }
    const double mid = median(effects);
    std::printf("%-46s %6s %7s %8s %8s %8s\n", "sound", "len s", "LUFS", "re med", "peak dB", "DC");
    for (const sound& s : *set)
        std::printf("%-46s %6.2f %7.1f %+8.1f %8.2f %8.5f\n", s.name.c_str(), seconds(s.a), lufs[s.name],
                    lufs[s.name] - mid, db(sample_peak(view_of(s.a))), dc_offset(view_of(s.a)));
    std::printf("median of the effects and voices: %.1f LUFS\n", mid);
    for (const sound& s : *set) {
        const double re = lufs[s.name] - mid;
        if (s.music) {
            EXPECT_LE(re, -3.0) << s.name << " would cover the effects";
            EXPECT_GE(re, -8.0) << s.name << " is lost under the effects";
        } else {
            EXPECT_LE(std::fabs(re), 3.0) << s.name << " is " << re << " LU off the median";
        }
    }
}

TEST_F(SoundCheck, LoopsJoinWithoutAClick)
{
    int loops = 0;
    for (const sound& s : *set) {
        if (!s.music) continue;
        ++loops;
        const audio& a = s.a;
        const int n = a.frames();
        ASSERT_GT(n, a.rate) << s.name;
        for (int c = 0; c < a.channels; ++c) {
            // The step from the last frame to the first against the steps
            // inside the loop: no bigger than all but the largest 0.1 %.
            std::vector<double> steps;
            for (int i = 0; i + 1 < n; ++i)
                steps.push_back(std::fabs(a.s[static_cast<size_t>(i + 1) * a.channels + c] -
                                          a.s[static_cast<size_t>(i) * a.channels + c]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const double p999 = steps[steps.size() * 999 / 1000];
            const double seam = std::fabs(a.s[c] - a.s[static_cast<size_t>(n - 1) * a.channels + c]);
            EXPECT_LE(seam, p999) << s.name << " channel " << c;
        }
        // No gap or jump in level across the join: the 50 ms on each side
        // within 10 LU of each other.
        std::vector<double> w = window_loudness(view_of(a), 0.05);
        EXPECT_LT(std::fabs(w.front() - w.back()), 10.0) << s.name;
    }
    EXPECT_EQ(loops, 3);
}

TEST_F(SoundCheck, HurryUpVoiceIsHeardOverTheSpeedUpAlarm)
{
    // Both start at the same moment at the same volume. While the voice
    // speaks (its 50 ms windows within 15 LU of its loudest), it must stand
    // 8 LU over the alarm in total.
    const sound& voice = find("sfx15 10 ");
    const sound& alarm = find("sfx15 13 ");
    std::vector<double> v = window_loudness(view_of(voice.a), 0.05), a = window_loudness(view_of(alarm.a), 0.05);
    const double top = *std::max_element(v.begin(), v.end());
    double pv = 0, pa = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] < top - 15.0) continue;
        pv += std::pow(10.0, v[i] / 10.0);
        pa += i < a.size() ? std::pow(10.0, a[i] / 10.0) : 0.0;
    }
    ASSERT_GT(pv, 0);
    const double margin = 10.0 * std::log10(pv / std::max(pa, 1e-12));
    std::printf("hurry-up voice over the alarm while it speaks: %.1f LU\n", margin);
    EXPECT_GE(margin, 8.0);
}

TEST_F(SoundCheck, SoundsPlayedAllTheTimeAreShort)
{
    for (const sound& s : *set) {
        if (s.name.find("[edge]") != std::string::npos || s.name.rfind("sfx15 11 ", 0) == 0 ||
            s.name.rfind("sfx15 12 ", 0) == 0 || s.name.rfind("sfx15 16 ", 0) == 0) {
            EXPECT_LT(seconds(s.a), 0.3) << s.name;
        }
    }
}

TEST(VoiceLines, EveryLineOfTheSetIsSpoken)
{
    if (!voice_available()) GTEST_SKIP() << "espeak-ng is not installed: the generator says so and sings the lines";
    take_stand_ins();
    for (const std::string& line : data_set_voice_lines()) {
        audio a = speak(line, 1.0f, 3);
        EXPECT_GT(seconds(a), 0.2) << line;
        EXPECT_TRUE(take_stand_ins().empty()) << "\"" << line << "\" fell back to the stand-in";
    }
}

}  // namespace
