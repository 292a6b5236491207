// The game snapshot taken around each drawn game frame, for the modern
// renderer: what it needs of the play state, copied after the frame was
// drawn, and the frame's recorded drawing replaced by one underlay.
#pragma once

// Right before draw_frame: the values the drawing is about to change.
void port_snapshot_pre();
// Right after draw_frame: capture, store and mark the back buffer.
void port_snapshot_post();
