#!/usr/bin/env bash
# command_line.sh: what a user meets at zubi-nullgame's command line: usage, scripts that cannot
# be read, a byte-order mark, steps left unplayed, and the ranking's folder.
# Usage: command_line.sh NULLGAME SOURCE_DIR
set -uo pipefail
nullgame=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
faults=0

# expect STATUS PATTERN ARGS...: the run exits with STATUS and its output (both streams) holds PATTERN.
expect() {
  local status=$1 pattern=$2 got
  shift 2
  out=$("$nullgame" "$@" 2>&1); got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAIL: zubi-nullgame $* exited $got (wanted $status) and said:" >&2
    printf '%s\n' "$out" | head -5 >&2
    echo "  (wanted: $pattern)" >&2
    faults=$((faults + 1))
  fi
}

expect 0 "usage: zubi-nullgame" --help
expect 2 "usage: zubi-nullgame"
expect 2 "usage: zubi-nullgame" --frobnicate game
expect 2 "it is a folder, not a game script" "$work"
expect 2 "cannot read $work/missing.game: No such file or directory" "$work/missing.game"

printf '\xEF\xBB\xBFseed 3\nlevel 2\nstart\ntick 5 pause\ntick 9 press left 1 1\nrank 1\nspell A\nok\nspell A\n' >"$work/bom.game"
expect 0 "> seed 3" "$work/bom.game"
expect 0 "> tick 9 press left 1 1: not played, the game stands paused" "$work/bom.game"
expect 0 "not played: the menu view has no letter grid" "$work/bom.game"
expect 0 "> spell A: not played, no ranking window is open" "$work/bom.game"
expect 0 "game left paused" "$work/bom.game"

printf 'start\ntick 3 quit\ntick 4 press left 1 1\nstart\n' >"$work/quit.game"
expect 0 "> tick 4 press left 1 1: not played, the process had ended" "$work/quit.game"
expect 0 "> start: not played, the process had ended" "$work/quit.game"
if "$nullgame" "$work/quit.game" | grep -q "sound may rest"; then
  echo "FAIL: code ran after the process ended" >&2
  faults=$((faults + 1))
fi

# The ranking is kept in the folder given, and only a temporary one is removed.
mkdir "$work/ranking"
printf 'reset\n' >"$work/reset.game"
expect 0 "ranking reset: every level back to the default table, saved" --ranking "$work/ranking" "$work/reset.game"
[ -s "$work/ranking/ztscore.dat" ] && [ -s "$work/ranking/ztname.dat" ] || {
  echo "FAIL: the ranking files were not kept in the folder given" >&2
  faults=$((faults + 1))
}
mkdir "$work/tmp"
TMPDIR=$work/tmp "$nullgame" "$work/reset.game" >/dev/null
if [ -n "$(ls -A "$work/tmp")" ]; then
  echo "FAIL: the temporary ranking folder was left behind" >&2
  faults=$((faults + 1))
fi

[ "$faults" -eq 0 ] && echo "command_line: ok"
exit $(( faults > 0 ))
