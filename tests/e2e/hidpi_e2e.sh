#!/usr/bin/env bash
# hidpi_e2e.sh: at QT_SCALE_FACTOR=2 under openbox the hammer cursor is the 32 x 32 picture
# enlarged to 64 x 64 with its hot spot on the striking face, and a click on the last device
# pixel of a letter cell picks that letter, not the next one.
source "$(dirname "$0")/lib.sh"
: "${CURSOR_IMAGE:?path of the cursor_image helper}"

# A table of low scores, so that a game without a single click takes first place.
prepare_ranking() {
  local dir=$1
  mkdir -p "$dir"
  : >"$dir/ztscore.dat"
  for _ in $(seq 30); do printf '\x9c\xff' >>"$dir/ztscore.dat"; done # -100
  for _ in $(seq 30); do printf '"Old"\r\n'; done >"$dir/ztname.dat"
}

# The client area's top left on the screen, in device pixels.
client_origin() {
  local info
  info=$(xwininfo -id "$1")
  CX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  CY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
}

export PRIVATE_SCREEN=1600x1200x24
start_display
start_wm
export QT_SCALE_FACTOR=2
PLAY=$WORK/play
prepare_ranking "$PLAY"
start_game "$PLAY"
client_origin "$SPLASH"
click_at $((CX + 600)) $((CY + 440))
MAIN=$(wait_window 'ZUBI叩き')
sleep 0.5

# Over the board (its drawing area starts at (2, 2) below the menu bar) the pointer is the hammer.
client_origin "$MAIN"
geometry "$MAIN" $((261 * 2))
xdotool mousemove $((WX + 2 * 100)) $((WY + 2 * 100))
sleep 0.5
read -r width height hotx hoty < <("$CURSOR_IMAGE" --dump "$WORK/cursor.ppm") || fail "no cursor image"
[ "$width x $height" = "64 x 64" ] || fail "the hammer is ${width}x${height} device pixels at scale 2"
[ "$hotx,$hoty" = "8,30" ] || fail "the hammer's hot spot is $hotx,$hoty"
convert "$ASSETS/cursor.png" -background '#FF00FF' -alpha remove -alpha off -scale 200% "$WORK/expected.ppm"
[ "$(compare -metric AE "$WORK/cursor.ppm" "$WORK/expected.ppm" null: 2>&1)" = 0 ] ||
  fail "the hammer is not the picture enlarged pixel for pixel"

# A game without a click ranks in; the rank-in window opens with the letter grid.
keys "$MAIN" alt+g s
RANK=$(wait_window 'The Ranking' 60)
sleep 0.5
client_origin "$RANK"
GX=$((CX + 2 * 362)) GY=$((CY + 2 * 42)) # the grid's drawing area, device pixels
# The last device pixel of a cell: its column 39 and row 39 of the cell's 40 x 40.
last_pixel_of() { click_at $((GX + 40 * $1 + 39)) $((GY + 40 * $2 + 39)); }
last_pixel_of 5 2 # Z
last_pixel_of 0 5 # u
last_pixel_of 1 3 # b
last_pixel_of 8 3 # i
shot rankin >/dev/null
click_at $((CX + 2 * (416 + 48))) $((CY + 2 * (288 + 12)))
window_gone "$RANK" || fail "the rank-in window did not close on OK"
first=$(head -n1 "$PLAY/ztname.dat" | tr -d '\r')
[ "$first" = '"Zubi"' ] || fail "the last device pixels of Z, u, b, i typed $first"
echo "1 passed, 0 failed"
