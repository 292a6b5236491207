// Releasing what a character's load made.
#pragma once

struct CUSTOM_DATA;

// The fifteen frames and the datafile (whichever kind of character): a
// load that fails half-way leaves nothing behind with it.
void custom_release_frames(CUSTOM_DATA* c);

// Whether the record holds anything loaded (frames, datafile, sounds).
bool custom_holds_data(const CUSTOM_DATA* c);
