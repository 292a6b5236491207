// The ".qzr" file: fields one by one in file order, little-endian, no
// padding, then the key runs as (repeat, keys). Bytes only: opening files is
// replay_disk.cpp's (through the file layer) or the caller's, so that the
// replay checker reads replays without the platform.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/records/replay.h"
#include "game/glue/log2file.h"

namespace {

struct writer {
    std::vector<uint8_t>& out;
    void bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void i32(int32_t v)
    {
        const auto x = static_cast<uint32_t>(v);
        const uint8_t b[4] = {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)};
        bytes(b, 4);
    }
    void f32(float v)
    {
        uint32_t x;
        std::memcpy(&x, &v, 4);
        i32(static_cast<int32_t>(x));
    }
};

struct reader {
    std::span<const uint8_t> in;
    size_t at = 0;
    void bytes(void* p, size_t n)
    {
        std::memcpy(p, in.data() + at, n);
        at += n;
    }
    int32_t i32()
    {
        const uint8_t* b = in.data() + at;
        at += 4;
        return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                    uint32_t(b[3]) << 24);
    }
    float f32()
    {
        const auto x = static_cast<uint32_t>(i32());
        float v;
        std::memcpy(&v, &x, 4);
        return v;
    }
};

// Header fields from `header` up to and including `gravity`, in file order.
template <typename IO>
void head_fields(IO& io, REPLAY* r);

template <>
void head_fields(writer& w, REPLAY* r)
{
    w.bytes(r->header, 6);
    w.i32(r->num_entries);
    w.bytes(r->name, 32);
    w.bytes(r->date, 32);
    for (int32_t v : {r->score, r->floor, r->combo, r->no_combo_floor, r->lost_combo})
        w.i32(v);
    for (int32_t v : r->ccc)
        w.i32(v);
    for (int32_t v : r->js)
        w.i32(v);
    for (int32_t v : {r->floor_shrink, r->floor_size, r->start_speed, r->speed_increase, r->gravity})
        w.i32(v);
}

template <>
void head_fields(reader& rd, REPLAY* r)
{
    rd.bytes(r->header, 6);
    r->num_entries = rd.i32();
    rd.bytes(r->name, 32);
    rd.bytes(r->date, 32);
    for (int32_t* v : {&r->score, &r->floor, &r->combo, &r->no_combo_floor, &r->lost_combo})
        *v = rd.i32();
    for (int32_t& v : r->ccc)
        v = rd.i32();
    for (int32_t& v : r->js)
        v = rd.i32();
    for (int32_t* v : {&r->floor_shrink, &r->floor_size, &r->start_speed, &r->speed_increase, &r->gravity})
        *v = rd.i32();
}

static_assert(REPLAY_HEAD_FIELDS_SIZE == 6 + 4 + 32 + 32 + 15 * 4 + 5 * 4, "header through gravity");

const char* const MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void replay_format_date(char out[32], int day, int month0, int year)
{
    const char* month = month0 >= 0 && month0 < 12 ? MONTHS[month0] : "???";
    std::snprintf(out, 32, "%2d %3s %4d", day, month, year);
}

std::vector<uint8_t> replay_to_bytes(const REPLAY* r, int count)
{
    std::vector<uint8_t> out;
    if (count < 0 || count > r->capacity)
        return out;
    out.reserve(REPLAY_FILE_HEAD + REPLAY_FILE_RUN * static_cast<size_t>(count));
    writer w{out};
    REPLAY copy_head = *r;  // head_fields takes a mutable record for both directions
    copy_head.num_entries = count;
    head_fields(w, &copy_head);
    for (int32_t v : {r->rejump, r->seed})
        w.i32(v);
    w.bytes(r->comment, 42);
    w.i32(r->checksum);
    w.i32(r->num_samples);
    for (int j = 0; j < REPLAY_SAMPLES; ++j) {
        for (float v : {r->clk[j], r->qpc[j], r->tme[j], r->dns[j], r->flr[j]})
            w.f32(v);
    }
    for (int k = 0; k < count; ++k) {
        w.i32(r->entries[k].repeat);
        w.bytes(&r->entries[k].keys, 1);
    }
    return out;
}

REPLAY* replay_from_bytes(std::span<const uint8_t> bytes, const char* name)
{
    if (bytes.size() < REPLAY_FILE_HEAD || std::memcmp(bytes.data(), REPLAY_HEADER, 6) != 0)
        return nullptr;
    reader rd{bytes};
    rd.at = 6;
    const int32_t n = rd.i32();
    // The count must fit the limit and the bytes actually present.
    if (n < 0 || n > REPLAY_MAX_RUNS || (bytes.size() - REPLAY_FILE_HEAD) / REPLAY_FILE_RUN < static_cast<size_t>(n)) {
        log2file("%s is not a complete replay file", name);
        return nullptr;
    }
    REPLAY* r = create_replay(n);
    if (!r)
        return nullptr;
    rd.at = 0;
    head_fields(rd, r);
    r->rejump = rd.i32();
    r->seed = rd.i32();
    rd.bytes(r->comment, 42);
    const int32_t stored = rd.i32();
    r->num_samples = rd.i32();
    for (int j = 0; j < REPLAY_SAMPLES; ++j) {
        r->clk[j] = rd.f32();
        r->qpc[j] = rd.f32();
        r->tme[j] = rd.f32();
        r->dns[j] = rd.f32();
        r->flr[j] = rd.f32();
    }
    for (int k = 0; k < n; ++k) {
        r->entries[k].repeat = rd.i32();
        rd.bytes(&r->entries[k].keys, 1);
    }
    r->checksum = 0;
    const auto got = static_cast<int32_t>(calc_replay_checksum(r));
    if (got != stored) {
        log2file("Checksum failed for %s: got %d, expected %d", name, got, stored);
        destroy_replay(r);
        return nullptr;
    }
    // The settings index tables of the simulation; anything outside them
    // would be used as an index.
    if (!replay_settings_valid(r) || r->num_samples < 0 || r->num_samples > REPLAY_SAMPLES) {
        log2file("%s has invalid game settings", name);
        destroy_replay(r);
        return nullptr;
    }
    return r;
}

REPLAY* replay_read(replay_read_fn read, void* ctx, const char* name)
{
    // Bytes after the last run do not count, so a long tail is cut off
    // rather than refused; nothing longer than the largest replay that can
    // be loaded is read.
    constexpr size_t LIMIT = REPLAY_FILE_HEAD + REPLAY_FILE_RUN * static_cast<size_t>(REPLAY_MAX_RUNS);
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    while (bytes.size() < LIMIT) {
        const long n = read(ctx, buf, sizeof buf);
        if (n < 0)
            return nullptr;
        if (n == 0)
            break;
        const size_t keep = std::min(static_cast<size_t>(n), LIMIT - bytes.size());
        bytes.insert(bytes.end(), buf, buf + keep);
    }
    return replay_from_bytes(bytes, name);
}

int replay_head_property(const uint8_t* head, int got, const char* path, int which)
{
    if (std::memcmp(head, "QZR", 3) != 0) {
        log2file("%s has wrong first 3 bytes of header", path);
        return -1000;
    }
    if (std::memcmp(head + 3, "140", 3) != 0) {
        log2file("%s has wrong header version", path);
        if (std::memcmp(head + 3, "001", 3) == 0)
            return -1001;
        if (std::memcmp(head + 3, "130", 3) == 0)
            return -1130;
        return -1000;
    }
    // Only the header is needed, so no record with room for the runs is
    // made; a count no record could hold is still refused as before.
    const int32_t n = static_cast<int32_t>(uint32_t(head[6]) | uint32_t(head[7]) << 8 |
                                           uint32_t(head[8]) << 16 | uint32_t(head[9]) << 24);
    if (n < 0 || n > REPLAY_MAX_RUNS) {
        log2file("Couldn't create a replay object");
        return -1;
    }
    if (got < static_cast<int>(REPLAY_HEAD_FIELDS_SIZE)) {
        log2file("Can't open %s", path);
        return -1;
    }
    REPLAY r{};
    reader rd{std::span<const uint8_t>(head, REPLAY_HEAD_FIELDS_SIZE)};
    head_fields(rd, &r);
    switch (which) {
    case 2:
        log2file("%s:score=%d", path, r.score);
        return r.score;
    case 3:
        log2file("%s:combo=%d", path, r.combo);
        return r.combo;
    case 4:
        log2file("%s:floor=%d", path, r.floor);
        return r.floor;
    default:
        return 0;
    }
}
