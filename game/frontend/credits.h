// The credits shown when leaving the game and the instructions screen.
#pragma once

void show_credits();
void show_instructions();
