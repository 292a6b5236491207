#!/usr/bin/env bash
# `--help` and `--version` answer with status 0 before anything starts: no
# game data, no display (a video driver that does not exist) and no user
# folder is made.
set -u
exe="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work/empty"
. "$(dirname "$0")/../support/script_scratch.sh"
cd "$work/empty"
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEO_DRIVER=no-such-driver SDL_AUDIO_DRIVER=no-such-driver

out=$("$exe" --help); status=$?
[ $status -eq 0 ] || fail "--help: status $status"
[ "$(echo "$out" | head -n 1)" = "Usage: skyhopper [options] [replay.qzr | profile.qzp]" ] || fail "--help: $out"
echo "$out" | grep -q '^  --sim-trace FILE ' || fail "--help lacks --sim-trace"

out=$("$exe" --version); status=$?
[ $status -eq 0 ] || fail "--version: status $status"
[ "$(echo "$out" | head -n 1)" = "Sky Hopper 1.5.1" ] || fail "--version: $out"
echo "$out" | sed -n 2p | grep -q '^build 1\.5\.1' || fail "--version has no build line: $out"

# Among other options too, and the game never started: nothing was written.
"$exe" --renderer modern --version >/dev/null || fail "--version after an option"
[ -z "$(find "$work/home" -mindepth 3 -print -quit)" ] || fail "a folder was made: $(find "$work/home")"
[ -z "$(ls -A "$work/empty")" ] || fail "files appeared in the current folder"
echo "ok"
