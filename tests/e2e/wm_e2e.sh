#!/usr/bin/env bash
# wm_e2e.sh: the game under a real window manager (openbox): the splash, the main window and
# the ranking window open centred by their frames, the splash and the ranking window have no
# task-bar entry, and the close boxes of the splash and of the main window end the process.
source "$(dirname "$0")/lib.sh"

# Fails unless a frame of width x height stands at the screen's centre within one pixel.
expect_centred() {
  local what=$1 x=$2 y=$3 width=$4 height=$5
  # Twice the distance from the centre, to stay in whole numbers.
  local dx=$((2 * x - (SCREEN_W - width))) dy=$((2 * y - (SCREEN_H - height)))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "$what: frame at $x,$y (${width}x${height}) is $((dx / 2)),$((dy / 2)) off centre"
}

states_of() { xprop -id "$1" _NET_WM_STATE; }

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

process_ends() {
  wait_until 10 '' game_ended || return 1
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=''
  [ "$status" = 0 ] || fail "the game exited with $status"
}

# The close box is the frame's rightmost button in the caption bar.
click_close_box() {
  local id=$1
  frame_of "$id"
  click_at $((FX + FW - FR - FT / 2)) $((FY + FT / 2))
}

start_display
start_wm
read -r SCREEN_W SCREEN_H < <(xdpyinfo | awk '/dimensions:/ {split($2, a, "x"); print a[1], a[2]}')

PLAY=$WORK/play
start_game "$PLAY"
states_of "$SPLASH" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the splash has a task-bar entry: $(states_of "$SPLASH")"
frame_of "$SPLASH"
[ $((FW - FL - FR)) = 600 ] && [ $((FH - FT - FB)) = 440 ] || fail "the splash's client area is not 600x440"
expect_centred splash "$FX" "$FY" "$FW" "$FH"
shot splash >/dev/null

click_at $((FX + FL + 300)) $((FY + FT + 220))
MAIN=$(wait_window 'ZUBI叩き')
window_gone "$SPLASH" || fail "the splash is still there after its click"
settle "$MAIN"
states_of "$MAIN" | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task-bar entry"
frame_of "$MAIN"
expect_centred "main window" "$FX" "$FY" "$FW" "$FH"
shot main >/dev/null

# The ranking window is centred for its layout's client size, 352 x 358, with its frame.
keys "$MAIN" alt+g r f
VIEW=$(wait_window 'The Ranking')
settle "$VIEW"
frame_of "$VIEW"
expect_centred "ranking window" "$FX" "$FY" $((352 + FL + FR)) $((358 + FT + FB))
states_of "$VIEW" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the ranking window has a task-bar entry"
shot ranking >/dev/null
click_at $((FX + FL + 128 + 48)) $((FY + FT + 328 + 12))
window_gone "$VIEW" || fail "the ranking view did not close on OK"

click_close_box "$MAIN"
process_ends || fail "the main window's close box did not end the game"

# The splash's close box ends the program before the main window has opened.
start_game "$WORK/again"
click_close_box "$SPLASH"
process_ends || fail "the splash's close box did not end the game"
[ -e "$WORK/again/ztscore.dat" ] && fail "the main window was loaded after closing the splash"
echo "1 passed, 0 failed"
