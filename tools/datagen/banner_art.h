// Big lettering: the results headers, the hurry-up banner, the combo
// rewards, the title logo, the instructions screen and the loader logo.
#pragma once

#include "tools/datagen/art_util.h"

bitmap_ptr make_results_header(bool qualified);  // 55 game over, 62 new high score
bitmap_ptr make_hurry_up();                      // 67
bitmap_ptr make_reward(int level);               // 90-99
bitmap_ptr make_title_logo();                    // 125
bitmap_ptr make_instructions();                  // 70
bitmap_ptr make_loader_logo();                   // loading.dat 1
