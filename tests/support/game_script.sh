# Sourced first by the end-to-end scripts that run the game on the data set
# the build generated; their command line is the game program and the
# script's own folder. Sets exe, work, build (the program's folder, which
# holds the data set) and support (this folder), makes the work folder
# afresh and goes there (what the programs write outside the folders given
# to them lands there too), and defines fail.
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
