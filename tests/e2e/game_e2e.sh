#!/usr/bin/env bash
# game_e2e.sh: a player's first game in the real binary: the splash, the empty board and the
# panel, creatures during the game, the result view at its end and "Time Out" on the panel.
source "$(dirname "$0")/lib.sh"

start_display
start_game "$WORK/play"
geometry "$SPLASH"
[ "$WW" = 600 ] && [ "$WH" = 440 ] || fail "the splash's client area is ${WW}x${WH}"
click_at $((WX + 300)) $((WY + 220))
MAIN=$(wait_window 'ZUBI叩き')
window_gone "$SPLASH" || fail "the splash is still there after its click"

geometry "$MAIN" 261
[ "$WW" = 427 ] || fail "the main window's client area is $WW wide"
[ $((WX * 2 + WW)) -le 1026 ] && [ $((WX * 2 + WW)) -ge 1022 ] || fail "the main window is not centred: x=$WX"

idle=$(shot idle)
[ -z "$(cells_not_empty "$idle" "$WX" "$WY")" ] || fail "the board does not show sixteen empty holes at start-up"

# Each panel text in its colour at its place: x, y, w, h in the panel's drawing area.
PX=$((WX + 266)) PY=$((WY + 2))
expect_text() {
  local file=$1 what=$2 x=$3 y=$4 w=$5 h=$6 colour=$7 min=${8:-30}
  local n
  n=$(count_colour "$file" $((PX + x)) $((PY + y)) "$w" "$h" "$colour")
  [ "$n" -ge "$min" ] || fail "$what: only $n pixels of $colour"
}
expect_text "$idle" "level caption" 8 8 65 25 '#FFFF00'
expect_text "$idle" "level name" 8 48 137 25 '#FFFFFF'
expect_text "$idle" "time caption" 8 88 49 25 '#FFFF00'
expect_text "$idle" "time" 8 128 137 25 '#00FF00'
expect_text "$idle" "score caption" 8 176 49 25 '#FFFF00'
expect_text "$idle" "score" 8 208 137 25 '#00FF00' 10
[ "$(count_colour "$idle" $((PX + 8)) $((PY + 128)) 137 25 '#FF0000')" = 0 ] || fail "Time Out shows before any game"

keys "$MAIN" alt+g s
seen=0
for i in $(seq 40); do
  sleep 0.4
  now=$(shot "game$i")
  if [ -n "$(cells_not_empty "$now" "$WX" "$WY")" ]; then seen=1; break; fi
done
[ "$seen" = 1 ] || fail "no creature appeared in 16 seconds"
[ "$(differing_pixels "$now" $((PX + 8)) $((PY + 128)) "$(convert "$idle" -crop 137x25+$((PX + 8))+$((PY + 128)) +repage "$WORK/t0.png" && echo "$WORK/t0.png")")" != 0 ] ||
  fail "the countdown did not move"

RANK=$(wait_window 'The Ranking' 90)
geometry "$RANK"
[ "$WW" -ge 353 ] && [ "$WW" -le 359 ] && [ "$WH" -ge 353 ] || fail "the result view is ${WW}x${WH}"
result=$(shot result)
# The result view's OK button closes it.
click_at $((WX + 128 + 48)) $((WY + 328 + 12))
window_gone "$RANK" || fail "the result view did not close on OK"
geometry "$MAIN" 261
over=$(shot over)
expect_text "$over" "Time Out" 8 128 137 25 '#FF0000'
[ "$(count_colour "$over" $((PX + 8)) $((PY + 128)) 137 25 '#00FF00')" = 0 ] || fail "the time shows through Time Out"
kill -0 "$GAME_PID" || fail "the game ended by itself"
echo "1 passed, 0 failed"
