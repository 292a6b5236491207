// Voices: sharing out the physical voices, stealing by score, the digital
// volume, adjusting and stopping, and running without any voices.
#include <vector>

#include "tests/sound/sound_test_util.h"

namespace {

using VoiceTest = SoundTest;

// One of the eight voices that fill the physical voices before the ninth sample starts.
struct playing_voice {
    int priority;
    int loop;
    int start;  // 1/70 s
};

// The state at the moment the ninth sample starts and the voice it should push out. Times count in
// the same 1/70 s units as the voices' starts, so a voice's age is now - start.
struct steal_case {
    const char* name;
    std::vector<playing_voice> voices;  // eight, started in this order
    int now;
    int new_priority;
    int stolen;  // index among `voices`, -1: none
};

// Each case fills all eight physical voices at chosen times, starts a ninth sample and checks
// which voice lost its channel. Age, looping and priority all weigh in the choice.
TEST_F(VoiceTest, NinthSampleStealsTheVoiceWithTheHighestScore)
{
    // Equal voices started 10 units apart: at time 100 their ages run from 100 down to 30, so
    // voice 0 is the oldest. With loop0 set, voice 0 is spared and voice 1, aged 90, goes instead.
    auto same = [](int loop0) {
        std::vector<playing_voice> v;
        for (int i = 0; i < 8; ++i)
            v.push_back({128, i == 0 ? loop0 : 0, i * 10});
        return v;
    };
    std::vector<playing_voice> low_prio = same(0);
    low_prio[3].priority = 50;
    std::vector<playing_voice> simultaneous(8, playing_voice{128, 0, 0});
    // The other six voices start at 40000, the moment of the steal, so their age is 0 and only the
    // first two compete. Without the cap voice 0 would win by 7000 units; with it the ages tie and
    // priority 127 against 128 decides.
    std::vector<playing_voice> capped(8, playing_voice{128, 0, 40000});
    capped[0].start = 0;      // 40000 old, counts as 32768
    capped[1] = {127, 0, 7000};  // 33000 old, also 32768, lower priority
    const steal_case cases[] = {
        {"oldest goes", same(0), 100, 128, 0},
        {"a looping voice is spared", same(1), 100, 128, 1},
        {"lower priority goes first", low_prio, 100, 128, 3},
        {"ties take the first", simultaneous, 5, 128, 0},
        {"age counts up to 32768", capped, 40000, 128, 1},
        {"nothing to take from higher priorities", same(0), 100, 40, -1},
    };
    for (const steal_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an empty sound system. The fixture has already set one up, but SetUp
        // removes it before installing again.
        SetUp();
        std::vector<int> handles;
        for (const playing_voice& pv : c.voices) {
            // Only the clock moves here. Nothing is mixed, so the 1000-frame samples cannot end,
            // even when the clock jumps by 40000 units.
            sound_test_now_ns = uint64_t(pv.start) * 14285714u;
            SAMPLE* s = constant16(44100, 1000, 0xC000);
            s->priority = pv.priority;
            handles.push_back(play_sample(s, 255, 128, 1000, pv.loop));
            // All eight must hold a physical voice, or the ninth would find a free one and nothing
            // would be stolen.
            ASSERT_GE(a4_snd.virt[handles.back()].phys, 0);
        }
        sound_test_now_ns = uint64_t(c.now) * 14285714u;
        SAMPLE* ninth = constant16(44100, 1000, 0xC000);
        ninth->priority = c.new_priority;
        const int v = play_sample(ninth, 255, 128, 1000, 0);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, A4_VIRTUAL_VOICES);

        for (size_t i = 0; i < handles.size(); ++i) {
            const a4_virt_voice& old = a4_snd.virt[handles[i]];
            if (int(i) == c.stolen) {
                EXPECT_EQ(old.phys, -1) << "voice " << i;
                EXPECT_NE(old.sample, nullptr) << "a robbed voice keeps its sample";
                EXPECT_EQ(voice_get_position(handles[i]), -1);
            } else {
                EXPECT_GE(old.phys, 0) << "voice " << i;
            }
        }
        // A sample that wins no channel still gets a valid handle; it just has no position.
        if (c.stolen < 0) {
            EXPECT_EQ(a4_snd.virt[v].phys, -1);
            EXPECT_EQ(voice_get_position(v), -1);
        } else {
            EXPECT_EQ(voice_get_position(v), 0);
        }
        // TearDown destroys the samples but leaves their pointers in the list. Without the clear,
        // the next TearDown would destroy them a second time.
        TearDown();
        samples_.clear();
    }
}

TEST_F(VoiceTest, FinishedVoicesAreReclaimedBeforeAnyIsStolen)
{
    std::vector<int> handles;
    for (int i = 0; i < 8; ++i)
        handles.push_back(play_sample(constant16(44100, 10, 0xC000), 255, 128, 1000, 0));
    // The samples are 10 frames long at the mixing rate, so ten output frames use them up.
    mix(10);  // all eight have ended
    SAMPLE* next = constant16(44100, 10, 0xC000);
    const int v = play_sample(next, 255, 128, 1000, 0);
    ASSERT_GE(v, 0);
    EXPECT_GE(a4_snd.virt[v].phys, 0);
    // The first finished voice gave up its channel and its handle; the
    // others keep their samples until they are needed.
    EXPECT_EQ(v, handles[0]);
    for (size_t i = 1; i < handles.size(); ++i)
        EXPECT_NE(a4_snd.virt[handles[i]].sample, nullptr) << i;
}

TEST_F(VoiceTest, DigitalVolumeScalesAndRestoresVoices)
{
    SAMPLE* s = constant16(44100, 100000, 0xFFFF);
    const int v = play_sample(s, 255, 128, 1000, 1);
    const float loud = mix(1)[0];

    set_volume(128, -1);
    // The physical volume carries 12 fraction bits, hence the shift.
    EXPECT_EQ(a4_snd.phys[a4_snd.virt[v].phys].vol >> 12, 128);
    // At pan 128 the sides weigh 127 and 128. The expected values equal p + (p >> 7) for p =
    // volume * side: left 128 * 127 = 16256, plus 127 is 16383; right 16384 plus 128 is 16512.
    EXPECT_EQ(channel_of(v).lvol, 16383);
    EXPECT_EQ(channel_of(v).rvol, 16512);
    const float quiet = mix(1)[0];
    EXPECT_NEAR(quiet, loud * 128 / 255, 0.001);

    SAMPLE* later = constant16(44100, 100000, 0xFFFF);
    // A voice started after the change must take on the lowered volume too.
    const int w = play_sample(later, 255, 128, 1000, 1);
    EXPECT_EQ(a4_snd.phys[a4_snd.virt[w].phys].vol >> 12, 128);

    set_volume(-1, -1);  // ignored
    EXPECT_EQ(a4_snd.phys[a4_snd.virt[v].phys].vol >> 12, 128);

    set_volume(255, -1);
    EXPECT_EQ(a4_snd.phys[a4_snd.virt[v].phys].vol >> 12, 255);
    EXPECT_EQ(a4_snd.phys[a4_snd.virt[w].phys].vol >> 12, 255);
    EXPECT_EQ(channel_of(v).lvol, 32638);
    // The loud value was measured with the first voice alone, so the second must be gone before
    // comparing.
    stop_sample(later);
    EXPECT_EQ(mix(1)[0], loud);
}

TEST_F(VoiceTest, AdjustChangesTheFirstVoiceAndKeepsItsPosition)
{
    SAMPLE* s = constant16(22050, 1000, 0xC000);
    const int first = play_sample(s, 255, 128, 1000, 0);
    const int second = play_sample(s, 255, 128, 1000, 0);
    mix(20);
    // A 22050 Hz sample moves half a frame per output frame at 44100 Hz, so 20 frames out are 10
    // in.
    ASSERT_EQ(voice_get_position(first), 10);
    adjust_sample(s, 100, 0, 2000, 1);
    EXPECT_EQ(voice_get_position(first), 10);
    // A step of 256 is one source frame per output frame: doubling the speed takes 128 to 256. Pan
    // 0 leaves nothing on the right.
    EXPECT_EQ(channel_of(first).step, 256);
    EXPECT_EQ(channel_of(first).rvol, 0);
    EXPECT_EQ(a4_snd.phys[a4_snd.virt[first].phys].playmode, 1);
    EXPECT_EQ(channel_of(second).step, 128);
    EXPECT_EQ(channel_of(second).rvol, 32895);
}

TEST_F(VoiceTest, StopAndDestroyFreeEveryVoiceOfTheSample)
{
    // Made directly, not by a fixture helper, because this test destroys it itself and TearDown
    // must not do so again. Its zero words are full-scale negative, so a voice of it left playing
    // would show in the mix.
    SAMPLE* a = create_sample(16, 0, 44100, 1000);
    SAMPLE* b = constant16(44100, 1000, 0xC000);
    const int va1 = play_sample(a, 255, 128, 1000, 1);
    const int va2 = play_sample(a, 255, 128, 1000, 1);
    const int vb = play_sample(b, 255, 128, 1000, 1);
    mix(5);
    destroy_sample(a);  // under ASan a later read of its data would fail
    EXPECT_EQ(a4_snd.virt[va1].sample, nullptr);
    EXPECT_EQ(a4_snd.virt[va2].sample, nullptr);
    EXPECT_EQ(voice_get_position(va1), -1);
    // 0xC000 lies 16384 above silence; 16384 * 32638 / 65536 is 8159.5, cut to 8159, and 8159 /
    // 32768 is this value.
    EXPECT_EQ(mix(4)[0], 0.248992919921875f);  // b alone

    stop_sample(b);
    EXPECT_EQ(a4_snd.virt[vb].sample, nullptr);
    EXPECT_EQ(mix(1)[0], 0.0f);
    destroy_sample(nullptr);
}

TEST_F(VoiceTest, VoiceStopSilencesWithoutFreeing)
{
    SAMPLE* s = constant16(44100, 1000, 0xC000);
    const int v = play_sample(s, 255, 128, 1000, 1);
    voice_stop(v);
    voice_stop(-1);
    voice_stop(256);
    EXPECT_EQ(voice_get_position(v), -1);
    EXPECT_EQ(a4_snd.virt[v].sample, s);
    EXPECT_EQ(mix(1)[0], 0.0f);
}

TEST_F(VoiceTest, PositionOfBadHandlesIsMinusOne)
{
    // Nothing has been played, so even a handle within range, such as 0, has no position.
    for (int h : {-1, 256, 1000, 0, 255})
        EXPECT_EQ(voice_get_position(h), -1) << h;
    EXPECT_EQ(play_sample(nullptr, 255, 128, 1000, 0), -1);
}

TEST_F(VoiceTest, WithoutVoicesEverythingWorksSilently)
{
    // Needed first, since installing over an existing installation changes nothing.
    remove_sound();
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    SAMPLE* s = constant16(44100, 1000, 0xFFFF);
    const int v = play_sample(s, 255, 128, 1000, 0);
    EXPECT_GE(v, 0);
    EXPECT_EQ(a4_snd.virt[v].phys, -1);
    EXPECT_EQ(voice_get_position(v), -1);
    adjust_sample(s, 10, 10, 10, 1);
    set_volume(100, 0);
    for (float x : mix(100))
        EXPECT_EQ(x, 0.0f);
    stop_sample(s);
}

TEST_F(VoiceTest, InstallingTwiceKeepsTheFirstInstallation)
{
    SAMPLE* s = constant16(44100, 1000, 0xC000);
    const int v = play_sample(s, 255, 128, 1000, 1);
    EXPECT_EQ(install_sound(DIGI_NONE, MIDI_NONE, nullptr), 0);
    EXPECT_EQ(a4_snd.phys_count, A4_PHYS_VOICES);
    EXPECT_EQ(voice_get_position(v), 0);
    // Removing the system lets go of the sample without destroying it; the fixture still does that
    // afterwards.
    remove_sound();
    EXPECT_EQ(a4_snd.virt[v].sample, nullptr);
}

TEST_F(VoiceTest, ConfigureTakesOnlySaneValues)
{
    a4_sound_configure(48000, 0.25f);
    EXPECT_EQ(a4_snd.device_rate, 48000);
    EXPECT_EQ(a4_snd.master_gain, 0.25f);
    // Rate and gain are judged apart: a rate outside 8000 to 192000 leaves the old one in place,
    // while the gain is clamped to 0 to 1, here from 2.0 to 1.0.
    a4_sound_configure(7999, 2.0f);
    EXPECT_EQ(a4_snd.device_rate, 48000);
    EXPECT_EQ(a4_snd.master_gain, 1.0f);
    a4_sound_configure(192001, -1.0f);
    EXPECT_EQ(a4_snd.device_rate, 48000);
    EXPECT_EQ(a4_snd.master_gain, 0.0f);
    a4_sound_configure(192000, 0.5f);
    EXPECT_EQ(a4_snd.device_rate, 192000);
}

TEST(MidiTest, EntryPointsDoNothing)
{
    EXPECT_EQ(load_midi("song.mid"), nullptr);
    EXPECT_EQ(play_midi(nullptr, 1), 0);
    // A non-null address with no MIDI object behind it, so play_midi must refuse it without
    // reading through it.
    MIDI* fake = reinterpret_cast<MIDI*>(&fake);
    EXPECT_EQ(play_midi(fake, 0), -1);
    destroy_midi(nullptr);
    stop_midi();
}

}  // namespace
