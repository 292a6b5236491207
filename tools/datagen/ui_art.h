// Menu and screen furniture: buttons, panels, paper, the clock, the combo
// meter, badges, markers, lamps and the small decorations of the screens.
#pragma once

#include "tools/datagen/art_util.h"

// The clock hand is S x S and the face (56 + S) x (36 + S), so the dial's
// centre is where the game rotates the hand about.
inline constexpr int CLOCK_HAND = 40;

bitmap_ptr make_scroll_hint(bool up);           // 6, 9
bitmap_ptr make_button(bool yes, bool lit);     // 7, 8, 10, 11
bitmap_ptr make_clock_face();                   // 12
bitmap_ptr make_clock_hand();                   // 13
bitmap_ptr make_combo_box();                    // 14
bitmap_ptr make_combo_bar();                    // 15
bitmap_ptr make_combo_frame();                  // 16
bitmap_ptr make_parchment(int part);            // 64 bottom, 65 middle, 66 top (part 0, 1, 2)
bitmap_ptr make_place_mark();                   // 68
bitmap_ptr make_best_mark();                    // 69
bitmap_ptr make_menu_panel();                   // 71
bitmap_ptr make_menu_marker();                  // 72
bitmap_ptr make_profile_decoration();           // 73
bitmap_ptr make_rank_badge(int rank);           // 74-85: 0 none, 1 F ... 6 A, 7-11 one to five stars
bitmap_ptr make_paper();                        // 86
bitmap_ptr make_after_game_panel();             // 87
bitmap_ptr make_message_panel();                // 88
bitmap_ptr make_browser_decoration();           // 89
bitmap_ptr make_sort_legend();                  // 112
bitmap_ptr make_sort_marker(int which);         // 113 combo, 114 floor, 115 name, 116 score (0..3)
bitmap_ptr make_particle(int frame);            // 117-124
bitmap_ptr make_replay_box();                   // 127
bitmap_ptr make_lamp(int which);                // 128 left, 129 right, 130 jump
bitmap_ptr make_placeholder();                  // 56, 57, 63
