# lib.sh: shared steps of the end-to-end tests: a private X display, the real game in a
# scratch directory, window lookup, synthetic input with xdotool and pixel checks on screenshots.
# Sourced by the test scripts; GAME and ASSETS come from CTest.
set -euo pipefail
# Window titles are Japanese: xdotool and xprop read them only in a UTF-8 locale.
export LC_ALL=C.UTF-8

: "${GAME:?path of the game binary}"
: "${ASSETS:?path of the assets folder}"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-display.sh"

WORK=$(mktemp -d)
SHOTS=${SHOTS:-$WORK/shots}
mkdir -p "$SHOTS"
# A home, runtime and temporary folder of the test's own: the window manager's and the sound
# library's caches and cookies, the font cache and the servers' sockets stay in it, so that
# tests run side by side and leave nothing in the home of whoever runs them, nor in /tmp.
export HOME=$WORK/home TMPDIR=$WORK/tmp XDG_RUNTIME_DIR=$WORK/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME" "$TMPDIR" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
XVFB_PID='' GAME_PID=''

cleanup() {
  [ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp -r "$SHOTS"/. "$KEEP_SHOTS"/ 2>/dev/null
  end_private_session "$GAME_PID" "$XVFB_PID" "$WORK"
}
clean_up_on_exit cleanup

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_display() {
  start_private_display "$WORK" || fail "Xvfb did not start"
  export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
}

# Starts the game in its own directory (with beat.wav) and waits for the splash.
start_game() {
  local dir=$1
  mkdir -p "$dir"
  [ -e "$dir/beat.wav" ] || cp "$ASSETS/beat.wav" "$dir/beat.wav"
  (cd "$dir" && exec "$GAME") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  SPLASH=$(wait_window 'Zubi叩き  -MIRBO Presents in 1998-')
}

stop_game() {
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=''
}

# Waits are bounded by the clock, not by a count of tries, and by what a loaded two-core
# machine needs to start a server or a window (a minute), never by what an idle one does: a
# bound that is hit fails the test. A process that has ended fails it at once instead.
STARTUP_SECONDS=60

# wait_until SECONDS PID COMMAND...: runs COMMAND every 0.05 s until it succeeds (status 0).
# Status 1 when SECONDS pass first, 2 when process PID (if not empty) has ended.
wait_until() {
  local deadline=$((SECONDS + $1)) pid=$2
  shift 2
  until "$@"; do
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then "$@" && return 0; return 2; fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }

# wait_window NAME [SECONDS]: the id of the game's visible window NAME.
wait_window() {
  local name=$1 seconds=${2:-$STARTUP_SECONDS} status=0
  wait_until "$seconds" "$GAME_PID" window_named "$name" >/dev/null || status=$?
  [ "$status" = 2 ] && fail "the game ended before it showed $name: $(tail -n 3 "$WORK/game.log" 2>/dev/null)"
  [ "$status" = 0 ] || fail "no window named $name after $seconds s"
  window_named "$name"
}

window_hidden() {
  ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

window_gone() { wait_until 20 '' window_hidden "$1"; }

# Sets WX, WY (top left of the client area below the menu bar) and WW, WH of a window.
# client_height: the window's client area without its menu bar.
geometry() {
  local id=$1 client_height=${2:-0}
  eval "$(xdotool getwindowgeometry --shell "$id")"
  WX=$X WY=$((Y + HEIGHT - (client_height > 0 ? client_height : HEIGHT))) WW=$WIDTH WH=$HEIGHT
}

# No --sync: it stalls for seconds when the pointer already stands at the target.
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click "${3:-1}"; sleep 0.15; }

keys() {
  local id=$1; shift
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.3; done
}

shot() { import -window root "$SHOTS/$1.png"; echo "$SHOTS/$1.png"; }

# Pixels of one exact colour (#RRGGBB) in a rectangle of a screenshot.
count_colour() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
  convert "$file" -crop "${w}x${h}+${x}+${y}" +repage -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Pixels that differ between a screenshot's rectangle and a reference picture of the same size.
differing_pixels() {
  local file=$1 x=$2 y=$3 reference=$4
  local size
  size=$(identify -format '%wx%h' "$reference")
  convert "$file" -crop "${size}+${x}+${y}" +repage "$WORK/crop.png"
  compare -metric AE "$WORK/crop.png" "$reference" null: 2>&1 || true
}

empty_tile() {
  [ -e "$WORK/empty.png" ] || convert "$ASSETS/sprites.png" -crop 64x64+192+0 +repage "$WORK/empty.png"
  echo "$WORK/empty.png"
}

# The board's cells ("column,row ...") that do not show an empty hole in a screenshot whose
# board client area starts at X, Y.
cells_not_empty() {
  local file=$1 x=$2 y=$3 row column
  for row in 0 1 2 3; do
    for column in 0 1 2 3; do
      [ "$(differing_pixels "$file" $((x + 2 + 64 * column)) $((y + 2 + 64 * row)) "$(empty_tile)")" = 0 ] ||
        printf '%s ' "$column,$row"
    done
  done
}

# Starts openbox on the private display (or xfwm4 with E2E_WM=xfwm4, for runs by hand) and
# waits until it manages the screen.
start_wm() {
  case ${E2E_WM:-openbox} in
    openbox) openbox --sm-disable >"$WORK/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$WORK/wm.log" 2>&1 & ;;
    *) fail "no such window manager: $E2E_WM" ;;
  esac
  local wm=$! status=0
  wait_until "$STARTUP_SECONDS" "$wm" screen_managed || status=$?
  [ "$status" = 2 ] && fail "${E2E_WM:-openbox} ended as it started: $(tail -n 3 "$WORK/wm.log")"
  [ "$status" = 0 ] || fail "${E2E_WM:-openbox} did not start in $STARTUP_SECONDS s: $(tail -n 3 "$WORK/wm.log")"
}

screen_managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# settle ID: waits until the window manager has framed window ID, shown it and left it in
# place (its frame extents set, its place unchanged over a quarter of a second): on a loaded
# machine a fixed pause may end before the frame comes.
frame_place() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' &&
    xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute|Width|Height|Map State'
}
settle() {
  local id=$1 last='' now deadline=$((SECONDS + STARTUP_SECONDS))
  while :; do
    now=$(frame_place "$id") || now=''
    [ -n "$now" ] && [ "$now" = "$last" ] && grep -q IsViewable <<<"$now" && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "window $id was not framed and still after $STARTUP_SECONDS s"
    last=$now
    sleep 0.25
  done
}

# Sets FX, FY, FW, FH (the frame's outer rectangle) and FL, FR, FT, FB (the frame's sides) of
# a client window, from its place on the screen and the window manager's _NET_FRAME_EXTENTS.
frame_of() {
  local id=$1 extents info
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  [ -n "$extents" ] || fail "window $id has no frame extents"
  read -r FL FR FT FB <<<"$extents"
  info=$(xwininfo -id "$id")
  local x y w h
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  FX=$((x - FL)) FY=$((y - FT)) FW=$((w + FL + FR)) FH=$((h + FT + FB))
}
