// The depth-converting copy used by datafile and image loading and by the
// text renderer.
#pragma once

struct BITMAP;

// Copies the top-left min(w) x min(h) area of src into dst, converting
// colours between the depths. 8-bit sources go through the current
// palette. With the keep-transparency bit (0x4000000) in flags, the source's
// mask colour becomes the destination's, and a colour that merely converts
// to the destination's mask colour is replaced by a near colour.
void a4_convert_blit(BITMAP* src, BITMAP* dst, int flags);

// The colour that stands in for converted colours equal to the mask.
int a4_convert_replacement_color(int depth);
