#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# normal build with gcc (unit, end-to-end and fuzz-corpus tests), then the
# unit tests again in a clang build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Both builds treat warnings as errors, so the
# code stays warning-free with both compilers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYHOP_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-san -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-O1 \
  -DSKYHOP_SANITIZE=ON -DSKYHOP_BENCH=OFF -DSKYHOP_WERROR=ON >/dev/null
cmake --build build-san -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j "$jobs" -L unit -E '^Present'
# The window tests load the system's software GL driver, which leaks and is
# unloaded before the leak check can name it; they run with every other
# check but that one.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j "$jobs" -L unit -R '^Present'
# The whole game under the sanitizers: the short soak (starts on hostile
# files, watched replays, menu sessions).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir build-san --output-on-failure -R '^e2e_soak$'
