// Front-end tests with profiles: the game's controls stored in profiles,
// the guest as the current profile, and key scripts built from presses.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_list.h"
#include "game/records/profile_sync.h"

namespace frontend_test {

struct press {
    int ms;    // from the start of the script
    int code;  // key code
};

// Each key held for 40 ms.
inline std::string script_of(const std::vector<press>& presses)
{
    struct event {
        int ms;
        int code;
        bool down;
    };
    std::vector<event> events;
    for (const press& p : presses) {
        events.push_back({p.ms, p.code, true});
        events.push_back({p.ms + 40, p.code, false});
    }
    std::stable_sort(events.begin(), events.end(), [](const event& a, const event& b) { return a.ms < b.ms; });
    std::string s;
    for (const event& e : events) {
        if (!s.empty())
            s += ',';
        s += std::to_string(e.ms);
        s += e.down ? '+' : '-';
        s += std::to_string(e.code);
    }
    return s;
}

// `count` presses of `code` from `ms` on, `gap` ms apart; returns the time
// after the last.
inline int repeat_press(std::vector<press>& out, int ms, int code, int count, int gap = 100)
{
    for (int i = 0; i < count; ++i, ms += gap)
        out.push_back({ms, code});
    return ms;
}

class ProfileScreenTest : public FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        profile_use_controls(&ctrl, init_control);
        reset_options(&options);
        ASSERT_TRUE(make_hisc_tables());
        profile = create_profile("guest", 1);
        ASSERT_NE(profile, nullptr);
        rebuild_profile_list(nullptr);
    }
    void TearDown() override
    {
        destroy_profile(profile);
        profile = nullptr;
        profile_hooks = {};
        profile_use_controls(nullptr, nullptr);
        destroy_hisc_tables();
        FrontendTest::TearDown();
    }

    std::filesystem::path profile_dir(const std::string& name) const
    {
        return std::filesystem::path(user_dir) / "profiles" / name;
    }
    std::filesystem::path profile_file(const std::string& name) const
    {
        return profile_dir(name) / (name + ".qzp");
    }
    // A saved profile with its own keys and volumes; the game's controls
    // are put back afterwards.
    static void make(const char* name, int left_key = KEY_LEFT, int music = 200)
    {
        const control_t keep = ctrl;
        PROFILE* p = create_profile(name, 0);
        ASSERT_NE(p, nullptr) << name;
        ctrl.key_left = left_key;
        p->music_volume = music;
        ASSERT_EQ(save_profile(p), 0);
        destroy_profile(p);
        ctrl = keep;
    }
    // The row of `name` in the list.
    static int row_of(const char* name)
    {
        rebuild_profile_list(nullptr);
        for (int i = 0; i < numProfiles; ++i)
            if (std::strcmp(profiles[i], name) == 0)
                return i;
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
    static std::vector<std::string> listed()
    {
        rebuild_profile_list(nullptr);
        std::vector<std::string> out(profiles + 1, profiles + numProfiles);
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace frontend_test
