#!/usr/bin/env bash
# mutter_e2e.sh: the game on GNOME's compositor as it runs on a Wayland desktop, as an X11 client
# of Xwayland: the splash off the task bar, the main, splash and ranking windows centred by their
# frames, About at its place without an icon, both dialogs transient for the main window, every
# window drawn as on a bare X server, and the board empty when the result view opens.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/compositor.sh"
end_all() {
  stop_compositor
  cleanup
}
clean_up_on_exit end_all

# Fails unless a frame of width x height stands at the screen's centre within one pixel.
expect_centred() {
  local what=$1 x=$2 y=$3 width=$4 height=$5
  local dx=$((2 * x - (SCREEN_W - width))) dy=$((2 * y - (SCREEN_H - height)))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "$what: frame at $x,$y (${width}x${height}) is $((dx / 2)),$((dy / 2)) off centre"
}
states_of() { xprop -id "$1" _NET_WM_STATE; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'; }
# A window's client area as the X server holds it, cropped to a reference's size.
same_as() {
  local id=$1 reference=$2 x=${3:-0} y=${4:-0}
  import -window "$id" "$WORK/window.png"
  [ "$(differing_pixels "$WORK/window.png" "$x" "$y" "$reference")" = 0 ]
}

start_display
capture_x11_references
# From here on the game and the tools talk to mutter's Xwayland.
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=''
start_headless_mutter
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
read -r SCREEN_W SCREEN_H < <(xdpyinfo | awk '/dimensions:/ {split($2, a, "x"); print a[1], a[2]}')

# mutter takes the skip-taskbar state from a window of the normal type only: a dialog without a
# real parent is always listed.
start_game "$WORK/play"
states_of "$SPLASH" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the splash has a task-bar entry: $(states_of "$SPLASH")"
frame_of "$SPLASH"
[ $((FW - FL - FR)) = 600 ] && [ $((FH - FT - FB)) = 440 ] || fail "the splash's client area is not 600x440"
expect_centred splash "$FX" "$FY" "$FW" "$FH"
click_at $((FX + FL + 300)) $((FY + FT + 220))

MAIN=$(wait_window 'ZUBI叩き')
window_gone "$SPLASH" || fail "the splash is still there after its click"
settle "$MAIN"
states_of "$MAIN" | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task-bar entry"
frame_of "$MAIN"
expect_centred "main window" "$FX" "$FY" "$FW" "$FH"
MENU_H=$((FH - FT - FB - 261))
same_as "$MAIN" "$REF/main.png" 0 "$MENU_H" || fail "the main window differs from the bare X server's"

keys "$MAIN" alt+h a
ABOUT=$(wait_window 'About...')
settle "$ABOUT"
[ "$(transient_for "$ABOUT")" = "$(printf '0x%x' "$MAIN")" ] || fail "About is not transient for the main window"
frame_of "$ABOUT"
[ "$FX,$FY" = "294,225" ] || fail "About's frame stands at $FX,$FY, not 294,225"
xprop -id "$ABOUT" _NET_WM_ICON | grep -q 'not found' || fail "About has an icon"
states_of "$ABOUT" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "About has a task-bar entry"
# Read whole before it is searched: grep -q would end xprop mid-picture, and pipefail fail the pipe.
icons=$(xprop -id "$MAIN" _NET_WM_ICON)
for size in 16 24 32 48 64; do
  grep -qF "Icon ($size x $size)" <<<"$icons" || fail "the main window's icon has no $size-pixel picture"
done
same_as "$ABOUT" "$REF/about.png" || fail "About differs from the bare X server's"
keys "$ABOUT" Escape
window_gone "$ABOUT" || fail "About did not close"

keys "$MAIN" alt+g r f
VIEW=$(wait_window 'The Ranking')
settle "$VIEW"
[ "$(transient_for "$VIEW")" = "$(printf '0x%x' "$MAIN")" ] || fail "the ranking view is not transient for the main window"
states_of "$VIEW" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the ranking view has a task-bar entry"
frame_of "$VIEW"
expect_centred "ranking window" "$FX" "$FY" $((352 + FL + FR)) $((358 + FT + FB))
same_as "$VIEW" "$REF/view.png" || fail "the ranking view differs from the bare X server's"
keys "$VIEW" Escape
window_gone "$VIEW" || fail "the ranking view did not close"

# A game without a click: when the result view opens, the last creature has been erased.
keys "$MAIN" alt+g s
RESULT=$(wait_window 'The Ranking' 90)
settle "$RESULT"
import -window "$MAIN" "$WORK/end.png"
cp "$WORK/end.png" "$SHOTS/end.png"
not_empty=$(cells_not_empty "$WORK/end.png" 0 "$MENU_H")
[ -z "$not_empty" ] || fail "cells $not_empty are not empty when the result view opens"
kill -0 "$GAME_PID" || fail "the game ended by itself"
echo "1 passed, 0 failed"
