// Packfile streams: opening, buffering, reading and writing, seeking and
// closing. Chunks and '#' names live in a4_packfile_chunk.cpp.
#include "a4/a4_packfile.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "a4/a4_errno.h"
#include "a4/a4_file_posix.h"
#include "a4/a4_lzss.h"
#include "platform/atomic_file.h"
#include "platform/plat_sdl.h"

// Implements a byte stream that moves data through one fixed buffer per PACKFILE. A packed stream
// is two of them: the outer one runs LZSS, and its parent does the platform I/O and the password
// XOR. Reads go from pack_getc to take_buffered or refill, which pulls from the parent or the SDL
// stream; writes gather in the buffer until flush_buffer pushes them down. The password is taken
// from the_password at open, and failures are reported through *allegro_errno and the stream's
// flags. A written stream must end with pack_fclose, since only that call pushes out the last
// partial buffer.
int a4_packfile_type = 0;

namespace {

constexpr int PATH_MAX_BYTES = 2048;

struct open_mode {
    bool write = false, pack = false, unpacked_magic = false;
};

open_mode parse_mode(const char* mode)
{
    open_mode m;
    for (const char* c = mode; *c; ++c) {
        switch (*c) {
        case 'w':
        case 'W':
            m.write = true;
            break;
        case 'p':
        case 'P':
            m.pack = true;
            break;
        // Letters act from left to right: "wp!" writes plain bytes behind a magic, while in "w!p"
        // the later 'p' turns packing back on and build_stream then ignores unpacked_magic.
        case '!':
            m.unpacked_magic = true;
            m.pack = false;
            break;
        default:
            break;  // 'r', 'b' and anything else
        }
    }
    return m;
}

// New-style encryption runs over the raw bytes of a file.
bool raw_encrypted(const PACKFILE* f)
{
    // The io test keeps the XOR in the bottom stream, so packed data is encrypted after packing
    // and decrypted before unpacking.
    return f->io && f->passpos && !(f->flags & A4_PF_OLD_CRYPT);
}

// XOR with the repeating password, so the same call encrypts and decrypts. The position carries
// over between calls, so bytes must pass through once and in file order. With password "ab", bytes
// 0, 1 and 2 meet 'a', 'b' and 'a'. The password must not be empty, or the wrap at its terminator
// would not work.
void crypt_bytes(PACKFILE* f, unsigned char* p, int n)
{
    for (int i = 0; i < n; i++) {
        p[i] ^= static_cast<unsigned char>(*f->passpos++);
        if (!*f->passpos) f->passpos = f->passdata;
    }
}

// An empty password leaves passdata and passpos null, which is how the other code knows there is
// no encryption. On failure only *ok changes; freeing the stream is left to the caller.
void set_password_copy(PACKFILE* f, bool* ok)
{
    if (!the_password[0]) return;
    f->passdata = a4_pack_copy_password(the_password);
    if (!f->passdata) {
        *ok = false;
        return;
    }
    f->passpos = f->passdata;
}

// The decoder's byte sources: the parent stream, with flag bytes decrypted
// in old-style streams.
int src_get(void* ctx)
{
    return pack_getc(static_cast<PACKFILE*>(ctx)->parent);
}

int src_get_flag(void* ctx)
{
    auto* f = static_cast<PACKFILE*>(ctx);
    int c = pack_getc(f->parent);
    // An end or error (-1) passes through unchanged and uses up no password byte.
    if (c >= 0 && (f->flags & A4_PF_OLD_CRYPT) && f->passpos) {
        c ^= static_cast<unsigned char>(*f->passpos++);
        if (!*f->passpos) f->passpos = f->passdata;
    }
    return c;
}

bool sink_put(void* ctx, const unsigned char* bytes, int n)
{
    return pack_fwrite(bytes, n, static_cast<PACKFILE*>(ctx)) == n;
}

// No input remains below this stream. A packed stream's todo stays
// positive while its decoder still owes the rest of a match copy (see
// refill), so the count alone decides.
bool end_of_input(const PACKFILE* f)
{
    return f->todo <= 0;
}

int take_buffered(PACKFILE* f)
{
    f->buf_size--;
    if (f->buf_size > 0) return *f->buf_pos++;
    if (f->buf_size == 0) {
        // EOF is raised while the last byte is being handed out, not on the next read, so
        // pack_feof is already true after a final successful read.
        if (end_of_input(f)) f->flags |= A4_PF_EOF;
        return *f->buf_pos++;
    }
    f->buf_size = 0;
    return -1;
}

int refill(PACKFILE* f)
{
    f->buf_size = 0;
    if (f->flags & A4_PF_EOF) return -1;
    if (end_of_input(f)) {
        f->flags |= A4_PF_EOF;
        return -1;
    }
    int amount = f->todo < A4_PACK_BUF_SIZE ? f->todo : A4_PACK_BUF_SIZE;
    int got = 0;
    if (f->parent) {
        if (f->flags & A4_PF_PACK) {
            a4_lzss_source src{f, src_get, src_get_flag};
            got = a4_lzss_read(f->unpack_data, src, f->buf, amount);
        } else {
            while (got < amount) {
                int c = pack_getc(f->parent);
                if (c < 0) break;
                f->buf[got++] = static_cast<unsigned char>(c);
            }
        }
        // The parent's end ends this stream too, except that a decoder
        // stopped inside a match copy still owes the rest of that copy.
        if ((f->parent->flags & A4_PF_EOF) &&
            !((f->flags & A4_PF_PACK) && a4_lzss_pending(f->unpack_data)))
            f->todo = 0;
        // An error below is copied upwards, so the caller only has to check the stream it holds.
        if (f->parent->flags & A4_PF_ERROR) {
            *allegro_errno = EFAULT;
            f->flags |= A4_PF_ERROR;
            return -1;
        }
    } else {
        size_t n = SDL_ReadIO(f->io, f->buf, static_cast<size_t>(amount));
        if (n != static_cast<size_t>(amount)) {
            *allegro_errno = EFAULT;
            f->flags |= A4_PF_ERROR;
            return -1;
        }
        got = amount;
        if (raw_encrypted(f)) crypt_bytes(f, f->buf, got);
    }
    if (f->todo != 0) f->todo -= got;
    f->buf_pos = f->buf;
    f->buf_size = got;
    if (got == 0) {
        if (end_of_input(f)) f->flags |= A4_PF_EOF;
        return -1;
    }
    return take_buffered(f);
}

int flush_buffer(PACKFILE* f, bool last)
{
    int n = f->buf_size;
    if (f->flags & A4_PF_PACK) {
        a4_lzss_sink sink{f->parent, sink_put};
        if (!a4_lzss_write(f->pack_data, sink, f->buf, n, last)) {
            *allegro_errno = EFAULT;
            f->flags |= A4_PF_ERROR;
            return -1;
        }
    } else if (n > 0) {
        // This encrypts the buffer in place and moves the password on, so the block cannot be sent
        // again; that is why a failed write drops it by zeroing buf_size.
        if (raw_encrypted(f)) crypt_bytes(f, f->buf, n);
        if (SDL_WriteIO(f->io, f->buf, static_cast<size_t>(n)) != static_cast<size_t>(n)) {
            *allegro_errno = EFAULT;
            f->flags |= A4_PF_ERROR;
            f->buf_size = 0;
            return -1;
        }
    }
    f->todo += n;
    f->buf_size = 0;
    f->buf_pos = f->buf;
    return 0;
}

// Makes the bottom stream that talks to io. On failure it returns null and leaves io open, because
// build_stream closes it.
PACKFILE* raw_stream(SDL_IOStream* io, bool write, const char* filename)
{
    PACKFILE* f = a4_pack_new();
    if (!f) return nullptr;
    bool ok = true;
    f->io = io;
    if (write) {
        f->flags = A4_PF_WRITE;
        f->todo = 0;
    } else {
        Sint64 size = SDL_GetIOSize(io);
        if (size < 0 || size > INT_MAX) {
            // Sizes beyond an int cannot be counted by todo.
            f->io = nullptr;
            a4_pack_free(f);
            *allegro_errno = EIO;
            return nullptr;
        }
        f->todo = static_cast<int>(size);
        if (filename) {
            // The password copier serves here as a plain string duplicate.
            f->filename = a4_pack_copy_password(filename);
            if (!f->filename) ok = false;
        }
    }
    set_password_copy(f, &ok);
    if (!ok) {
        f->io = nullptr;
        a4_pack_free(f);
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    return f;
}

// Builds a stream on an open platform stream; closes it on failure.
PACKFILE* build_stream(SDL_IOStream* io, const char* mode, const char* filename)
{
    open_mode m = parse_mode(mode);
    // The test for an empty password is needed: a4_password_mask would return 42 for it in the new
    // style, and unprotected files must carry the bare magic.
    uint32_t mask = the_password[0] ? a4_password_mask(the_password, true) : 0;

    PACKFILE* raw = raw_stream(io, m.write, filename);
    if (!raw) {
        SDL_CloseIO(io);
        return nullptr;
    }
    if (m.write) {
        if (!m.pack) {
            if (m.unpacked_magic) pack_mputl(static_cast<int32_t>(A4_UNPACK_MAGIC ^ mask), raw);
            return raw;
        }
        PACKFILE* f = a4_pack_new();
        if (f) f->pack_data = new (std::nothrow) a4_lzss_pack;
        if (!f || !f->pack_data) {
            a4_pack_free(f);
            // Closing raw also closes io. The error value is set afterwards because pack_fclose
            // can store one of its own.
            pack_fclose(raw);
            *allegro_errno = ENOMEM;
            return nullptr;
        }
        f->flags = A4_PF_WRITE | A4_PF_PACK;
        f->parent = raw;
        pack_mputl(static_cast<int32_t>(A4_PACK_MAGIC ^ mask), raw);
        // Counts the four magic bytes just sent to raw.
        f->todo = 4;
        return f;
    }
    // Without 'p' no magic is looked for; if the file has one, the caller reads it as data.
    if (!m.pack) return raw;

    PACKFILE* f = a4_pack_new();
    if (f) f->unpack_data = new (std::nothrow) a4_lzss_unpack;
    if (!f || !f->unpack_data) {
        a4_pack_free(f);
        pack_fclose(raw);
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    f->flags = A4_PF_PACK;
    f->parent = raw;
    // raw has already XORed these four bytes with the password's first four, and a4_password_mask
    // folds in the same four, so they cancel. With password "a", an old-style packed file starts
    // with 0x736C6840; it is read as 0x120D0921, which equals A4_PACK_MAGIC ^ 0x61616100.
    auto magic = static_cast<uint32_t>(pack_mgetl(raw));
    if (the_password[0]) {
        uint32_t old_mask = a4_password_mask(the_password, false);
        if (magic == (A4_PACK_MAGIC ^ old_mask) || magic == (A4_UNPACK_MAGIC ^ old_mask)) {
            // Old-style encryption: the raw bytes are not encrypted, only
            // the flag bytes of the packed data. Read the file again from
            // just after its magic, without decryption.
            bool ok = true;
            set_password_copy(f, &ok);
            Sint64 size = SDL_GetIOSize(raw->io);
            if (!ok || SDL_SeekIO(raw->io, 4, SDL_IO_SEEK_SET) != 4 || size < 4) {
                a4_pack_free(f);
                pack_fclose(raw);
                *allegro_errno = ok ? ENOENT : ENOMEM;
                return nullptr;
            }
            f->flags |= A4_PF_OLD_CRYPT;
            // The flag makes raw_encrypted false for raw, so its bytes now arrive untouched. EOF
            // must be cleared because reading the magic may have used up a four-byte file.
            raw->flags = (raw->flags | A4_PF_OLD_CRYPT) & ~A4_PF_EOF;
            raw->buf_size = 0;
            raw->buf_pos = raw->buf;
            raw->todo = static_cast<int>(size - 4);
            // Rewritten to the new-style value so that the two tests below serve both styles.
            magic = (magic == (A4_PACK_MAGIC ^ old_mask)) ? (A4_PACK_MAGIC ^ mask) : (A4_UNPACK_MAGIC ^ mask);
        }
    }
    if (magic == (A4_PACK_MAGIC ^ mask)) {
        f->todo = 0x7FFFFFFF;
        return f;
    }
    if (magic == (A4_UNPACK_MAGIC ^ mask)) {
        // The rest is plain: the caller reads the raw stream itself.
        f->parent = nullptr;
        if (f->flags & A4_PF_OLD_CRYPT) raw->flags |= A4_PF_OLD_CRYPT;
        a4_pack_free(f);
        return raw;
    }
    a4_pack_free(f);
    pack_fclose(raw);
    *allegro_errno = EDOM;
    return nullptr;
}

}  // namespace

// Every field starts as zero or null, so a4_pack_free can be called on a half-built stream.
PACKFILE* a4_pack_new()
{
    auto* f = new (std::nothrow) PACKFILE{};
    if (f) f->buf_pos = f->buf;
    return f;
}

// Releases only the stream's own memory. It neither closes io nor touches the parent; pack_fclose
// does that first.
void a4_pack_free(PACKFILE* f)
{
    if (!f) return;
    delete f->pack_data;
    delete f->unpack_data;
    delete[] f->passdata;
    delete[] f->filename;
    delete f;
}

PACKFILE* pack_fopen(const char* name, const char* mode)
{
    if (!name || !mode) return nullptr;
    // Cleared first, so it stays 0 unless find_object opens an object during this call.
    a4_packfile_type = 0;
    open_mode m = parse_mode(mode);

    if (std::strchr(name, '#')) {
        // Datafile objects are read-only; a write must never fall through
        // and create a file whose name holds the '#'.
        if (m.write) {
            *allegro_errno = EROFS;
            return nullptr;
        }
        PACKFILE* f = a4_pack_fopen_special_file(name, mode);
        // If no object was found, the full name is tried as an ordinary file, so an existing file
        // with '#' in its name can still be read.
        if (f) return f;
    }

    char path[PATH_MAX_BYTES];
    SDL_IOStream* io = nullptr;
    if (m.write) {
        if (!plat_resolve_write(name, path, sizeof path)) {
            *allegro_errno = ENAMETOOLONG;
            return nullptr;
        }
        // Written files replace the old file only once they are complete.
        io = atomic_file_open_io(path);
        if (!io) {
            *allegro_errno = EACCES;
            return nullptr;
        }
        return build_stream(io, mode, nullptr);
    }
    if (!a4_resolve_read(name, path, sizeof path)) {
        *allegro_errno = ENAMETOOLONG;
        return nullptr;
    }
    io = SDL_IOFromFile(path, "rb");
    if (!io) {
        *allegro_errno = ENOENT;
        return nullptr;
    }
    return build_stream(io, mode, path);
}

PACKFILE* a4_pack_fopen_memory_mode(const void* data, size_t size, const char* mode)
{
    if (!mode || parse_mode(mode).write || (!data && size)) return nullptr;
    // A null pointer is accepted only with size 0, and is then replaced by a valid address.
    SDL_IOStream* io = SDL_IOFromConstMem(size ? data : "", size);
    if (!io) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    return build_stream(io, mode, nullptr);
}

PACKFILE* a4_pack_fopen_memory(const void* data, size_t size)
{
    return a4_pack_fopen_memory_mode(data, size, "r");
}

// Flushes this stream before closing its parent, because the packer's last output lands in the
// parent's buffer and the recursive call writes that out. The whole chain is closed, so closing a
// chunk this way also closes its datafile; a4_pack_fclose_chunk keeps the parent open instead.
int pack_fclose(PACKFILE* f)
{
    if (!f) return 0;
    int result = 0;
    if (f->flags & A4_PF_WRITE) {
        // A failed final flush must not pass for a saved file.
        if (flush_buffer(f, true) != 0) result = -1;
        if (f->flags & A4_PF_ERROR) result = -1;
    }
    if (f->parent) {
        if (pack_fclose(f->parent) != 0) result = -1;
    } else if (f->io) {
        if (!SDL_CloseIO(f->io)) {
            *allegro_errno = EIO;
            result = -1;
        }
    }
    if (result != 0 && (f->flags & A4_PF_ERROR)) *allegro_errno = EFAULT;
    a4_pack_free(f);
    return result;
}

int pack_getc(PACKFILE* f)
{
    if (!f || (f->flags & A4_PF_WRITE)) return -1;
    // The last buffered byte is left to take_buffered, which has to decide about EOF.
    if (f->buf_size > 1) {
        f->buf_size--;
        return *f->buf_pos++;
    }
    if (f->buf_size == 1) return take_buffered(f);
    return refill(f);
}

int pack_putc(int c, PACKFILE* f)
{
    if (!f || !(f->flags & A4_PF_WRITE)) return -1;
    // A full buffer is flushed only when another byte arrives, so success means the byte was
    // buffered, not that it reached the file.
    if (f->buf_size >= A4_PACK_BUF_SIZE && flush_buffer(f, false) != 0) return -1;
    f->buf[f->buf_size++] = static_cast<unsigned char>(c);
    return c & 0xFF;
}

// An empty stream does not report its end until a first read has failed.
int pack_feof(const PACKFILE* f)
{
    return f ? (f->flags & A4_PF_EOF) : 0;
}

int pack_ferror(const PACKFILE* f)
{
    return f ? (f->flags & A4_PF_ERROR) : 0;
}

// Returns how many bytes were read, fewer than n at the end or on an error; pack_ferror tells the
// two apart. Reading 5000 bytes from a full buffer copies 4095, takes two through pack_getc (the
// second refills) and copies the last 903.
int pack_fread(void* p, int n, PACKFILE* f)
{
    if (!f || !p || n <= 0) return 0;
    auto* out = static_cast<unsigned char*>(p);
    int done = 0;
    while (done < n) {
        // Bulk-copy all but the buffer's last byte; that one goes through
        // pack_getc, which decides whether the end has been reached.
        if (f->buf_size > 1) {
            int take = n - done;
            if (take > f->buf_size - 1) take = f->buf_size - 1;
            std::memcpy(out + done, f->buf_pos, static_cast<size_t>(take));
            f->buf_pos += take;
            f->buf_size -= take;
            done += take;
            continue;
        }
        int c = pack_getc(f);
        if (c < 0) break;
        out[done++] = static_cast<unsigned char>(c);
    }
    return done;
}

int pack_fwrite(const void* p, int n, PACKFILE* f)
{
    if (!f || !p || n <= 0 || !(f->flags & A4_PF_WRITE)) return 0;
    const auto* in = static_cast<const unsigned char*>(p);
    int done = 0;
    while (done < n) {
        // Flushing a full buffer first guarantees room for at least one byte, so each pass makes
        // progress.
        if (f->buf_size >= A4_PACK_BUF_SIZE && flush_buffer(f, false) != 0) break;
        int take = n - done;
        if (take > A4_PACK_BUF_SIZE - f->buf_size) take = A4_PACK_BUF_SIZE - f->buf_size;
        std::memcpy(f->buf + f->buf_size, in + done, static_cast<size_t>(take));
        f->buf_size += take;
        done += take;
    }
    return done;
}

int pack_fseek(PACKFILE* f, int offset)
{
    if (!f || (f->flags & A4_PF_WRITE)) return -1;
    *allegro_errno = 0;
    if (offset <= 0) return 0;
    if (f->buf_size > 0) {
        int n = offset < f->buf_size ? offset : f->buf_size;
        f->buf_size -= n;
        f->buf_pos += n;
        offset -= n;
        if (f->buf_size == 0 && end_of_input(f)) f->flags |= A4_PF_EOF;
    }
    // Bytes can be jumped over only if nothing depends on them. The decoder needs its whole input
    // and the password position must advance with each byte, so those streams read and discard
    // instead.
    if (offset > 0 && !(f->flags & A4_PF_PACK) && !raw_encrypted(f)) {
        int n = offset < f->todo ? offset : f->todo;
        if (n > 0) {
            if (f->parent) {
                pack_fseek(f->parent, n);
            } else if (SDL_SeekIO(f->io, n, SDL_IO_SEEK_CUR) < 0) {
                *allegro_errno = EFAULT;
                f->flags |= A4_PF_ERROR;
            }
            f->todo -= n;
            if (f->parent && (f->parent->flags & A4_PF_EOF)) f->todo = 0;
            if (f->todo == 0) f->flags |= A4_PF_EOF;
        } else if (f->todo <= 0) {
            f->flags |= A4_PF_EOF;
        }
    } else {
        while (offset > 0 && pack_getc(f) >= 0) offset--;
    }
    return *allegro_errno ? -1 : 0;
}

// Low byte first. Results lie in 0 to 65535, so -1 can only mean that a byte was missing.
int pack_igetw(PACKFILE* f)
{
    int b0 = pack_getc(f);
    if (b0 < 0) return -1;
    int b1 = pack_getc(f);
    if (b1 < 0) return -1;
    return b0 | (b1 << 8);
}

// Bytes 01 02 00 00 give 513. A stored 0xFFFFFFFF also returns -1, so callers who care must check
// pack_feof or pack_ferror.
int32_t pack_igetl(PACKFILE* f)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
        int b = pack_getc(f);
        if (b < 0) return -1;
        v |= static_cast<uint32_t>(b) << (8 * i);
    }
    return static_cast<int32_t>(v);
}

int pack_mgetw(PACKFILE* f)
{
    int b0 = pack_getc(f);
    if (b0 < 0) return -1;
    int b1 = pack_getc(f);
    if (b1 < 0) return -1;
    return (b0 << 8) | b1;
}

// High byte first; the same doubt about -1 applies as in pack_igetl.
int32_t pack_mgetl(PACKFILE* f)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
        int b = pack_getc(f);
        if (b < 0) return -1;
        v = (v << 8) | static_cast<uint32_t>(b);
    }
    return static_cast<int32_t>(v);
}

// Writes the low 16 bits and returns w unchanged, so writing -1 returns -1 even on success. If the
// second byte fails, the first stays in the stream.
int pack_iputw(int w, PACKFILE* f)
{
    if (pack_putc(w & 0xFF, f) < 0 || pack_putc((w >> 8) & 0xFF, f) < 0) return -1;
    return w;
}

int32_t pack_iputl(int32_t l, PACKFILE* f)
{
    auto v = static_cast<uint32_t>(l);
    for (int i = 0; i < 4; i++)
        if (pack_putc(static_cast<int>((v >> (8 * i)) & 0xFF), f) < 0) return -1;
    return l;
}

int pack_mputw(int w, PACKFILE* f)
{
    if (pack_putc((w >> 8) & 0xFF, f) < 0 || pack_putc(w & 0xFF, f) < 0) return -1;
    return w;
}

// High byte first, matching pack_mgetl; build_stream writes its magics through it.
int32_t pack_mputl(int32_t l, PACKFILE* f)
{
    auto v = static_cast<uint32_t>(l);
    for (int i = 3; i >= 0; i--)
        if (pack_putc(static_cast<int>((v >> (8 * i)) & 0xFF), f) < 0) return -1;
    return l;
}
