// Best fit of colours in the current palette, remembered per palette.
//
// Reduction to 8 bits searches all 256 palette entries for the nearest
// colour. Converting a picture repeats that search for every pixel, so the
// results are remembered for each 6-bit colour together with a copy of the
// palette they were found in. Any change of the palette, through the
// palette functions or by writing a4_current_palette directly, is noticed
// by comparing the palette with that copy; the remembered results are then
// forgotten. A remembered result is therefore always the one a fresh search
// gives.
#pragma once

#include "a4/a4_bitmap.h"

// The full search: the entry of pal nearest to (r, g, b), 6-bit components.
// Index 0 is only chosen for the magenta (63, 0, 63) that stands for it.
int a4_bestfit_search(const RGB* pal, int r, int g, int b);

// Makes the remembered results those of the current palette.
void a4_bestfit_sync();

// The best fit of (r, g, b) in the palette of the last a4_bestfit_sync,
// for loops that convert many pixels while the palette cannot change.
int a4_bestfit_synced(int r, int g, int b);
