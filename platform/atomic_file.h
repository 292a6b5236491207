// Atomic replacement of a file that holds the player's data: the new
// content goes to a temporary file in the same folder, every write and the
// close are checked, the data are flushed to disk, and only then is the
// temporary renamed over the old file. On any failure the old file stays as
// it was and the caller is told.
#pragma once

#include <cstddef>

struct SDL_IOStream;
struct atomic_file;

// Starts a replacement of path; null when no temporary can be created.
atomic_file* atomic_file_begin(const char* path);
// Appends bytes; false (and the replacement is doomed) when a write fails.
bool atomic_file_write(atomic_file* f, const void* data, size_t size);
// Finishes: flush, close, rename. Frees f. False when anything failed, in
// which case the temporary is removed and the old file is untouched.
bool atomic_file_commit(atomic_file* f);
// Gives up: removes the temporary, leaves the old file. Frees f.
void atomic_file_abort(atomic_file* f);

// Whole-file convenience: begin, write, commit.
bool atomic_file_save(const char* path, const void* data, size_t size);

// The same as an SDL stream for code that writes through SDL's I/O: closing
// the stream commits (SDL_CloseIO returns false when the commit failed).
SDL_IOStream* atomic_file_open_io(const char* path);

// Tests: a save that fails at a chosen point, as a full disk, a failing
// device or a crash would make it fail. Injected here rather than through
// file permissions, which do not stop root. Every later save fails the same
// way until the fault is cleared (null).
enum atomic_fault_point {
    ATOMIC_FAULT_BEGIN,   // no temporary can be created
    ATOMIC_FAULT_WRITE,   // writes fail once `after_bytes` bytes are in
    ATOMIC_FAULT_SYNC,    // flushing to disk fails
    ATOMIC_FAULT_CLOSE,   // closing the temporary fails
    ATOMIC_FAULT_RENAME,  // the rename over the old file fails
};
struct atomic_fault {
    atomic_fault_point point;
    size_t after_bytes;
};
void atomic_file_set_fault_for_test(const atomic_fault* fault);
