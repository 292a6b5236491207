// Sample profiles for the profile tests: a record with every field set, a
// control record unlike the defaults, and the file image of a record.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/records/profile.h"

// A control record unlike the defaults.
inline control_t odd_keys()
{
    control_t c{};
    c.use_joy = 1;
    c.key_left = 1;
    c.key_right = 2;
    c.key_up = 3;
    c.key_down = 4;
    c.key_jump = 5;
    c.key_enter = 6;
    c.key_pause = 7;
    return c;
}

inline bool same(const control_t& a, const control_t& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A record with a different value in every field and every text filled.
inline PROFILE* full_record(const char* name)
{
    PROFILE* p = new_profile_record(name, "2024-01-02");
    int32_t* ints[] = {&p->games_played, &p->custom_games_played, &p->games_quit,     &p->time_played,
                       &p->floors_jumped, &p->total_score,        &p->combos_jumped,  &p->total_combo_floors,
                       &p->best_floor,    &p->best_combo,         &p->best_score,     &p->best_no_combo_floor,
                       &p->best_lost_combo, &p->total_jumps,      &p->eyecandy,       &p->rejump,
                       &p->start_floor,   &p->music_volume,       &p->sound_volume};
    int32_t v = 11;
    for (int32_t* f : ints)
        *f = v++;
    for (int i = 0; i < 5; ++i) {
        p->cc_games[i] = 100 + i;
        p->cc_total[i] = 200 + i;
        p->best_cc[i] = 300 + i;
        p->best_js[i] = 400 + i;
    }
    for (int i = 0; i < 10; ++i)
        p->combo_counts[i] = 500 + i;
    for (int i = 0; i < 15; ++i)
        port_best_replay_name(p->best_replay[i], name, "_best_%d.qzr", i);
    std::strcpy(p->character, "mia_the_climber");
    p->checksum = static_cast<int32_t>(calc_profile_checksum(p));
    return p;
}

// The file image of a record, with its checksum set.
inline std::vector<uint8_t> image_of(PROFILE* p, const control_t& c)
{
    p->checksum = static_cast<int32_t>(calc_profile_checksum(p));
    return profile_to_bytes(p, &c);
}

