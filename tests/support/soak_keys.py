#!/usr/bin/env python3
"""Key scripts for the soak: a session written as steps, turned into the
"--keys" text (time+code / time-code entries, times in ms of the run's
virtual clock).

Steps, separated by blanks:
  w:MS          wait
  k:NAME        press and release a key (held 100 ms, then 250 ms of rest,
                so every menu sees the key released before the next one)
  t:TEXT        type letters and digits
  climb:MS      hold jump and run, turning every 2.5 s, then let go
Key names: enter esc space tab del up down left right f1, a-z, 0-9.

usage: soak_keys.py OUTPUT STEP...
"""
import sys

KEYS = {'enter': 67, 'esc': 59, 'space': 75, 'tab': 64, 'del': 77,
        'up': 84, 'down': 85, 'left': 82, 'right': 83, 'f1': 47}
for i, ch in enumerate('abcdefghijklmnopqrstuvwxyz'):
    KEYS[ch] = 1 + i
KEYS['0'] = 27
for i in range(1, 10):
    KEYS[str(i)] = 27 + i
# The script table of the input layer holds this many entries.
MAX_ENTRIES = 512


def build(steps):
    t = 500
    out = []

    def press(code):
        nonlocal t
        out.append((t, '+', code))
        out.append((t + 100, '-', code))
        t += 350

    for step in steps:
        kind, _, arg = step.partition(':')
        if kind == 'w':
            t += int(arg)
        elif kind == 'k':
            press(KEYS[arg])
        elif kind == 't':
            for ch in arg:
                press(KEYS[ch.lower()])
        elif kind == 'climb':
            end = t + int(arg)
            jump, right, left = KEYS['space'], KEYS['right'], KEYS['left']
            out.append((t, '+', jump))
            going = right
            out.append((t, '+', going))
            while t + 2500 < end:
                t += 2500
                out.append((t, '-', going))
                going = left if going == right else right
                out.append((t, '+', going))
            t = end
            out.append((t, '-', going))
            out.append((t, '-', jump))
            t += 100
        else:
            raise SystemExit('unknown step: ' + step)
    if len(out) > MAX_ENTRIES:
        raise SystemExit('%d entries: more than the script table holds' % len(out))
    return ','.join('%d%s%d' % e for e in out), t


if __name__ == '__main__':
    text, end = build(sys.argv[2:])
    with open(sys.argv[1], 'w') as f:
        f.write(text + '\n')
    # The run's length: the last key plus a margin, for --exit-after-ms.
    print(end + 5000)
