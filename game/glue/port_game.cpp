#include "game/glue/port_game.h"

#include <SDL3/SDL_stdinc.h>

#include <cstring>

#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/sched.h"

namespace {
constexpr size_t PORT_PATH_MAX = 2048;
}

FILE* port_fopen(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    char resolved[PORT_PATH_MAX];
    bool writing = std::strpbrk(mode, "wa+") != nullptr;
    bool ok = writing ? plat_resolve_write(path, resolved, sizeof resolved)
                      : plat_resolve_read(path, resolved, sizeof resolved);
    if (!ok)
        return nullptr;
    return std::fopen(resolved, mode);
}

int port_mkdir(const char* path)
{
    if (!path)
        return -1;
    char resolved[PORT_PATH_MAX];
    if (!plat_resolve_write(path, resolved, sizeof resolved))
        return -1;
    size_t n = std::strlen(resolved);
    while (n > 0 && (resolved[n - 1] == '/' || resolved[n - 1] == '\\'))
        resolved[--n] = '\0';
    return plat_mkdir_p(resolved) ? 0 : -1;
}

int port_stricmp(const char* a, const char* b) { return SDL_strcasecmp(a, b); }

// Callers keep only the low 32 bits of the counter. At the platform's
// nanosecond frequency those wrap every 4.3 s, shorter than the 20 s timing
// samples, so the counter is reported at 10 MHz instead (a wrap every
// 429 s); callers subtract readings as unsigned 32-bit values.
namespace {
constexpr uint64_t QPC_REPORTED_HZ = 10000000;
}

int port_qpc_low()
{
    const uint64_t freq = plat_perf_frequency();
    const uint64_t count = plat_perf_counter();
    if (freq == 0)
        return 0;
    // Whole seconds and the remainder apart, so the product cannot overflow.
    const uint64_t scaled = (count / freq) * QPC_REPORTED_HZ + (count % freq) * QPC_REPORTED_HZ / freq;
    return static_cast<int>(static_cast<uint32_t>(scaled));
}

int port_qpf_low() { return static_cast<int>(QPC_REPORTED_HZ); }

void port_wait_tick() { sched_wait_tick(); }

void port_text_input(int on, int y) { input_text_input(on != 0, y); }

void port_open_url(const char* url) { plat_open_url(url); }
