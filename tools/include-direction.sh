#!/usr/bin/env bash
# include-direction.sh: fails when a source file includes a header from its own layer's peer
# or from a layer above it. Usage: tools/include-direction.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# The layers from the bottom up; a folder may include its own headers and those of lower
# layers only. The more specific folder comes first (ranking/window before ranking). The
# ranking's rules know no file: its store sits on them, and its window on both. The players
# the game never calls sit on the sound, which may not reach them. The test support (child
# processes, temporary folders, modal helpers) sits below the benchmark and the tests that share it.
layers=(
  "core:0"
  "ranking/window:3" "ranking/store:2" "ranking:1" "sound/never_called:2" "sound:1" "assets:1"
  "widgets:2"
  "ui:3"
  "app:4" "nullgame:4" "tools:4" "tests/support:4"
  "bench:5"
  "tests:6"
)

# Folders private to their library: only the listed folders may include from them, so the
# core's inside (the tick, the strike, the reset of a game) is reached only through its door.
private=(
  "core/inside:core tests/core"
)

# may_include_private FILE INCLUDED: fails when INCLUDED lies in a private folder that FILE may
# not reach.
may_include_private() {
  local entry folder allowed reader
  for entry in "${private[@]}"; do
    folder=${entry%%:*}
    case "$2" in "$folder"/*) ;; *) continue ;; esac
    for reader in ${entry#*:}; do
      case "$1" in "$reader"/*) return 0 ;; esac
    done
    return 1
  done
}

# layer_of PATH: prints "FOLDER RANK" of the first layer PATH lies in, nothing otherwise.
layer_of() {
  local entry folder
  for entry in "${layers[@]}"; do
    folder=${entry%%:*}
    case "$1" in "$folder"/*) echo "$folder ${entry##*:}"; return ;; esac
  done
}

faults=0
cd "$root"
while IFS= read -r file; do
  read -r from_folder from_rank <<<"$(layer_of "$file")" || continue
  [ -n "${from_folder:-}" ] || continue
  while IFS= read -r included; do
    if ! may_include_private "$file" "$included"; then
      echo "$file includes $included: it is private to its library" >&2
      faults=$((faults + 1))
    fi
    read -r to_folder to_rank <<<"$(layer_of "$included")" || continue
    [ -n "${to_folder:-}" ] || continue
    if [ "$to_folder" != "$from_folder" ] && [ "$to_rank" -ge "$from_rank" ]; then
      echo "$file includes $included: $from_folder/ may not include $to_folder/" >&2
      faults=$((faults + 1))
    fi
    unset to_folder to_rank
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  unset from_folder from_rank
done < <(find core ranking sound assets widgets ui app nullgame tools bench tests -type f \
           \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$faults" -ne 0 ]; then
  echo "include-direction: $faults include(s) run against the layering" >&2
  exit 1
fi
echo "include-direction: every include runs downwards"
