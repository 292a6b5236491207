// The two-slot snapshot store. Frames between ticks reuse the same two
// records; nothing is allocated per tick.
#include "render/snapshot_store.h"

#include "a4/a4_dl.h"

namespace {

struct store {
    game_snapshot slots[2];
    int current = 0;
    uint64_t generation = 0;  // 0: nothing captured yet
    bool discontinuity = true;
};

store g_store;

void forget_in(game_snapshot& s, const void* object)
{
    if (s.datafile == object)
        s.datafile = nullptr;
    for (BITMAP*& f : s.frames)
        if (f == object)
            f = nullptr;
    if (s.reward_bitmap == object)
        s.reward_bitmap = nullptr;
}

}  // namespace

void snapshot_push(const game_snapshot& record)
{
    // The drawing layer tells the store about every bitmap and datafile the
    // program lets go of from now on.
    a4_dl_forget_hook = snapshot_forget;
    const int next = 1 - g_store.current;
    game_snapshot& s = g_store.slots[next];
    s = record;
    s.valid = 1;
    g_store.generation += 1;
    s.generation = g_store.generation;
    s.discontinuity = 0;
    if (g_store.discontinuity) {
        s.discontinuity = 1;
        g_store.discontinuity = false;
    }
    g_store.current = next;
}

const game_snapshot* snapshot_current()
{
    const game_snapshot& s = g_store.slots[g_store.current];
    return g_store.generation > 0 && s.valid ? &s : nullptr;
}

const game_snapshot* snapshot_previous()
{
    const game_snapshot& s = g_store.slots[1 - g_store.current];
    return g_store.generation > 1 && s.valid ? &s : nullptr;
}

uint64_t snapshot_generation() { return g_store.generation; }

void snapshot_discontinuity() { g_store.discontinuity = true; }

void snapshot_forget(const void* object)
{
    if (!object)
        return;
    forget_in(g_store.slots[0], object);
    forget_in(g_store.slots[1], object);
}

void snapshot_reset_for_test()
{
    g_store = store{};
    if (a4_dl_forget_hook == snapshot_forget)
        a4_dl_forget_hook = nullptr;
}
