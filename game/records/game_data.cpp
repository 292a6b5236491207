#include "game/records/game_data.h"

#include <cstdlib>

#include "game/records/replay.h"

GAME_DATA* gameData = nullptr;
int cmdline[5] = {0, 0, 0, 0, 0};

GAME_DATA* create_game_data() { return static_cast<GAME_DATA*>(std::calloc(1, sizeof(GAME_DATA))); }

void destroy_game_data(GAME_DATA* d) { std::free(d); }

void add_combo(GAME_DATA* d, COMBO_ENTRY c)
{
    if (d->num_combos >= GAME_DATA_MAX_ENTRIES)
        return;
    d->combos[d->num_combos++] = c;
}

void add_jump_sequence(GAME_DATA* d, JUMP_SEQUENCE s)
{
    if (s.count == 0 || d->num_sequences >= GAME_DATA_MAX_ENTRIES)
        return;
    d->sequences[d->num_sequences++] = s;
}

void game_data_count_keys(GAME_DATA* d, const REPLAY* r)
{
    // A press is a run whose byte has the key's bit while the run before it
    // does not; the first run is compared with an empty byte.
    uint8_t prev = 0;
    d->left = d->right = d->jump = 0;
    for (int k = 0; k < r->num_entries && k < r->capacity; ++k) {
        const uint8_t keys = r->entries[k].keys;
        const uint8_t pressed = static_cast<uint8_t>(keys & ~prev);
        d->left += (pressed & 0x01) ? 1 : 0;
        d->right += (pressed & 0x02) ? 1 : 0;
        d->jump += (pressed & 0x10) ? 1 : 0;
        prev = keys;
    }
}
