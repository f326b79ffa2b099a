#!/usr/bin/env bash
# screenshot.sh: photographs the main window during a game, installed and started as a player
# would, for the software-centre metainfo.
#
#   tools/screenshot.sh [BUILD_DIR [OUT.png]]
#
# BUILD_DIR defaults to build-install, OUT.png to dist/screenshots/main-window.png. The build
# must be complete. Runs on a private Xvfb display; needs xvfb, xdotool, x11-utils, imagemagick.
set -euo pipefail
# Window titles are Japanese: xdotool and xprop read them only in a UTF-8 locale.
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-install}
out=${2:-$here/dist/screenshots/main-window.png}

work=$(mktemp -d)
xvfb='' game=''
source "$here/tools/private-display.sh"
cleanup() { end_private_session "$game" "$xvfb" "$work"; }
clean_up_on_exit cleanup
die() { echo "screenshot: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null

start_private_display "$work" || die "Xvfb did not start"
xvfb=$XVFB_PID

mkdir -p "$work/home"
env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
  "$work/prefix/bin/zubi-tataki" >"$work/game.log" 2>&1 &
game=$!

# The window of the game whose title matches; xdotool reads WM_NAME, in which Qt writes only
# the Latin part of a Japanese title readably.
window() {
  local pattern=$1 id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$game" --name "$pattern" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

splash=$(window 'MIRBO Presents') || die "no splash window; the game said: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$splash")"
# The pointer starts at the centre of the screen, where the splash is; --sync waits for a
# move that never comes when the pointer is already there, so leave the spot first.
xdotool mousemove 0 0
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
main=$(window '^ZUBI') || die "no main window after the splash"

eval "$(xdotool getwindowgeometry --shell "$main")"
crop=${WIDTH}x${HEIGHT}+${X}+${Y}
import -window root -crop "$crop" +repage "$work/idle.png"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+g
sleep 0.5
xdotool key --clearmodifiers s
# Keep the pointer off the board so the picture shows the board as drawn.
xdotool mousemove 0 0
sleep 2

# Creatures come and go at random: of a few frames, keep the one that differs most from the
# empty board, which is the one with the most creatures on it.
best=-1
for i in $(seq 12); do
  import -window root -crop "$crop" +repage "$work/frame$i.png"
  diff=$(compare -metric AE "$work/frame$i.png" "$work/idle.png" null: 2>&1 || true)
  if awk -v a="$diff" -v b="$best" 'BEGIN { exit !(a + 0 > b + 0) }'; then
    best=$diff
    cp "$work/frame$i.png" "$work/best.png"
  fi
  sleep 0.3
done
[ -f "$work/best.png" ] || die "no frame was captured"
mkdir -p "$(dirname "$out")"
cp "$work/best.png" "$out"
echo "saved $out (${WIDTH}x${HEIGHT})"
