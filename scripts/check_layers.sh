#!/usr/bin/env bash
# Layering check: every `#include "..."` of the source folders must point to
# the same folder or to one the folder is allowed to use (the libraries
# below it, docs/architecture.md). Prints each include that goes against
# the order as file:line and exits 1; exits 0 when there is none.
#
# Usage: scripts/check_layers.sh [ROOT]   (ROOT: the source tree, default
# the tree this script belongs to)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# folder: the folders its includes may name besides itself. `config` holds
# generated build settings and is open to every layer.
declare -A allowed=(
  [x87]=""
  [platform]=""
  [sound]="platform"
  [a4]="platform sound x87"
  [render]="a4 platform sound x87"
  [game/glue]="platform"
  [game/records]="game/glue a4 sound x87 platform"
  [game/sim]="game/records game/glue a4 sound x87 platform"
  [game/check]="game/sim game/records game/glue x87"
  [game/frontend]="game/sim game/records game/glue a4 sound x87 platform"
  [game/shell]="game/check game/frontend game/sim game/records game/glue render a4 sound x87 platform"
)
folders=(x87 platform sound a4 render game/glue game/records game/sim game/check game/frontend game/shell)

# The folder an include names: the longest known folder its path starts with.
folder_of() {
  local path="$1" best=""
  for f in "${folders[@]}" config tools tests; do
    if [[ "$path" == "$f"/* && ${#f} -gt ${#best} ]]; then best="$f"; fi
  done
  printf '%s' "$best"
}

bad=0
for from in "${folders[@]}"; do
  [ -d "$root/$from" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"; rest="${hit#*:}"; line="${rest%%:*}"; text="${rest#*:}"
    inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
    to=$(folder_of "$inc")
    # A name without a known folder is local to the including file.
    [ -z "$to" ] && continue
    [ "$to" = "$from" ] || [ "$to" = config ] && continue
    ok=0
    for a in ${allowed[$from]}; do [ "$a" = "$to" ] && ok=1; done
    if [ $ok -eq 0 ]; then
      printf '%s:%s: %s may not include "%s" (%s is not below it)\n' "${file#$root/}" "$line" "$from" "$inc" "$to"
      bad=1
    fi
  done < <(find "$root/$from" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
           xargs -0 -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)
done

# The replay checker's sources (game/checker_core.txt) build without SDL:
# they include only each other, config/ and the standard library.
core_list="$root/game/checker_core.txt"
core=()
if [ -f "$core_list" ]; then
  while IFS= read -r l; do
    l="${l%%#*}"; l="${l%"${l##*[![:space:]]}"}"
    [ -n "$l" ] && core+=("$l")
  done <"$core_list"
fi
is_core() {
  local p="$1" c
  for c in "${core[@]}"; do
    if [[ "$c" == */ ]]; then [[ "$p" == "$c"* && "${p#"$c"}" != */* ]] && return 0
    elif [ "$p" = "$c" ]; then return 0; fi
  done
  return 1
}
core_files=()
for c in "${core[@]}"; do
  if [[ "$c" == */ ]]; then
    [ -d "$root/$c" ] || { echo "game/checker_core.txt: no folder $c"; bad=1; continue; }
    while IFS= read -r -d '' f; do core_files+=("${f#$root/}"); done < \
      <(find "$root/$c" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
  elif [ -f "$root/$c" ]; then
    core_files+=("$c")
  else
    echo "game/checker_core.txt: no file $c"; bad=1
  fi
done
sdl_include='#[[:space:]]*include[[:space:]]*<SDL'
quoted_include='#[[:space:]]*include[[:space:]]*"([^"]*)"'
for f in "${core_files[@]}"; do
  while IFS= read -r hit; do
    line="${hit%%:*}"; text="${hit#*:}"
    if [[ "$text" =~ $sdl_include ]]; then
      printf '%s:%s: the replay checker builds without SDL\n' "$f" "$line"; bad=1; continue
    fi
    [[ "$text" =~ $quoted_include ]] || continue
    inc="${BASH_REMATCH[1]}"
    [[ "$inc" == config/* ]] && continue
    # A name without a folder is beside the including file.
    [[ "$inc" == */* ]] || inc="$(dirname "$f")/$inc"
    if ! is_core "$inc"; then
      printf '%s:%s: "%s" is not among the replay checker'"'"'s sources (game/checker_core.txt)\n' "$f" "$line" "$inc"
      bad=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$root/$f" || true)
done

if [ $bad -ne 0 ]; then
  echo "layering check: includes against the order of docs/architecture.md" >&2
  exit 1
fi
echo "layering check: every include goes downward"
