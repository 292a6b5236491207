#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the data set
# generated into the build tree. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/skyhopper --data build "$@"
