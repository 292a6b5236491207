#!/usr/bin/env bash
# The layering check must name an upward include by file and line, and pass
# a tree whose includes all go downward. Usage: <check script> <scratch dir>
set -euo pipefail
check="$1"; dir="$2"
rm -rf "$dir"; mkdir -p "$dir/platform" "$dir/a4" "$dir/game/sim" "$dir/game/records"

printf '#include "platform/plat_sdl.h"\n#include "x87/x87.h"\n#include "config/skyhop_passwords.h"\n' > "$dir/a4/ok.cpp"
printf '#include "game/records/replay.h"\n#include "local.h"\n' > "$dir/game/sim/ok.h"
if ! out=$(bash "$check" "$dir"); then
  echo "FAIL: a tree with downward includes only was refused:"; echo "$out"; exit 1
fi

# One planted upward include per kind: a lower library naming a higher one,
# a sibling naming the one above it, and a library naming the tests.
printf '// a comment\n#include "platform/sched.h"\n#include "a4/a4_bitmap.h"\n' > "$dir/platform/up.cpp"
printf '#include "game/sim/play.h"\n' > "$dir/game/records/up.h"
printf '  #  include "tests/support/scratch.h"\n' > "$dir/a4/up2.cpp"
if out=$(bash "$check" "$dir" 2>&1); then
  echo "FAIL: planted upward includes were not found"; exit 1
fi
for want in 'platform/up.cpp:3:' 'game/records/up.h:1:' 'a4/up2.cpp:1:'; do
  if ! grep -q "^$want" <<<"$out"; then
    echo "FAIL: '$want' not reported:"; echo "$out"; exit 1
  fi
done
if grep -q 'ok\.\(cpp\|h\)' <<<"$out"; then
  echo "FAIL: a downward include was reported:"; echo "$out"; exit 1
fi
echo "PASS"
