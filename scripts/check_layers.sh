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
  [game/frontend]="game/sim game/records game/glue a4 sound x87 platform"
  [game/shell]="game/frontend game/sim game/records game/glue render a4 sound x87 platform"
)
folders=(x87 platform sound a4 render game/glue game/records game/sim game/frontend game/shell)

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
if [ $bad -ne 0 ]; then
  echo "layering check: includes against the order of docs/architecture.md" >&2
  exit 1
fi
echo "layering check: every include goes downward"
