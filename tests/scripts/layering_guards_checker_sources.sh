#!/usr/bin/env bash
# The replay checker's sources (game/checker_core.txt) may include only each
# other, config/ and the standard library: the layering check names an SDL
# include and an include of a file outside the list, and passes a list whose
# files keep to it. Usage: <check script> <scratch dir>
set -euo pipefail
check="$1"; dir="$2"
rm -rf "$dir"; mkdir -p "$dir/x87" "$dir/game/sim" "$dir/game/check" "$dir/a4"
cat > "$dir/game/checker_core.txt" <<'TXT'
# comment
x87/
game/check/
game/sim/play.cpp
game/sim/play.h
TXT
printf '#include <cstdio>\n#include "game/sim/play.h"\n#include "x87/x87.h"\n#include "config/skyhop_build.h"\n' > "$dir/game/check/run.cpp"
printf '#include "x87/x87.h"\n' > "$dir/game/sim/play.h"
printf '#include "play.h"\n' > "$dir/game/sim/play.cpp"
printf '#include <cstdint>\n' > "$dir/x87/x87.h"
# Files that are not listed may include what their folder may.
printf '#include "a4/a4_bitmap.h"\n#include <SDL3/SDL.h>\n' > "$dir/game/sim/draw.cpp"
if ! out=$(bash "$check" "$dir" 2>&1); then
  echo "FAIL: checker sources that keep to the list were refused:"; echo "$out"; exit 1
fi

printf '#include "game/sim/draw.h"\n' > "$dir/game/sim/play.cpp"
printf '#include <cstdint>\n  #  include <SDL3/SDL_stdinc.h>\n' > "$dir/x87/x87.h"
echo "game/sim/gone.cpp" >> "$dir/game/checker_core.txt"
if out=$(bash "$check" "$dir" 2>&1); then
  echo "FAIL: an SDL include in the checker's sources was not found"; exit 1
fi
for want in 'game/sim/play.cpp:1:' 'x87/x87.h:2:' 'game/checker_core.txt: no file game/sim/gone.cpp'; do
  if ! grep -q "^$want" <<<"$out"; then
    echo "FAIL: '$want' not reported:"; echo "$out"; exit 1
  fi
done
if grep -q 'draw\.cpp\|run\.cpp' <<<"$out"; then
  echo "FAIL: an allowed include was reported:"; echo "$out"; exit 1
fi
echo "PASS"
