#include "game/sim/rand.h"


#include "game/sim/calendar.h"
#include "x87/x87.h"

uint32_t hist_holdrand = 1;
double seed = 0;
int32_t rec_seed = 0;

void hist_srand(uint32_t s) { hist_holdrand = s; }

int hist_rand()
{
    hist_holdrand = hist_holdrand * 214013u + 2531011u;
    return static_cast<int>((hist_holdrand >> 16) & 0x7FFF);
}

// Integer to double through the software unit, so that no host floating
// point is involved (the conversion is exact either way).
static double int_to_double(int32_t v) { return x87_to_f64(x87_from_i32(v)); }

void new_srand(int32_t s) { seed = int_to_double(s); }

int new_rand()
{
    const x87_t range = x87_from_f32(65535.0f);
    x87_t t = x87_mul(x87_from_f64(seed), x87_from_f64(1.4294484665));
    seed = x87_to_f64(t);
    // T is reduced in the extended format; only its rounded copy is kept,
    // so the next call starts from the rounded value.
    while (x87_gt(t, range)) {
        const x87_t next = x87_sub(t, range);
        // Past 2^80 (or at infinity) the subtraction rounds back to T and the
        // loop could never end; stop there instead of hanging.
        if (x87_identical(next, t))
            break;
        t = next;
        seed = x87_to_f64(t);
    }
    const x87_t frac = x87_sub(t, x87_from_i32(x87_to_i32_trunc(t)));
    return x87_to_i32_trunc(x87_mul(frac, range));
}

uint32_t rand_time_seed() { return static_cast<uint32_t>(sim_calendar_seconds()); }

void rand_seed_startup(uint32_t time_seed) { hist_srand(time_seed); }

void rand_seed_effects_startup() { seed = int_to_double(hist_rand() % 2367); }

int32_t rand_seed_game(bool recording, uint32_t time_seed, int32_t replay_seed)
{
    seed = int_to_double(hist_rand());
    if (recording) {
        hist_srand(time_seed);
        rec_seed = hist_rand();
    } else {
        rec_seed = replay_seed;
    }
    hist_srand(static_cast<uint32_t>(rec_seed));
    return rec_seed;
}
