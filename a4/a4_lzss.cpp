/*
 * Packs and unpacks byte streams in groups of up to eight items, each group led by a flag byte
 * whose set bits, lowest first, mark literals and whose clear bits mark two-byte matches. Both
 * directions write their text into a ring from position N - F on, so a match can name an absolute
 * ring position. The encoder keeps ring positions in binary search trees, and inserting a position
 * also finds its longest match. Both entry points copy their state into locals, jump back into the
 * interrupted loop and store the locals again at stop, so a record serves one stream at a time.
 */
#include "a4/a4_lzss.h"

namespace {

constexpr int N = A4_LZSS_N;
constexpr int F = A4_LZSS_F;
constexpr int THRESHOLD = A4_LZSS_THRESHOLD;
constexpr int NIL = N;

// Adds the F-byte string at r to the tree for its first byte, whose root hangs at rson[N + 1 +
// byte], and leaves the longest match met on the way in match_position and match_length. cmp
// starts at 1 because a root has only a right link.
void insert_node(a4_lzss_pack* e, int r)
{
    int cmp = 1;
    const unsigned char* key = &e->text_buf[r];
    int p = N + 1 + key[0];
    e->rson[r] = e->lson[r] = NIL;
    // Each insertion looks for its own longest match; a length left over
    // from the previous position would hide shorter, valid matches.
    e->match_length = 0;
    for (;;) {
        if (cmp >= 0) {
            if (e->rson[p] != NIL) {
                p = e->rson[p];
            } else {
                e->rson[p] = r;
                e->dad[r] = p;
                return;
            }
        } else {
            if (e->lson[p] != NIL) {
                p = e->lson[p];
            } else {
                e->lson[p] = r;
                e->dad[r] = p;
                return;
            }
        }
        int i;
        for (i = 1; i < F; i++) {
            cmp = key[i] - e->text_buf[p + i];
            if (cmp != 0) break;
        }
        if (i > e->match_length) {
            e->match_position = p;
            e->match_length = i;
            if (i >= F) break;
        }
    }
    // A full-length match: r takes p's place in the tree.
    e->dad[r] = e->dad[p];
    e->lson[r] = e->lson[p];
    e->rson[r] = e->rson[p];
    e->dad[e->lson[p]] = r;
    e->dad[e->rson[p]] = r;
    // rson has to be tested first: a root's index is above N and lies outside lson, but its child
    // is always on the right.
    if (e->rson[e->dad[p]] == p)
        e->rson[e->dad[p]] = r;
    else
        e->lson[e->dad[p]] = r;
    e->dad[p] = NIL;
}

// Unlinks p; a position that is in no tree is ignored. With two children, p is replaced by the
// largest node of its left subtree, which keeps the order.
void delete_node(a4_lzss_pack* e, int p)
{
    if (e->dad[p] == NIL) return;
    int q;
    if (e->rson[p] == NIL) {
        q = e->lson[p];
    } else if (e->lson[p] == NIL) {
        q = e->rson[p];
    } else {
        q = e->lson[p];
        if (e->rson[q] != NIL) {
            do {
                q = e->rson[q];
            } while (e->rson[q] != NIL);
            e->rson[e->dad[q]] = e->lson[q];
            e->dad[e->lson[q]] = e->dad[q];
            e->lson[q] = e->lson[p];
            e->dad[e->lson[p]] = q;
        }
        e->rson[q] = e->rson[p];
        e->dad[e->rson[p]] = q;
    }
    e->dad[q] = e->dad[p];
    if (e->rson[e->dad[p]] == p)
        e->rson[e->dad[p]] = q;
    else
        e->lson[e->dad[p]] = q;
    e->dad[p] = NIL;
}

}  // namespace

int a4_lzss_read(a4_lzss_unpack* d, const a4_lzss_source& src, unsigned char* out, int n)
{
    int size = 0;
    int i = d->i, j = d->j, k = d->k, r = d->r, c = d->c;
    unsigned flags = static_cast<unsigned>(d->flags);
    if (n <= 0) return 0;

    switch (d->state) {
    case 2:
        goto resume_copy;
    case 1:
        goto resume_literal;
    default:
        break;
    }

    for (;;) {
        flags >>= 1;
        // The 0xFF00 above the flag bits counts the items: bit 8 turns clear after eight shifts,
        // when the next flag byte is due.
        if ((flags & 256) == 0) {
            c = src.get_flag(src.ctx);
            if (c < 0) break;
            flags = static_cast<unsigned>(c) | 0xFF00;
        }
        if (flags & 1) {
            c = src.get(src.ctx);
            if (c < 0) break;
            d->text_buf[r++] = static_cast<unsigned char>(c);
            r &= N - 1;
            out[size++] = static_cast<unsigned char>(c);
            if (size >= n) {
                d->state = 1;
                goto stop;
            }
        resume_literal:;
        } else {
            i = src.get(src.ctx);
            if (i < 0) break;
            j = src.get(src.ctx);
            if (j < 0) break;
            // Bytes 0x23 and 0x12 give position 0x123 and j = 4; the loop includes k = j, so five
            // bytes are copied.
            i |= (j & 0xF0) << 4;
            j = (j & 0x0F) + THRESHOLD;
            for (k = 0; k <= j; k++) {
                // Copied byte by byte, since a match may overlap its own output: a source one
                // place behind r repeats a single byte.
                c = d->text_buf[(i + k) & (N - 1)];
                d->text_buf[r++] = static_cast<unsigned char>(c);
                r &= N - 1;
                out[size++] = static_cast<unsigned char>(c);
                if (size >= n) {
                    // resume_copy sits at the end of the loop body, so k advances before the next
                    // byte is copied.
                    d->state = 2;
                    goto stop;
                }
            resume_copy:;
            }
        }
    }
    d->state = 0;
stop:
    d->i = i;
    d->j = j;
    d->k = k;
    d->r = r;
    d->c = c;
    d->flags = static_cast<int>(flags);
    return size;
}

bool a4_lzss_write(a4_lzss_pack* e, const a4_lzss_sink& sink, const unsigned char* in, int n, bool last)
{
    int i = e->i, c = e->c, len = e->len, r = e->r, s = e->s;
    int last_match_length = e->last_match_length, code_buf_ptr = e->code_buf_ptr;
    unsigned char mask = e->mask;
    bool ok = true;

    switch (e->state) {
    case 2:
        goto resume_slide;
    case 1:
        goto resume_fill;
    default:
        break;
    }

    e->code_buf[0] = 0;
    code_buf_ptr = mask = 1;
    s = 0;
    r = N - F;
    for (int t = N + 1; t <= N + 256; t++) e->rson[t] = NIL;
    for (int t = 0; t < N; t++) e->dad[t] = NIL;
    e->match_length = 0;

    len = 0;
    while (len < F) {
    resume_fill:
        if (n <= 0) {
            if (!last) {
                e->state = 1;
                goto stop;
            }
            break;
        }
        e->text_buf[r + len] = *in++;
        n--;
        len++;
    }
    if (len == 0) {
        e->state = 0;
        goto stop;
    }
    // r is inserted last because the main loop starts from the match that its insertion finds.
    for (i = 1; i <= F; i++) insert_node(e, r - i);
    insert_node(e, r);

    do {
        if (e->match_length > len) e->match_length = len;
        if (e->match_length <= THRESHOLD) {
            e->match_length = 1;
            e->code_buf[0] |= mask;
            e->code_buf[code_buf_ptr++] = e->text_buf[r];
        } else {
            e->code_buf[code_buf_ptr++] = static_cast<unsigned char>(e->match_position);
            e->code_buf[code_buf_ptr++] = static_cast<unsigned char>(
                ((e->match_position >> 4) & 0xF0) | (e->match_length - (THRESHOLD + 1)));
        }
        mask = static_cast<unsigned char>(mask << 1);
        // Eight items take at most 1 + 16 bytes, the size of code_buf. A failed put does not stop
        // the coding; it only makes the result false.
        if (mask == 0) {
            if (!sink.put(sink.ctx, e->code_buf, code_buf_ptr)) ok = false;
            e->code_buf[0] = 0;
            code_buf_ptr = mask = 1;
        }
        // insert_node overwrites match_length, so the number of bytes to slide by is kept apart.
        last_match_length = e->match_length;
        i = 0;
        while (i < last_match_length) {
        resume_slide:
            if (n <= 0) {
                if (!last) {
                    e->state = 2;
                    goto stop;
                }
                break;
            }
            c = *in++;
            n--;
            // The old string at s must leave its tree before its bytes change, or the tree's order
            // would break.
            delete_node(e, s);
            e->text_buf[s] = static_cast<unsigned char>(c);
            // The first F - 1 bytes are mirrored past the ring's end so that insert_node can
            // compare F bytes without wrapping.
            if (s < F - 1) e->text_buf[s + N] = static_cast<unsigned char>(c);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            insert_node(e, r);
            i++;
        }
        // Input has ended: keep sliding until the look-ahead is empty.
        while (i++ < last_match_length) {
            delete_node(e, s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) insert_node(e, r);
        }
    } while (len > 0);

    // A pointer of 1 means that the group holds only its empty flag byte, so there is nothing to
    // pass on.
    if (code_buf_ptr > 1) {
        if (!sink.put(sink.ctx, e->code_buf, code_buf_ptr)) ok = false;
    }
    // Everything is out; a further call starts a new stream.
    e->state = 0;

stop:
    e->i = i;
    e->c = c;
    e->len = len;
    e->r = r;
    e->s = s;
    e->last_match_length = last_match_length;
    e->code_buf_ptr = code_buf_ptr;
    e->mask = mask;
    return ok;
}
