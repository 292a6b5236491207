#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the programs, the data set under
# share/, the desktop entry, the AppStream file, the replay type and the
# icons in every size; the installed game starts headless from another
# folder with no data option, finds its data (the log shows the data
# loaded, and no failure), and the installed checker checks a
# fixture. The Debian package (cpack) holds the same and starts the same
# way when unpacked. The build folder is the one holding the program under
# test.
set -u
exe="$1"; work="$2"
build="$(cd "$(dirname "$exe")" && pwd)"
src="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"; mkdir -p "$work/elsewhere"
. "$(dirname "$0")/../support/script_scratch.sh"
fail() { echo "FAIL: $*"; exit 1; }
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(tail -5 "$work/install.log")"
for f in bin/skyhopper bin/qzrcheck \
         share/skyhopper/data/data.dat share/skyhopper/data/loading.dat share/skyhopper/data/sfx15.dat \
         share/skyhopper/characters/rodney_the_homeboy/rodney_the_homeboy.txt \
         share/applications/invalid.skyhopper.SkyHopper.desktop \
         share/metainfo/invalid.skyhopper.SkyHopper.metainfo.xml \
         share/mime/packages/skyhopper-replay.xml; do
    [ -s "$prefix/$f" ] || fail "missing $f"
done
[ -e "$prefix/bin/data" ] && fail "data installed beside the program instead of under share/"
for n in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${n}x${n}/apps/skyhopper.png"
    [ -s "$icon" ] || fail "no ${n}x${n} icon"
    size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(32); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d"%struct.unpack(">II",d[16:24]))' "$icon") ||
        fail "${n}x${n} icon is no PNG"
    [ "$size" = "${n}x${n}" ] || fail "${n}x${n} icon is $size"
done
grep -qx 'Exec=skyhopper %f' "$prefix/share/applications/invalid.skyhopper.SkyHopper.desktop" || fail "desktop Exec"
grep -qx 'Icon=skyhopper' "$prefix/share/applications/invalid.skyhopper.SkyHopper.desktop" || fail "desktop Icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/invalid.skyhopper.SkyHopper.desktop" || fail "desktop file invalid"
fi
python3 -c 'import sys, xml.dom.minidom as m; [m.parse(f) for f in sys.argv[1:]]' \
    "$prefix/share/metainfo/invalid.skyhopper.SkyHopper.metainfo.xml" "$prefix/share/mime/packages/skyhopper-replay.xml" ||
    fail "XML files do not parse"
# An SDL built from source comes along and is found beside the program.
if [ -e "$prefix/lib/skyhopper" ]; then
    ldd "$prefix/bin/skyhopper" | grep -q "libSDL3.so.0 => $prefix/.*lib/skyhopper/libSDL3.so.0" || fail "bundled SDL not used: $(ldd "$prefix/bin/skyhopper" | grep SDL)"
fi

# From another folder, no options but headless and a time limit.
cd "$work/elsewhere"
timeout -k 5 120 "$prefix/bin/skyhopper" --headless --exit-after-ms 4000 >"$work/run.out" 2>&1; status=$?
[ $status -eq 0 ] || fail "installed game: status $status: $(cat "$work/run.out")"
log="$XDG_DATA_HOME/SkyHopperPort/SkyHopper/log.txt"
[ -f "$log" ] || fail "no log in the default user folder: $(find "$work/home")"
grep -q '^Loading data$' "$log" || fail "data not loaded: $(cat "$log")"
grep -q 'Welcome to Sky Hopper' "$log" || fail "start-up did not finish: $(cat "$log")"
grep -q 'Failed to\|could not load' "$log" "$work/run.out" && fail "start-up failed: $(cat "$log")"
grep -q 'data was not found' "$work/run.out" && fail "data not found: $(cat "$work/run.out")"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files written to the current folder: $(ls -A)"

out=$("$prefix/bin/qzrcheck" -tiny "$src/tests/fixtures/replays/bot_seed5.qzr") || fail "installed checker"
echo "$out" | grep -q '^  <result>match</result>$' || fail "installed checker: $out"
# The Debian package: the same layout under /usr, dependencies by Debian
# package name, the bundled SDL named; unpacked, it starts the same way.
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && [ -f "$build/CPackConfig.cmake" ]; then
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(tail -5 "$work/cpack.log")"
    deb=$(ls "$work"/deb/skyhopper_1.5.1_*.deb) || fail "no package"
    info=$(dpkg-deb -f "$deb" Package Version Depends Description)
    echo "$info" | grep -q '^Depends: .*libc6.*libpng16-16.*libvorbisfile3' || fail "depends: $info"
    echo "$info" | grep -qi 'sdl' && ! dpkg-deb -f "$deb" Depends | grep -qi sdl || fail "SDL not named as bundled: $info"
    dpkg-deb -x "$deb" "$work/root"
    [ -x "$work/root/usr/bin/skyhopper" ] && [ -s "$work/root/usr/share/skyhopper/data/data.dat" ] || fail "package layout"
    rm -rf "$work/home/.local/share/SkyHopperPort"
    timeout -k 5 120 "$work/root/usr/bin/skyhopper" --headless --exit-after-ms 4000 >"$work/deb.out" 2>&1 ||
        fail "packaged game: $(cat "$work/deb.out")"
    grep -q 'Welcome to Sky Hopper' "$log" || fail "packaged game did not start: $(cat "$log")"
fi
echo "ok"
