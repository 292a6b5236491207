// The tips the results screen's ticker shows a named profile.
#pragma once

inline constexpr int HINT_COUNT = 45;
extern const char* const hints[HINT_COUNT];
