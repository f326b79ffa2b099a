#!/usr/bin/env bash
# rankin_e2e.sh: a score that ranks in is named on the letter grid, committed, saved, and
# shown again after a restart.
source "$(dirname "$0")/lib.sh"

# A table of low scores, so that a game without a single click (score 0) takes first place.
prepare_ranking() {
  local dir=$1 first=$2
  mkdir -p "$dir"
  : >"$dir/ztscore.dat"
  for _ in $(seq 30); do printf '\x9c\xff' >>"$dir/ztscore.dat"; done # -100
  {
    printf '"%s"\r\n' "$first"
    for _ in $(seq 29); do printf '"Old"\r\n'; done
  } >"$dir/ztname.dat"
}

open_main() {
  geometry "$SPLASH"
  click_at $((WX + 300)) $((WY + 220))
  MAIN=$(wait_window 'ZUBI叩き')
}

# The first row's name as the ranking menu's view of level 1 shows it.
first_name_in_view() {
  local out=$1
  keys "$MAIN" alt+g r f
  local view
  view=$(wait_window 'The Ranking')
  geometry "$view"
  [ "$WW" -ge 353 ] && [ "$WW" -le 359 ] || fail "the menu view is $WW wide"
  import -window root "$WORK/view.png"
  convert "$WORK/view.png" -crop "161x25+$((WX + 64))+$((WY + 48))" +repage "$out"
  [ "$(count_colour "$WORK/view.png" $((WX + 64)) $((WY + 48)) 161 25 '#FFFF00')" -gt 20 ] ||
    fail "the first row shows no name"
  click_at $((WX + 128 + 48)) $((WY + 328 + 12))
  window_gone "$view" || fail "the menu view did not close"
}

start_display
PLAY=$WORK/play
prepare_ranking "$PLAY" "Old"
start_game "$PLAY"
open_main
keys "$MAIN" alt+g s

RANK=$(wait_window 'The Ranking' 90)
geometry "$RANK"
[ "$WW" -ge 564 ] && [ "$WH" -ge 321 ] && [ "$WH" -le 327 ] || fail "the rank-in window is ${WW}x${WH}"
shot rankin >/dev/null
GX=$((WX + 362)) GY=$((WY + 42))
letter() { click_at $((GX + 20 * $1 + 10)) $((GY + 20 * $2 + 10)) "${3:-1}"; }
letter 5 2     # Z
letter 0 5     # u
letter 1 3     # b
letter 8 3     # i
letter 3 5     # x
letter 3 5 3   # a right click takes the x back
click_at $((WX + 416 + 48)) $((WY + 288 + 12))
window_gone "$RANK" || fail "the rank-in window did not close on OK"

first=$(head -c 8 "$PLAY/ztname.dat" | od -An -c | tr -s ' ')
[ "$(head -n1 "$PLAY/ztname.dat")" = $'"Zubi"\r' ] || fail "the names file starts with: $first"
[ "$(sed -n 2p "$PLAY/ztname.dat")" = $'"Old"\r' ] || fail "the old first place did not move down"
[ "$(grep -c . "$PLAY/ztname.dat")" = 30 ] || fail "the names file does not have 30 lines"
[ "$(od -An -tx1 -N4 "$PLAY/ztscore.dat" | tr -d ' ')" = 00009cff ] || fail "the score file does not start with 0, -100"
[ "$(stat -c %s "$PLAY/ztscore.dat")" = 60 ] || fail "the score file is not 60 bytes"

stop_game
start_game "$PLAY"
open_main
first_name_in_view "$WORK/after.png"
stop_game

# The same view from files that hold the name by construction.
REF=$WORK/reference
prepare_ranking "$REF" "Zubi"
printf '\x00\x00' | dd of="$REF/ztscore.dat" conv=notrunc status=none
start_game "$REF"
open_main
first_name_in_view "$WORK/expected.png"
[ "$(compare -metric AE "$WORK/after.png" "$WORK/expected.png" null: 2>&1)" = 0 ] ||
  fail "after the restart the first row does not show the committed name"
echo "1 passed, 0 failed"
