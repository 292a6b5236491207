#!/usr/bin/env bash
# Cross-build identity of the replay checker: builds qzrcheck with gcc and
# clang at -O0 and -O3 for this machine, and with Debian's aarch64 cross
# compiler at -O0 and -O3, runs every build on the fixture replays (the
# aarch64 builds under qemu-user) and compares each report (every section:
# -all) and each per-tick trace (SKYHOP_TRACE_VERBOSE) byte for byte with
# the first build's. With --game, "skyhopper -check" is compared as well.
#
# Usage: scripts/cross_check.sh [--work DIR] [--game PATH] [--replays DIR]...
#   --work DIR     builds and outputs (default: build-cross/ in the tree)
#   --game PATH    the game program to compare too
#   --replays DIR  more .qzr files to check (default: tests/fixtures/replays)
# Needs: gcc, clang, cmake, ninja, g++-aarch64-linux-gnu and qemu-user
# (bash scripts/setup.sh --cross installs the last two). Exits 0 when every
# output of every build is identical, 1 on a difference, 2 when a tool is
# missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$root/build-cross"
game=""
replay_dirs=("$root/tests/fixtures/replays")
while [ $# -gt 0 ]; do
  case "$1" in
    --work) work="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --replays) replay_dirs+=("$2"); shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

for tool in gcc g++ clang clang++ cmake ninja aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "cross_check: $tool is missing (bash scripts/setup.sh --cross)" >&2; exit 2; }
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
mkdir -p "$work"

# name | cmake arguments | how to run the program
configs=(
  "x86_64-gcc-O3|-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release|"
  "x86_64-gcc-O0|-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug|"
  "x86_64-clang-O3|-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release|"
  "x86_64-clang-O0|-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug|"
  "aarch64-gcc-O3|-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchain-aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release|qemu-aarch64"
  "aarch64-gcc-O0|-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchain-aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Debug|qemu-aarch64"
)
if [ "$(uname -m)" != x86_64 ]; then
  echo "cross_check: this script compares x86-64 builds with aarch64 ones; run it on x86-64" >&2; exit 2
fi

replays=()
for d in "${replay_dirs[@]}"; do
  for f in "$d"/*.qzr; do [ -f "$f" ] && replays+=("$f"); done
done
[ ${#replays[@]} -gt 0 ] || { echo "cross_check: no replays" >&2; exit 2; }

# Runs one program on every replay into $2: the -all report, the status and
# the per-tick trace of each.
run_all() {
  local out="$1"; shift
  rm -rf "$out"; mkdir -p "$out"
  local f name status
  for f in "${replays[@]}"; do
    name=$(basename "$f" .qzr)
    status=0
    SKYHOP_TRACE_VERBOSE=1 "$@" --sim-trace "$out/$name.trace" -check -all "$f" >"$out/$name.report" || status=$?
    echo "$status" >"$out/$name.status"
  done
}

for c in "${configs[@]}"; do
  IFS='|' read -r name args runner <<<"$c"
  echo "cross_check: building $name"
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$work/$name" -G Ninja -DSKYHOP_CHECKER_ONLY=ON -DSKYHOP_WERROR=ON "${launcher[@]}" $args >"$work/$name.configure.log" 2>&1 ||
    { cat "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/$name" --target qzrcheck -j2 >"$work/$name.build.log" 2>&1 ||
    { cat "$work/$name.build.log"; exit 1; }
  if command -v file >/dev/null; then file -b "$work/$name/qzrcheck" | cut -c1-100 | sed 's/^/  /'; fi
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  run_all "$work/out-$name" $runner "$work/$name/qzrcheck"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  printf '  %d replays checked (with per-tick traces) in %d ms\n' "${#replays[@]}" "$ms"
done
names=()
for c in "${configs[@]}"; do names+=("${c%%|*}"); done
if [ -n "$game" ]; then
  echo "cross_check: running the game's check mode"
  mkdir -p "$work/game-user"
  run_all "$work/out-game" "$game" --user-dir "$work/game-user"
  names+=(game)
fi

ref="${names[0]}"
bad=0
printf '\n%-18s %s\n' "build" "identical to $ref (reports, statuses, traces of ${#replays[@]} replays)"
for n in "${names[@]:1}"; do
  if diff -r -q "$work/out-$ref" "$work/out-$n" >"$work/diff-$n.txt" 2>&1; then
    printf '%-18s %s\n' "$n" "yes"
  else
    printf '%-18s %s\n' "$n" "NO: $(head -n 3 "$work/diff-$n.txt" | tr '\n' ' ')"
    bad=1
  fi
done
lines=$(cat "$work/out-$ref"/*.trace | wc -l)
echo "trace lines compared per build: $lines; final digests:"
for f in "$work/out-$ref"/*.trace; do
  printf '  %s %s\n' "$(basename "$f" .trace)" "$(tail -n 1 "$f")"
done
exit $bad
