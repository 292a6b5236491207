// Spark particles: effects only, driven by the effects generator.
#pragma once

#include <cstdint>

struct particle_t {
    int32_t life;  // 255 when created, -1 per tick; 0 is a free record
    int32_t x, y;  // 16.16 fixed point
    int32_t vx, vy;
    int32_t frame;  // 0 to 7
};
static_assert(sizeof(particle_t) == 24);

inline constexpr int MAX_PARTICLES = 512;
extern particle_t stars[MAX_PARTICLES];

int create_particle(particle_t* list, int x, int y);
void update_particle(particle_t* p);
void reset_particles(particle_t* list);
