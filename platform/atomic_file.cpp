/*
 * Replaces a file by filling a temporary beside it and renaming that over the target. One
 * heap-allocated handle carries the descriptor, the byte count and a lasting failure flag from
 * begin through the writes to commit or abort. Commit and abort both free the handle, so exactly
 * one of them must end a successful begin. A target that exists but is not a regular file is
 * opened and written directly instead, with no temporary and no rename. The whole-file save and
 * the SDL stream are thin layers over these same calls.
 */
#include "platform/atomic_file.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct atomic_file {
    std::string path;
    std::string temp;
    int fd = -1;
    size_t written = 0;
    // Once set it stays set: further writes are refused and commit reports failure instead of
    // renaming.
    bool failed = false;
    bool direct = false;  // the target is a device or pipe: written in place
};

namespace {

atomic_fault g_fault;
bool g_fault_set = false;

bool fault_at(atomic_fault_point point) { return g_fault_set && g_fault.point == point; }

void remove_temp(atomic_file* f)
{
    if (f->fd >= 0) close(f->fd);
    f->fd = -1;
    // A direct target has no temporary, and the device or pipe itself must not be unlinked.
    if (!f->direct) unlink(f->temp.c_str());
}

// Makes the rename itself durable. Best effort: some file systems refuse
// to sync a folder, which does not endanger the data already synced.
void sync_folder(const std::string& path)
{
    std::string dir = path;
    // "saves/a.dat" gives "saves", "/a.dat" gives "/" and a bare "a.dat" gives ".".
    size_t slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash));
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

atomic_file* atomic_file_begin(const char* path)
{
    if (!path || !*path || fault_at(ATOMIC_FAULT_BEGIN)) return nullptr;
    auto* f = new (std::nothrow) atomic_file;
    if (!f) return nullptr;
    f->path = path;
    struct stat st {};
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        // Devices, pipes and the like cannot be replaced by a rename (and
        // must not be): they are written where they are.
        f->direct = true;
        f->fd = open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (f->fd < 0) {
            delete f;
            return nullptr;
        }
        return f;
    }
    f->temp = f->path + ".tmp-XXXXXX";
    // mkostemp replaces the X's in place, so temp then holds the real name that commit and abort
    // need. Sharing the target's folder keeps the rename within one file system.
    f->fd = mkostemp(f->temp.data(), O_CLOEXEC);
    if (f->fd < 0) {
        delete f;
        return nullptr;
    }
    // The new file keeps the old one's permissions; a new file gets the
    // usual ones instead of the temporary's owner-only mode.
    mode_t mode = (stat(path, &st) == 0) ? (st.st_mode & 07777) : 0644;
    fchmod(f->fd, mode);
    return f;
}

bool atomic_file_write(atomic_file* f, const void* data, size_t size)
{
    if (!f || f->failed) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        size_t chunk = size;
        if (fault_at(ATOMIC_FAULT_WRITE)) {
            // With after_bytes 10 and 8 bytes already written, room is 2: a 5-byte write puts 2
            // bytes in, then the next round finds no room and fails with ENOSPC.
            const size_t room = g_fault.after_bytes > f->written ? g_fault.after_bytes - f->written : 0;
            if (room == 0) {
                errno = ENOSPC;
                f->failed = true;
                return false;
            }
            chunk = chunk < room ? chunk : room;
        }
        ssize_t n = write(f->fd, p, chunk);
        if (n < 0 && errno == EINTR) continue;
        // A short write just goes round again with the rest; a return of 0 counts as failure, or
        // the loop might never end.
        if (n <= 0) {
            f->failed = true;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
        f->written += static_cast<size_t>(n);
    }
    return true;
}

bool atomic_file_commit(atomic_file* f)
{
    if (!f) return false;
    if (f->direct) {
        bool ok = !f->failed;
        if (close(f->fd) != 0) ok = false;
        delete f;
        return ok;
    }
    // The data must reach the disk before the rename, or a crash could leave the old name pointing
    // at incomplete content.
    bool ok = !f->failed && fsync(f->fd) == 0 && !fault_at(ATOMIC_FAULT_SYNC);
    int fd = f->fd;
    f->fd = -1;
    // The descriptor is closed even after an earlier failure, and a failing close also prevents
    // the rename.
    if (close(fd) != 0 || fault_at(ATOMIC_FAULT_CLOSE)) ok = false;
    if (ok && (fault_at(ATOMIC_FAULT_RENAME) || rename(f->temp.c_str(), f->path.c_str()) != 0)) ok = false;
    if (ok)
        sync_folder(f->path);
    else
        unlink(f->temp.c_str());
    delete f;
    return ok;
}

void atomic_file_abort(atomic_file* f)
{
    if (!f) return;
    remove_temp(f);
    delete f;
}

void atomic_file_set_fault_for_test(const atomic_fault* fault)
{
    g_fault_set = fault != nullptr;
    if (fault)
        g_fault = *fault;
}

bool atomic_file_save(const char* path, const void* data, size_t size)
{
    atomic_file* f = atomic_file_begin(path);
    if (!f) return false;
    // Size 0 skips the write and commits an empty file, so data may be null then.
    if (size > 0 && !atomic_file_write(f, data, size)) {
        atomic_file_abort(f);
        return false;
    }
    return atomic_file_commit(f);
}

namespace {

Sint64 io_size(void*)
{
    return -1;
}

Sint64 io_seek(void*, Sint64, SDL_IOWhence)
{
    SDL_SetError("atomic file streams cannot seek");
    return -1;
}

size_t io_read(void*, void*, size_t, SDL_IOStatus* status)
{
    *status = SDL_IO_STATUS_WRITEONLY;
    return 0;
}

// Reports all or nothing: after a partial write it still returns 0, and the failed handle can no
// longer be committed.
size_t io_write(void* ctx, const void* data, size_t size, SDL_IOStatus* status)
{
    if (!atomic_file_write(static_cast<atomic_file*>(ctx), data, size)) {
        *status = SDL_IO_STATUS_ERROR;
        SDL_SetError("write failed: %s", std::strerror(errno));
        return 0;
    }
    return size;
}

// Commit frees the handle whatever the result, so the stream's context is gone after this call.
bool io_close(void* ctx)
{
    return atomic_file_commit(static_cast<atomic_file*>(ctx));
}

}  // namespace

SDL_IOStream* atomic_file_open_io(const char* path)
{
    atomic_file* f = atomic_file_begin(path);
    if (!f) return nullptr;
    SDL_IOStreamInterface iface;
    SDL_INIT_INTERFACE(&iface);
    iface.size = io_size;
    iface.seek = io_seek;
    iface.read = io_read;
    iface.write = io_write;
    iface.close = io_close;
    SDL_IOStream* io = SDL_OpenIO(&iface, f);
    // Without a stream nobody else would end the handle, so it is aborted here; otherwise closing
    // the stream does it.
    if (!io) atomic_file_abort(f);
    return io;
}
