#!/usr/bin/env bash
# wayland_e2e.sh: the game as a native Wayland client under mutter at scales 1 and 2 and under
# weston (nested in the test's own Xvfb): each window pixel for pixel as the bare X server shows it
# at that scale, below a caption bar of the game's own with a close box only and, on About, no
# icon; About and the ranking window transient for the main window; no subsurface (a child made
# native, whose frames wait for its window's); the desktop file's name as every window's app id;
# and the board empty when the result view opens.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/compositor.sh"
: "${FIND_PICTURE:?path of the find_picture helper}"
end_all() {
  stop_compositor
  cleanup
}
clean_up_on_exit end_all

# Pixels of the icon's red in the caption bar above a client area at X, Y of WIDTH.
icon_red_in_caption() {
  count_colour "$1" "$2" $(($3 - $5)) "$4" "$5" '#FF0000'
}

# The toplevel that a window with TITLE has set as its parent, from the client's protocol log.
parent_of() {
  local title=$1 log=$WORK/game.log id
  id=$(grep -F "set_title(\"$title\")" "$log" | tail -n1 | sed -n 's/.*-> xdg_toplevel@\([0-9]*\)\.set_title.*/\1/p')
  [ -n "$id" ] || return 0
  grep -F " -> xdg_toplevel@$id.set_parent(" "$log" | tail -n1 | sed -n 's/.*set_parent(xdg_toplevel@\([0-9]*\)).*/\1/p'
}

export PRIVATE_SCREEN=1280x1024x24
start_display
capture_x11_references
mv "$REF" "$WORK/ref1"
SCALE=2 capture_x11_references
mv "$REF" "$WORK/ref2"
convert "$ASSETS/splash.png" -crop 600x440+0+0 +repage "$WORK/splash1.png"
convert "$WORK/splash1.png" -scale 200% "$WORK/splash2.png"

# mutter, as GNOME runs it, at scale 1. The client logs its protocol to show the dialogs' parents.
NESTED_SIZE=900x720 start_nested_mutter
WAYLAND_DEBUG=client start_wayland_game "$WORK/play"
locate splash "$WORK/splash1.png" "the splash"
expect_close_box_only splash "$SHOTS/splash.png" "$PX" "$PY" 600 24
nested_click $((PX + 300)) $((PY + 220))

locate main "$WORK/ref1/main.png" "the main window"
MX=$PX MY=$PY
[ "$(icon_red_in_caption "$SHOTS/main.png" "$MX" $((MY - $(cat "$WORK/ref1/menu-height"))) 427 24)" -gt 10 ] ||
  fail "the main window's caption shows no icon"
nested_keys alt+h a
locate about "$WORK/ref1/about.png" "About"
expect_close_box_only About "$SHOTS/about.png" "$PX" "$PY" 230 24
[ "$(icon_red_in_caption "$SHOTS/about.png" "$PX" "$PY" 230 24)" = 0 ] || fail "About's caption shows an icon"
nested_keys Escape
nested_keys alt+g r f
locate view "$WORK/ref1/view.png" "the ranking view"
expect_close_box_only "the ranking view" "$SHOTS/view.png" "$PX" "$PY" 353 24
nested_keys Escape
main_toplevel=$(grep -F 'set_title("ZUBI叩き")' "$WORK/game.log" | head -n1 | sed -n 's/.*-> xdg_toplevel@\([0-9]*\)\..*/\1/p')
[ -n "$main_toplevel" ] && [ "$(parent_of 'About...')" = "$main_toplevel" ] || fail "About is not transient for the main window"
[ "$(parent_of 'The Ranking')" = "$main_toplevel" ] || fail "the ranking window is not transient for the main window"
grep -q get_subsurface "$WORK/game.log" && fail "a window of the game has a subsurface: a child was made native"
# Shells that match a window to its menu entry by the app id alone find the game's desktop file.
desktop_id=$(basename "$ASSETS"/../dist/*.desktop .desktop)
app_ids=$(sed -n 's/.*-> xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$WORK/game.log" | sort -u)
[ "$app_ids" = "$desktop_id" ] || fail "the windows' app id is '$app_ids', not the desktop file's $desktop_id"

# A game without a click: when the result view opens, the last creature has been erased.
nested_keys alt+g s
locate result "$WORK/ref1/view.png" "the result view" 90
not_empty=$(cells_not_empty "$SHOTS/result.png" "$MX" "$MY")
[ -z "$not_empty" ] || fail "cells $not_empty are not empty when the result view opens"
kill -0 "$GAME_PID" || fail "the game ended by itself"
stop_compositor

# Scaled by Qt at 2: the game's bar is scaled with the window.
NESTED_SIZE=1320x1000 start_nested_mutter
QT_SCALE_FACTOR=2 start_wayland_game "$WORK/play2"
locate splash2 "$WORK/splash2.png" "the splash at scale 2"
expect_close_box_only "the splash at scale 2" "$SHOTS/splash2.png" "$PX" "$PY" 1200 48
nested_click $((PX + 600)) $((PY + 440))
locate main2 "$WORK/ref2/main.png" "the main window at scale 2"
nested_keys alt+h a
locate about2 "$WORK/ref2/about.png" "About at scale 2"
expect_close_box_only "About at scale 2" "$SHOTS/about2.png" "$PX" "$PY" 460 48
stop_compositor

# weston, the reference compositor, which places every window where it likes.
NESTED_SIZE=900x720 start_nested_mutter
WESTON_SIZE=880x680 start_weston_in_mutter
start_wayland_game "$WORK/play3"
locate splash3 "$WORK/splash1.png" "the splash under weston"
expect_close_box_only "the splash under weston" "$SHOTS/splash3.png" "$PX" "$PY" 600 24
nested_click $((PX + 300)) $((PY + 220))
locate main3 "$WORK/ref1/main.png" "the main window under weston"
nested_click "$PX" $((PY - $(cat "$WORK/ref1/menu-height") - 12)) # its bar: the window takes the keys
nested_keys alt+g r f
locate view3 "$WORK/ref1/view.png" "the ranking view under weston"
expect_close_box_only "the ranking view under weston" "$SHOTS/view3.png" "$PX" "$PY" 353 24
echo "1 passed, 0 failed"
