#!/usr/bin/env bash
# The replay checker and "skyhopper -check" give the same bytes on standard
# output, the same exit status and the same trace lines (digest and
# verbose) for every fixture replay and report flag, and for the error
# cases: a tampered file, a missing file, no file. The digests match the
# expected ones of the fixtures. The checker links no SDL.
set -u
exe="$1"; work="$2"
build="$(cd "$(dirname "$exe")" && pwd)"
qzr="$build/qzrcheck"
src="$(cd "$(dirname "$0")/../.." && pwd)"
fixtures="$src/tests/fixtures/replays"
rm -rf "$work"; mkdir -p "$work/user"
. "$(dirname "$0")/../support/script_scratch.sh"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$qzr" ] || fail "no $qzr"
if ldd "$qzr" | grep -qi sdl; then fail "qzrcheck links SDL: $(ldd "$qzr")"; fi

cp "$fixtures/bot_seed5.qzr" tampered.qzr
python3 - "$work/tampered.qzr" <<'PY' || fail "could not edit"
import sys, struct
p = sys.argv[1]; b = bytearray(open(p, 'rb').read())
struct.pack_into('<i', b, 74, struct.unpack_from('<i', b, 74)[0] + 1)
open(p, 'wb').write(b)
PY

# One comparison: the same arguments to both; stdout, status and the trace.
n=0
compare() {
    n=$((n + 1))
    rm -f "g$n.trace" "q$n.trace"
    "$exe" --user-dir "$work/user" --sim-trace "g$n.trace" -check "$@" >"g$n.out"; gs=$?
    "$qzr" --sim-trace "q$n.trace" -check "$@" >"q$n.out"; qs=$?
    [ $gs -eq $qs ] || fail "status $gs (game) vs $qs (checker) for: $*"
    cmp -s "g$n.out" "q$n.out" || fail "reports differ for: $*: $(diff "g$n.out" "q$n.out" | head -5)"
    if [ -e "g$n.trace" ] || [ -e "q$n.trace" ]; then
        cmp -s "g$n.trace" "q$n.trace" || fail "traces differ for: $*"
    fi
}

for f in "$fixtures"/*.qzr; do
    name=$(basename "$f")
    for flags in "-tiny" "" "-all" "-jumps -keys" "-combos -sd"; do
        # shellcheck disable=SC2086
        compare $flags "$f"
    done
    # The fixtures' digests are known.
    want=$(grep "^$name " "$fixtures/expected_trace.txt" | cut -d' ' -f2-)
    [ -n "$want" ] || fail "no expected trace for $name"
    [ "$(cat "q$n.trace")" = "$want" ] || fail "$name: trace $(cat "q$n.trace") expected $want"
    # Every tick's line as well.
    SKYHOP_TRACE_VERBOSE=1 compare -tiny "$f"
    [ "$(wc -l < "q$n.trace")" -gt 1000 ] || fail "$name: verbose trace too short"
    # From the replay's own folder, by a relative name.
    (cd "$fixtures" && "$qzr" -tiny "$name") >rel.out || fail "relative name"
    cmp -s rel.out "g$((n - 5)).out" || fail "relative name gives another report"
done

compare -tiny tampered.qzr
grep -q '^<qzrcheck_results status="error">tampered.qzr</qzrcheck_results>$' "q$n.out" || fail "tampered: $(cat "q$n.out")"
compare -tiny "$work/sub/none.qzr"
compare -all
compare -TINY -Keys "$fixtures/bot_seed1.qzr"

# The checker's own command line: "-check" may be left out, the game's
# platform options are accepted.
"$qzr" -tiny "$fixtures/bot_seed1.qzr" >a.out; s1=$?
"$qzr" --data /nowhere --headless --user-dir /nowhere -check -tiny "$fixtures/bot_seed1.qzr" >b.out; s2=$?
[ $s1 -eq 0 ] && [ $s2 -eq 0 ] || fail "statuses $s1 $s2"
cmp -s a.out b.out || fail "platform options changed the report"
grep -q '^  <result>match</result>$' a.out || fail "no match: $(cat a.out)"
"$qzr" --version | head -n 1 | grep -qx 'Sky Hopper 1.5.1' || fail "--version"
"$qzr" --help | head -n 1 | grep -q '^Usage: qzrcheck' || fail "--help"
echo "ok ($n comparisons)"
