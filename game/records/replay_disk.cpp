// Replay files on disk, through the file layer (the user folder first, then
// the data folders; saves are atomic).
#include <cstdio>
#include <cstring>
#include <ctime>

#include "a4/a4_packfile.h"
#include "game/records/replay.h"
#include "game/glue/log2file.h"

namespace {

long read_packfile(void* ctx, uint8_t* buf, size_t n)
{
    auto* f = static_cast<PACKFILE*>(ctx);
    const int got = pack_fread(buf, static_cast<int>(n), f);
    if (got > 0)
        return got;
    // A count of zero or less is either the end or an error; replay_read keeps what it has on 0
    // but drops everything on -1.
    return pack_ferror(f) ? -1 : 0;
}

}  // namespace

REPLAY* load_replay(const char* path)
{
    if (!path)
        return nullptr;
    PACKFILE* f = pack_fopen(path, "r");
    if (!f)
        return nullptr;
    REPLAY* r = replay_read(read_packfile, f, path);
    // Closed whether or not parsing succeeded; the parsed record holds its own copy of the data.
    pack_fclose(f);
    return r;
}

// Returns 0 on success and -1 on failure. A path that is too long or a count out of range leaves
// the record untouched; a later failure leaves it with its new count and checksum.
int save_replay(const char* dir, const char* filename, REPLAY* r, int count, int new_date)
{
    char path[2048];
    if (std::snprintf(path, sizeof path, "%s%s", dir, filename) >= static_cast<int>(sizeof path))
        return -1;
    log2file("  saving replay: %s", path);
    if (count < 0 || count > r->capacity)
        return -1;

    if (new_date) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        replay_format_date(r->date, local.tm_mday, local.tm_mon, local.tm_year + 1900);
    } else if (REPLAY* old = load_replay(path)) {
        // Keeps the date of the file being replaced. If that file does not load, the record's own
        // date stays.
        std::memcpy(r->date, old->date, sizeof r->date);
        destroy_replay(old);
    }

    // The order matters: the checksum covers the date and the first num_entries runs, and the byte
    // image stores the checksum.
    r->num_entries = count;
    r->checksum = static_cast<int32_t>(calc_replay_checksum(r));
    const std::vector<uint8_t> bytes = replay_to_bytes(r, count);

    // Written to a temporary and renamed over the old file on success.
    PACKFILE* f = pack_fopen(path, "w");
    if (!f)
        return -1;
    const bool wrote = pack_fwrite(bytes.data(), static_cast<int>(bytes.size()), f) == static_cast<int>(bytes.size());
    // Closed even after a short write, and a failed close also fails the save.
    const bool closed = pack_fclose(f) == 0;
    return wrote && closed ? 0 : -1;
}

int get_replay_property(const char* path, int which)
{
    PACKFILE* f = pack_fopen(path, "r");
    if (!f) {
        log2file("Couldn't open %s", path);
        return 0;
    }
    uint8_t head[REPLAY_HEAD_FIELDS_SIZE] = {};
    const int got = pack_fread(head, sizeof head, f);
    pack_fclose(f);
    return replay_head_property(head, got, path, which);
}
