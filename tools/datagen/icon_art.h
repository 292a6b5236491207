// The desktop icon: Rodney leaping in front of the tower's floors on a
// rounded sky tile, in the sizes desktops ask for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

// The icon at size x size pixels as RGBA rows (alpha 0 outside the tile).
std::vector<uint8_t> make_icon_rgba(int size);

// Writes hicolor/<N>x<N>/apps/skyhopper.png below `dir` for every size of
// ICON_SIZES (the freedesktop icon theme layout). False on any failure.
bool write_icons(const std::string& dir, bool verbose);
