#!/usr/bin/env bash
# Installs everything the project needs on a Debian 12 machine.
# Idempotent: packages already present are not touched, and SDL3 is only
# built when no SDL3 >= 3.2 can be found. Run as root (or through sudo).
# With --cross (or SKYHOP_CROSS=1) it also installs the aarch64 cross
# compiler and qemu-user for scripts/cross_check.sh.
set -euo pipefail

SDL_PREFIX="${SKYHOP_SDL_PREFIX:-/usr/local}"
SDL_MIN="3.2.0"
SDL_SOURCE_SUITE="${SKYHOP_SDL_SUITE:-trixie}"

log() { printf 'setup: %s\n' "$*"; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    log "not root and no sudo: cannot install packages"; exit 1; fi
fi

# Tool chain, libraries and test tools. SDL's own build dependencies come
# first so that the SDL we build is a full desktop build (X11, Wayland,
# ALSA, PulseAudio, PipeWire).
PKGS=(
  build-essential g++ clang libclang-rt-14-dev cmake ninja-build pkg-config git
  ca-certificates dpkg-dev xz-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libogg-dev libvorbis-dev libfreetype-dev fonts-dejavu-core
  espeak-ng
  xvfb xauth
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxfixes-dev libxi-dev
  libxss-dev libxtst-dev libxkbcommon-dev libwayland-dev wayland-protocols
  libegl-dev libgl-dev libgles-dev libdrm-dev libgbm-dev libdecor-0-dev
  libasound2-dev libpulse-dev libpipewire-0.3-dev libdbus-1-dev libudev-dev
  libibus-1.0-dev
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

export DEBIAN_FRONTEND=noninteractive
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${#missing[@]} package(s): ${missing[*]}"
  $SUDO apt-get update -qq
  apt_updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  log "all Debian packages present"
fi

# The cross-architecture check of the replay checker (scripts/cross_check.sh)
# needs Debian's aarch64 cross compiler and qemu-user; installed only when
# asked: "bash scripts/setup.sh --cross" or SKYHOP_CROSS=1.
want_cross=0
for a in "$@"; do [ "$a" = "--cross" ] && want_cross=1; done
[ "${SKYHOP_CROSS:-0}" = 1 ] && want_cross=1
if [ $want_cross -eq 1 ]; then
  cross_missing=()
  for p in g++-aarch64-linux-gnu qemu-user; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      cross_missing+=("$p")
    fi
  done
  if [ ${#cross_missing[@]} -gt 0 ]; then
    log "installing the cross-check tools: ${cross_missing[*]}"
    [ $apt_updated -eq 1 ] || $SUDO apt-get update -qq
    apt_updated=1
    $SUDO apt-get install -y -qq --no-install-recommends "${cross_missing[@]}"
  else
    log "cross-check tools present"
  fi
fi

have_sdl3() {
  PKG_CONFIG_PATH="$SDL_PREFIX/lib/pkgconfig:${PKG_CONFIG_PATH:-}" \
    pkg-config --atleast-version="$SDL_MIN" sdl3 2>/dev/null
}

if have_sdl3; then
  log "SDL3 $(PKG_CONFIG_PATH="$SDL_PREFIX/lib/pkgconfig" pkg-config --modversion sdl3) present"
  exit 0
fi

# The mirror the machine already uses, read from its apt configuration
# (deb822 ".sources" files or the one-line "sources.list" form).
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  m=$(awk 'BEGIN{IGNORECASE=1} /^URIs:/ {for(i=2;i<=NF;i++) if ($i !~ /security/) {print $i; exit}}' "$f")
  if [ -n "$m" ] && grep -qi '^Suites:.*bookworm' "$f"; then mirror="$m"; break; fi
done
if [ -z "$mirror" ]; then
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    m=$(awk '$1=="deb" { for(i=2;i<=NF;i++) if ($i ~ /^[a-z]+:\/\//) { if ($i !~ /security/ && $(i+1) ~ /^bookworm/) { print $i; exit } } }' "$f")
    if [ -n "$m" ]; then mirror="$m"; break; fi
  done
fi
if [ -z "$mirror" ]; then
  log "no Debian mirror found in the apt configuration"; exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d"
printf 'deb-src %s %s main\n' "$mirror" "$SDL_SOURCE_SUITE" > "$work/apt/sources.list"
aptopts=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
         -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
         -o "Dir::State::Lists=$work/apt/lists"
         -o "APT::Get::List-Cleanup=0"
         -o "APT::Sandbox::User=root")  # the temporary folder is root's own
log "fetching the libsdl3 source package ($SDL_SOURCE_SUITE)"
apt-get "${aptopts[@]}" update -qq
(cd "$work" && apt-get "${aptopts[@]}" source --download-only -qq libsdl3)
dsc=$(ls "$work"/libsdl3_*.dsc | head -n 1)
(cd "$work" && dpkg-source --no-check -x "$dsc" sdl3-src >/dev/null)

log "building SDL3 into $SDL_PREFIX"
cmake -S "$work/sdl3-src" -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$SDL_PREFIX" \
  -DCMAKE_INSTALL_LIBDIR=lib \
  -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_TESTS=OFF \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF >"$work/configure.log" 2>&1 \
  || { tail -n 40 "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 \
  || { tail -n 40 "$work/build.log"; exit 1; }
$SUDO cmake --install "$work/build" >/dev/null
$SUDO ldconfig
have_sdl3 || { log "SDL3 was built but is not found"; exit 1; }
log "SDL3 $(PKG_CONFIG_PATH="$SDL_PREFIX/lib/pkgconfig" pkg-config --modversion sdl3) installed"
