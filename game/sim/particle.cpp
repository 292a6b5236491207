/*
 * Sparks live in a fixed pool where life 0 marks a free record: creation claims the first free
 * one, and each update moves it and takes one off its life, so it is free again after 255 updates.
 */
#include "game/sim/particle.h"

#include "game/sim/rand.h"

particle_t stars[MAX_PARTICLES];

namespace {
// 16.16 products that may leave the 32-bit range wrap as they always did.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
}  // namespace

int create_particle(particle_t* list, int x, int y)
{
    for (int i = 0; i < MAX_PARTICLES; ++i) {
        particle_t& p = list[i];
        if (p.life != 0)
            continue;
        p.x = wrap(int64_t{x} * 65536);
        p.y = wrap(int64_t{y} * 65536);
        p.vx = wrap((int64_t{new_rand() % 50 - 25} * 65536) / 10);
        p.life = 255;
        p.vy = wrap((int64_t{new_rand() % 50 - 25} * 65536) / 50);
        p.frame = new_rand() % 8;
        return i;
    }
    return 0;
}

// Call it only for a record in use: a free one would drop to life -1 and count as taken.
void update_particle(particle_t* p)
{
    p->life -= 1;
    p->x = wrap(int64_t{p->x} + p->vx);
    p->y = wrap(int64_t{p->y} + p->vy);
    p->vy = wrap(int64_t{p->vy} + 19661);
    if (new_rand() % 5 == 1)
        p->frame = new_rand() % 8;
}

void reset_particles(particle_t* list)
{
    for (int i = 0; i < MAX_PARTICLES; ++i)
        list[i].life = 0;
}
