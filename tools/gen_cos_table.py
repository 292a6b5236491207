#!/usr/bin/env python3
"""Writes a4/a4_fixed_table.cpp: the 512-entry 16.16 cosine table."""
import math
import sys

HEADER = '''// The cosine table of 16.16 angles: 512 entries for a full turn (an angle
// of 256.0 in fixed point indexes 512 steps of two), entry i holding
// round(cos(i * 2 pi / 512) * 65536).
//
// Written out rather than computed at start-up, so that it is ready before
// any static initialiser and the same whatever the maths library; it was
// generated with tools/gen_cos_table.py (halves away from zero; no entry
// lies within 0.009 of a tie, so any correct cos gives the same values).
#include "a4/a4_fixed.h"

fixed _cos_tbl[512] = {
'''


def entry(i):
    x = math.cos(i * 2 * math.pi / 512) * 65536
    v = int(math.floor(abs(x) + 0.5))
    return v if x >= 0 else -v


def main():
    vals = [entry(i) for i in range(512)]
    rows = ["    " + ", ".join(str(v) for v in vals[r:r + 8]) + "," for r in range(0, 512, 8)]
    out = sys.argv[1] if len(sys.argv) > 1 else "a4/a4_fixed_table.cpp"
    with open(out, "w") as f:
        f.write(HEADER + "\n".join(rows) + "\n};\n")


if __name__ == "__main__":
    main()
