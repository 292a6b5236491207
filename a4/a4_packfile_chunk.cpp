// Chunk sub-streams (one datafile object each) and '#' names, which open
// an object inside a datafile by its NAME property.
#include <cerrno>
#include <cstring>
#include <new>

#include "a4/a4_errno.h"
#include "a4/a4_lzss.h"
#include "a4/a4_packfile.h"
#include "a4/a4_unicode.h"

namespace {

constexpr int32_t DAT_MAGIC = 0x414C4C2E;  // "ALL."
constexpr int32_t DAT_PROP = 0x70726F70;   // "prop"
constexpr int32_t DAT_NAME = 0x4E414D45;   // "NAME"
constexpr int32_t DAT_FILE = 0x46494C45;   // "FILE"

// Skips n bytes of f (n >= 0, any size an int32 can hold).
void skip_bytes(PACKFILE* f, int64_t n)
{
    while (n > 0 && !pack_feof(f)) {
        int step = n > 0x40000000 ? 0x40000000 : static_cast<int>(n);
        pack_fseek(f, step);
        n -= step;
    }
}

// Walks the datafile body at f looking for the object named by path
// ("name", or "name/rest" into a nested datafile).
PACKFILE* find_object(PACKFILE* f, const char* path)
{
    char wanted[511];
    size_t len = std::strcspn(path, "#/\\");
    bool more = path[len] != '\0';
    const char* rest = more ? path + len + 1 : nullptr;
    if (len > sizeof wanted - 1) len = sizeof wanted - 1;
    std::memcpy(wanted, path, len);
    wanted[len] = '\0';

    skip_bytes(f, 4);  // the object count
    bool marked = false;
    while (!pack_feof(f)) {
        int32_t type = pack_mgetl(f);
        if (pack_feof(f) && type == -1) break;
        if (type == DAT_PROP) {
            int32_t ptype = pack_mgetl(f);
            int32_t size = pack_mgetl(f);
            if (size < 0) size = 0;
            if (ptype == DAT_NAME) {
                char text[512];
                int keep = size < 511 ? size : 511;
                int got = pack_fread(text, keep, f);
                text[got] = '\0';
                skip_bytes(f, static_cast<int64_t>(size) - keep);
                if (a4_ustricmp(text, wanted) == 0) marked = true;
            } else {
                skip_bytes(f, size);
            }
            continue;
        }
        if (marked) {
            if (!more) {
                PACKFILE* chunk = a4_pack_fopen_chunk(f, 0);
                if (chunk) a4_packfile_type = type;
                return chunk;
            }
            if (type != DAT_FILE) return nullptr;
            PACKFILE* sub = a4_pack_fopen_chunk(f, 0);
            if (!sub) return nullptr;
            PACKFILE* found = find_object(sub, rest);
            if (!found) a4_pack_fclose_chunk(sub);
            return found;
        }
        int32_t size = pack_mgetl(f);
        if (size < 0) return nullptr;  // a stream that skips backwards is broken
        skip_bytes(f, static_cast<int64_t>(size) + 4);
        marked = false;
    }
    return nullptr;
}

}  // namespace

PACKFILE* a4_pack_fopen_chunk(PACKFILE* f, int /*pack*/)
{
    if (!f) return nullptr;
    if (f->flags & A4_PF_WRITE) {
        *allegro_errno = EINVAL;
        return nullptr;
    }
    (void)pack_mgetl(f);  // stored size: not needed for reading
    int32_t d = pack_mgetl(f);
    if (d == INT32_MIN) {
        // Its size after unpacking cannot be represented.
        *allegro_errno = EDOM;
        return nullptr;
    }
    PACKFILE* chunk = a4_pack_new();
    if (!chunk) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    chunk->flags = A4_PF_CHUNK;
    chunk->parent = f;
    if ((f->flags & A4_PF_OLD_CRYPT) && f->passdata) {
        // Old-style: the chunk continues the password where the parent
        // stood; the parent starts over and gets the position back on close.
        chunk->passdata = a4_pack_copy_password(f->passdata);
        if (!chunk->passdata) {
            a4_pack_free(chunk);
            *allegro_errno = ENOMEM;
            return nullptr;
        }
        chunk->passpos = chunk->passdata + (f->passpos - f->passdata);
        f->passpos = f->passdata;
        chunk->flags |= A4_PF_OLD_CRYPT;
    }
    if (d < 0) {
        chunk->unpack_data = new (std::nothrow) a4_lzss_unpack;
        if (!chunk->unpack_data) {
            a4_pack_free(chunk);
            *allegro_errno = ENOMEM;
            return nullptr;
        }
        chunk->flags |= A4_PF_PACK;
        chunk->todo = -d;
    } else {
        chunk->todo = d;
    }
    return chunk;
}

PACKFILE* a4_pack_fclose_chunk(PACKFILE* chunk)
{
    if (!chunk) return nullptr;
    if (chunk->flags & A4_PF_WRITE) {
        *allegro_errno = EINVAL;
        return nullptr;
    }
    // Leave the parent just after the chunk; keep the caller's error value.
    int saved = *allegro_errno;
    if (chunk->flags & A4_PF_PACK) {
        unsigned char scratch[A4_PACK_BUF_SIZE];
        while (pack_fread(scratch, sizeof scratch, chunk) > 0) {
        }
    } else {
        int64_t left = static_cast<int64_t>(chunk->todo) + chunk->buf_size;
        skip_bytes(chunk, left);
    }
    *allegro_errno = saved;
    PACKFILE* parent = chunk->parent;
    if ((chunk->flags & A4_PF_OLD_CRYPT) && parent && parent->passdata && chunk->passdata)
        parent->passpos = parent->passdata + (chunk->passpos - chunk->passdata);
    a4_pack_free(chunk);
    return parent;
}

int a4_pack_todo(const PACKFILE* f)
{
    return f ? f->todo : 0;
}

bool a4_pack_is_datafile_chunk(const PACKFILE* f)
{
    return f && (f->flags & (A4_PF_CHUNK | A4_PF_EXEDAT)) == A4_PF_CHUNK;
}

PACKFILE* a4_pack_fopen_special_file(const char* name, const char* mode)
{
    for (const char* c = mode; *c; ++c) {
        if (*c == 'w' || *c == 'W') {
            *allegro_errno = EROFS;
            return nullptr;
        }
    }
    if (name[0] == '#') {
        // Data appended to the executable: not supported.
        *allegro_errno = ENOENT;
        return nullptr;
    }
    const char* hash = std::strrchr(name, '#');
    size_t file_len = static_cast<size_t>(hash - name);
    char file[1024];
    char object[512];
    // A name cut short could name another file or object: refuse it.
    if (file_len >= sizeof file || std::strlen(hash + 1) >= sizeof object) {
        *allegro_errno = ENOENT;
        return nullptr;
    }
    std::memcpy(file, name, file_len);
    file[file_len] = '\0';
    std::strcpy(object, hash + 1);

    PACKFILE* f = pack_fopen(file, "rp");
    if (!f) return nullptr;
    if (pack_mgetl(f) != DAT_MAGIC) {
        pack_fclose(f);
        *allegro_errno = ENOTDIR;
        return nullptr;
    }
    PACKFILE* chunk = find_object(f, object);
    if (!chunk) {
        pack_fclose(f);
        *allegro_errno = ENOENT;
        return nullptr;
    }
    return chunk;
}
