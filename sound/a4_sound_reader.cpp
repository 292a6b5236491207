// Little-endian field reading over any byte source, and the memory source.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sound/a4_sound_reader.h"

// Fixed-size reads and skips go through one call that counts a short read as failure, so a source
// must deliver the full amount unless it has ended. The block reader calls the source directly,
// because it has a buffer to free on a short read. Nothing here rewinds: bytes taken before a
// failure stay consumed.
bool a4_reader_get(a4_sound_reader& r, void* dst, size_t n)
{
    return r.read(r.ctx, dst, n) == n;
}

bool a4_reader_u8(a4_sound_reader& r, uint8_t& out)
{
    return a4_reader_get(r, &out, 1);
}

bool a4_reader_u16(a4_sound_reader& r, uint16_t& out)
{
    uint8_t b[2];
    if (!a4_reader_get(r, b, 2))
        return false;
    // Built from single bytes, so host byte order does not matter: 0x34, 0x12 gives 0x1234.
    out = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool a4_reader_u32(a4_sound_reader& r, uint32_t& out)
{
    uint8_t b[4];
    if (!a4_reader_get(r, b, 4))
        return false;
    // Widened before shifting: a top byte of 0x80 or more would not fit a signed int.
    out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool a4_reader_skip(a4_sound_reader& r, uint64_t n)
{
    // Skipping reads and discards, as no seek is needed: 10000 bytes go as 4096, 4096 and 1808.
    uint8_t scratch[4096];
    while (n > 0) {
        const size_t part = static_cast<size_t>(std::min<uint64_t>(n, sizeof scratch));
        if (!a4_reader_get(r, scratch, part))
            return false;
        n -= part;
    }
    return true;
}

namespace {

size_t memory_read(void* ctx, void* dst, size_t n)
{
    auto* c = static_cast<a4_memory_cursor*>(ctx);
    // The clamp keeps a position past the end from wrapping the unsigned subtraction; it leaves 0
    // bytes.
    const size_t left = c->data.size() - std::min(c->pos, c->data.size());
    n = std::min(n, left);
    if (n > 0)
        std::memcpy(dst, c->data.data() + c->pos, n);
    c->pos += n;
    return n;
}

}  // namespace

a4_sound_reader a4_memory_reader(a4_memory_cursor& cursor)
{
    // The reader points at the caller's cursor, which must outlive it.
    return a4_sound_reader{&cursor, memory_read};
}

void* a4_reader_read_block(a4_sound_reader& r, uint64_t bytes, size_t block_size)
{
    if (bytes > block_size)
        return nullptr;
    // Start small and double: a header may claim gigabytes that never come.
    constexpr size_t first = size_t{1} << 20;
    // With a 3 MiB block the capacity goes 1, 2, then 3 MiB, capped by block_size.
    size_t cap = std::min(block_size, first);
    auto* block = static_cast<uint8_t*>(std::malloc(cap));
    if (!block)
        return nullptr;
    size_t have = 0;
    while (have < bytes) {
        if (have == cap) {
            const size_t grown = std::min(block_size, cap * 2);
            auto* bigger = static_cast<uint8_t*>(std::realloc(block, grown));
            // A failed realloc leaves the old block allocated.
            if (!bigger) {
                std::free(block);
                return nullptr;
            }
            block = bigger;
            cap = grown;
        }
        const size_t want = static_cast<size_t>(std::min<uint64_t>(bytes - have, cap - have));
        const size_t got = r.read(r.ctx, block + have, want);
        have += got;
        if (got < want) {
            std::free(block);
            return nullptr;
        }
    }
    if (cap < block_size) {
        auto* full = static_cast<uint8_t*>(std::realloc(block, block_size));
        if (!full) {
            std::free(block);
            return nullptr;
        }
        block = full;
    }
    // Zeroes the tail the source did not fill: 5 bytes in a block of 8 leave 3.
    std::memset(block + have, 0, block_size - have);
    return block;
}
