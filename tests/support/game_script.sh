# Sourced first by the end-to-end scripts that run the game on the data set
# the build generated; their command line is the game program and the
# script's own folder. Sets exe, work, build (the program's folder, which
# holds the data set) and support (this folder), makes the work folder
# afresh and goes there (what the programs write outside the folders given
# to them lands there too), and defines fail and lines_in_order.
exe="$1"; work="$2"
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$(dirname "$exe")" && pwd)"
rm -rf "$work"; mkdir -p "$work"
# Both stay usable after the change of folder, also when given relative.
exe="$build/$(basename "$exe")"
work="$(cd "$work" && pwd)"
. "$support/script_scratch.sh"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$build/data/data.dat" ] || fail "no data set in $build"
# True when the lines $2... appear in the file $1 in that order (whole lines).
lines_in_order() {
    python3 - "$@" <<'PY'
import sys
got = open(sys.argv[1]).read().splitlines()
want = sys.argv[2:]
i = 0
for line in got:
    if i < len(want) and line == want[i]:
        i += 1
if i < len(want):
    print("missing or out of order: %r" % want[i])
    sys.exit(1)
PY
}
