// Tamper checksum of a replay. Every weight is odd and depends on the
// field's position, and the final mix is a bijection, so a change of one
// covered field changes the result; the same constants serve saving and
// loading.
#include <cstdint>

#include "game/records/checksum_mix.h"
#include "game/records/replay.h"
#include "x87/x87.h"

namespace {

constexpr uint32_t START = 0x2545F491u;

// One step of the sample fold, in extended precision: factor * sample plus
// the running value, truncated to 64 bits, low 32 bits kept. The factors are
// large enough that a change of one unit in the last place of a sample near
// 1 or above moves the product by at least 1.
uint32_t fold_sample(uint32_t running, int32_t factor, float sample)
{
    const x87_t product = x87_mul(x87_from_i32(factor), x87_from_f32(sample));
    const x87_t sum = x87_add(product, x87_from_i64(static_cast<int64_t>(running)));
    return static_cast<uint32_t>(static_cast<uint64_t>(x87_to_i64_trunc(sum)));
}

uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
uint32_t sc(char c) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))); }

}  // namespace

uint32_t calc_replay_checksum(const REPLAY* r)
{
    // 1. Results, settings, seed and sample count, each with its own weight.
    uint32_t h = START;
    h += (u(r->score) + 3u) * 0x9E3779B1u;
    h += (u(r->floor) + 5u) * 0x7FEB352Du;
    h += (u(r->combo) + 7u) * 0x846CA68Bu;
    h += (u(r->no_combo_floor) + 11u) * 0x5BD1E995u;
    h += (u(r->lost_combo) + 13u) * 0x27D4EB2Fu;
    for (int i = 0; i < 5; ++i) {
        h += u(r->ccc[i]) * (0x165667B1u + 0x2000u * static_cast<uint32_t>(i));
        h += u(r->js[i]) * (0x61C88647u + 0x4002u * static_cast<uint32_t>(i));
    }
    h += (u(r->floor_shrink) + 1u) * 0xD35A2D97u;
    h += (u(r->floor_size) + 1u) * 0x9E485565u;
    h += (u(r->start_speed) + 1u) * 0xA0761D65u;
    h += (u(r->speed_increase) + 1u) * 0xE7037ED1u;
    h += (u(r->gravity) + 1u) * 0x8EBC6AF1u;
    h += (u(r->rejump) + 1u) * 0x589965CDu;
    h += u(r->seed) * 0x1D8E4E27u;
    h += u(r->num_samples) * 0xF1357AEBu;

    // 2. All 100 slots of clk, qpc and tme, whatever num_samples says.
    for (int i = 1; i <= REPLAY_SAMPLES; ++i) {
        h = fold_sample(h, 0x01000000 + 2 * i + 1, r->clk[i - 1]);
        h = fold_sample(h, 0x01000000 + 4 * i + 3, r->qpc[i - 1]);
        h = fold_sample(h, 0x01000000 + 6 * i + 5, r->tme[i - 1]);
    }

    // 3. Name and date, all 32 bytes, terminators and what follows included.
    for (uint32_t p = 0; p < 32; ++p)
        h += (sc(r->name[p]) + p) * (sc(r->date[p]) + p) * (0x01000193u + 2u * p);

    // 4. The comment, squared per position.
    for (uint32_t p = 0; p < 42; ++p) {
        const uint32_t c = sc(r->comment[p]) + p;
        h += c * c * (0x00010DCDu + 4u * p);
    }

    // 5. The key runs.
    for (int32_t k = 0; k < r->num_entries; ++k) {
        const uint32_t uk = static_cast<uint32_t>(k);
        h += (2u * uk + 0x3B9ACA07u) * u(r->entries[k].repeat) + (6u * uk + 0x0001F351u) * r->entries[k].keys;
    }

    return checksum_mix(h);
}
