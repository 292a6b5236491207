/*
 * Advances the entry of three initials by one frame. A typed character is handled first, then the
 * held controls if the delay has run out, and last the chosen letter is written at the cursor. The
 * delay makes held controls repeat slowly, and the cursor reaching 3 starts the closing countdown.
 */
#include "game/frontend/initials_entry.h"

namespace {

// The alphabet entry a typed character asks for, or -1: the character 32
// below it, so lower-case letters give their capitals. The at sign would
// give a space and is ignored.
int wanted_letter(int k)
{
    if (k == '@')
        return -1;
    // For example 'a' is 97 and gives 65, which is 'A' at index 0. The search stops before the
    // delete mark, so typing can never pick it.
    const int c = k == '.' ? '.' : k - 32;
    for (int i = 0; i < INITIALS_DELETE; ++i) {
        if (static_cast<unsigned char>(INITIALS_ALPHABET[i]) == c)
            return i;
    }
    return -1;
}

}  // namespace

void initials_step(initials_state* s, const initials_input& in, int* countdown)
{
    if (*countdown == COUNTDOWN_IDLE && in.typed != 0 && s->cursor < 3) {
        const int l = wanted_letter(in.typed);
        if (l >= 0) {
            s->initials[s->cursor] = INITIALS_ALPHABET[l];
            s->letter = l;
            s->cursor += 1;
            // Keeps a typed key that is also a control from acting again while it is held.
            s->delay = 100;
            if (s->cursor == 3)
                *countdown = 19;
        }
    }
    if (s->delay > 0) {
        s->delay -= 1;
    } else {
        int pending = 0;
        // Left and right held together cancel out.
        if (in.right != in.left) {
            // Adding 28 before the remainder steps back without going negative: from 0 it gives
            // 28, the delete mark.
            s->letter = in.right ? (s->letter + 1) % INITIALS_LETTERS
                                 : (s->letter + INITIALS_LETTERS - 1) % INITIALS_LETTERS;
            pending = 7;
        }
        if (in.fire) {
            if (s->letter == INITIALS_DELETE) {
                if (s->cursor > 0) {
                    // At cursor 3 there is no initial to clear, and writing there would overwrite
                    // the terminator.
                    if (s->cursor < 3)
                        s->initials[s->cursor] = '.';
                    s->cursor -= 1;
                }
            } else if (s->cursor < 2) {
                s->cursor += 1;
            } else if (s->cursor == 2 && *countdown == COUNTDOWN_IDLE) {
                s->cursor = 3;
                *countdown = 19;
            }
            // Much longer than the 7 frames of a letter step, so one held press of fire does not
            // run through all the initials.
            pending = 99;
        }
        if (in.erase_held) {
            if (s->cursor < 3)
                s->initials[s->cursor] = '.';
            if (s->cursor > 0)
                s->cursor -= 1;
            s->delay = 7;
        } else {
            s->delay = pending;
        }
    }
    // A fresh press always acts at once.
    if (!in.any_control && !in.erase_held)
        s->delay = 0;
    // An initial just moved to starts with the letter chosen last. The check keeps the terminator
    // at index 3 intact.
    if (s->cursor <= 2)
        s->initials[s->cursor] = INITIALS_ALPHABET[s->letter];
}
