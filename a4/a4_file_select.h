// Letting the player choose a folder.
#pragma once

// Shows the platform's folder chooser at path; on a choice, path receives
// the folder followed by '/' (within size bytes) and the result is 1. A
// cancel, an error or a headless run gives 0. message, filter and the size
// hints are not used.
int file_select_ex(const char* message, char* path, const char* ext, int size, int w, int h);
