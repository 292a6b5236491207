// The statistics of a profile as text: the pages the profile viewer shows
// and the statistics file written next to the profile on every save.
#pragma once

#include <cstdint>
#include <string>

struct PROFILE;

// Names of the ten combo rewards and of the five jump-sequence lengths, as
// the pages print them.
extern const char* const comboNames[10];
extern const char* const jcLabels[5];

// "none", or days, hours, minutes and seconds from the largest unit
// present; a unit word takes "s" from 2 on.
std::string profile_time_text(int32_t seconds);

// Creation date, time played, games played and quit; `pad` goes between
// each label and its value.
std::string profile_data_page_general(const PROFILE* p, const char* pad);
// Scores, floors, combos and jump sequences.
std::string profile_data_page_basic(const PROFILE* p);
// Clock challenges and combo rewards.
std::string profile_data_page_advanced(const PROFILE* p);
// Total jumps.
std::string profile_data_page_extra(const PROFILE* p);

// The whole "<name>_stats.txt".
std::string profile_stats_text(const PROFILE* p);
