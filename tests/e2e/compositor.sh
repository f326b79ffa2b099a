# compositor.sh: the Wayland compositors of a desktop player, each private to one test: GNOME's
# mutter headless with Xwayland, and mutter nested in the test's own Xvfb (with weston as its
# client if asked), where xdotool's input reaches Wayland clients and the root window shows what
# the compositors draw. Sourced after lib.sh. Every server runs in $WORK/runtime, a runtime
# directory of its own, with a D-Bus session of its own; stop_compositor ends exactly the
# processes started here.
COMPOSITOR_PID='' COMPOSITOR_SESSION_PID=''

runtime_dir() {
  export XDG_RUNTIME_DIR=$WORK/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# Runs a compositor in a private D-Bus session and waits for its Wayland socket; the session's
# bus address is kept for the game, which looks for its desktop's services on it.
session_ready() { [ -S "$XDG_RUNTIME_DIR/wayland-zubi" ] && [ -s "$XDG_RUNTIME_DIR/bus" ]; }

run_in_session() {
  local log=$1
  shift
  runtime_dir
  rm -f "$XDG_RUNTIME_DIR/bus" "$XDG_RUNTIME_DIR/compositor.pid"
  # The shell's pid is the compositor's: exec keeps it.
  dbus-run-session -- sh -c 'echo $$ >"$XDG_RUNTIME_DIR/compositor.pid"
    echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/bus"; exec "$@"' sh "$@" >"$log" 2>&1 &
  COMPOSITOR_SESSION_PID=$!
  wait_until "$STARTUP_SECONDS" "$COMPOSITOR_SESSION_PID" session_ready ||
    fail "the compositor did not start: $(tail -n 3 "$log")"
  COMPOSITOR_PID=$(cat "$XDG_RUNTIME_DIR/compositor.pid")
  export WAYLAND_DISPLAY=wayland-zubi DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(cat "$XDG_RUNTIME_DIR/bus")
}

# GNOME's compositor without a screen, with Xwayland: DISPLAY and XAUTHORITY then name its X
# server, where the game runs as an X11 client and xdotool drives it.
xwayland_display() { sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/mutter.log" | head -n1 | grep .; }

start_headless_mutter() {
  run_in_session "$WORK/mutter.log" mutter --headless --virtual-monitor "${MUTTER_MONITOR:-1280x1024}" \
    --wayland --wayland-display=wayland-zubi
  wait_until "$STARTUP_SECONDS" "$COMPOSITOR_PID" xwayland_display >/dev/null || fail "mutter started no Xwayland"
  export DISPLAY XAUTHORITY
  DISPLAY=$(xwayland_display)
  XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n1)
  wait_until "$STARTUP_SECONDS" "$COMPOSITOR_PID" screen_managed || fail "mutter does not manage Xwayland's screen"
}

# mutter as a window of the private Xvfb (start_display first), for Wayland clients only.
start_nested_mutter() {
  run_in_session "$WORK/mutter.log" env MUTTER_DEBUG_DUMMY_MODE_SPECS="${NESTED_SIZE:-1024x768}" \
    mutter --nested --wayland --no-x11 --wayland-display=wayland-zubi
  nested_output_ready
}

# weston's desktop shell as a client of a nested mutter (start_nested_mutter first): weston's own
# X11 back end loses track of a pointer that xdotool moves, where mutter hands weston's window
# exact positions. SCALE is weston's output scale. No panel, whose launcher a stray click would
# start, and no on-screen keyboard.
start_weston_in_mutter() {
  local size=${WESTON_SIZE:-900x700}
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n[input-method]\npath=/bin/true\n' \
    >"$WORK/weston.ini"
  WESTON_LOG=$WORK/weston.log
  WAYLAND_DISPLAY=wayland-zubi weston --backend=wayland-backend.so --use-pixman --config="$WORK/weston.ini" \
    --socket=wayland-weston --width="${size%x*}" --height="${size#*x}" --scale="${SCALE:-1}" \
    >"$WESTON_LOG" 2>&1 &
  WESTON_PID=$!
  wait_until "$STARTUP_SECONDS" "$WESTON_PID" test -S "$XDG_RUNTIME_DIR/wayland-weston" ||
    fail "weston did not start: $(tail -n 3 "$WESTON_LOG")"
  export WAYLAND_DISPLAY=wayland-weston
  sleep 1
}

# The compositor's output window on the Xvfb screen, drawn and placed at the top left.
# The only window on the private screen.
output_window() { xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1; exit }' | grep .; }

nested_output_ready() {
  wait_until "$STARTUP_SECONDS" "$COMPOSITOR_PID" output_window >/dev/null || fail "the compositor shows no output window"
  OUTPUT=$(output_window)
  xdotool windowmove "$OUTPUT" 0 0
  # Where nested_click leaves the pointer: the output's bottom right corner.
  eval "$(xdotool getwindowgeometry --shell "$OUTPUT")"
  PARK_X=$((WIDTH - 2)) PARK_Y=$((HEIGHT - 2))
  xdotool mousemove "$PARK_X" "$PARK_Y"
  sleep 0.5
}

# A click in the nested compositor at X, Y of the Xvfb screen (BUTTON, default 1). The pointer
# comes from a pixel away: a compositor that sees no motion would click where it last saw it.
nested_click() {
  xdotool mousemove $(($1 + 1)) "$2"
  sleep 0.05
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool click "${3:-1}"
  sleep 0.15
  # Out of the windows' way: the compositor draws the pointer into its screenshots.
  xdotool mousemove "$PARK_X" "$PARK_Y"
}

# Keys typed into the nested compositor, each held for a moment as a finger holds it: under
# weston, a menu opened by a key pressed and released in the same instant (xdotool's key) closed
# again as it opened in about one run in four (Qt's log shows it open, then close).
nested_keys() {
  xdotool windowfocus --sync "$OUTPUT" 2>/dev/null || true
  local key
  for key in "$@"; do
    xdotool keydown --clearmodifiers "$key"
    sleep 0.08
    xdotool keyup "$key"
    sleep 0.3
  done
}

# Ends the game and the compositor with its session; safe to call twice, and from an exit trap
# (no command here may fail).
stop_compositor() {
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  GAME_PID=''
  if [ -n "${WESTON_PID:-}" ]; then
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
  fi
  WESTON_PID=''
  if [ -n "$COMPOSITOR_PID" ]; then
    kill "$COMPOSITOR_PID" 2>/dev/null || true
  fi
  # The session ends with its compositor, and takes its bus with it.
  if [ -n "$COMPOSITOR_SESSION_PID" ]; then
    wait "$COMPOSITOR_SESSION_PID" 2>/dev/null || true
  fi
  COMPOSITOR_PID='' COMPOSITOR_SESSION_PID=''
}

# The game as a native Wayland client (its X11 display hidden from it) or as an X11 one.
start_wayland_game() {
  local dir=$1
  mkdir -p "$dir"
  [ -e "$dir/beat.wav" ] || cp "$ASSETS/beat.wav" "$dir/beat.wav"
  (cd "$dir" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland "$GAME") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
}

# The windows as the game draws them on a bare X server, to compare the other platforms with:
# $REF/main.png (the main window below its menu bar, whose height is in $REF/menu-height), $REF/about.png (the About window above its
# button, whose focus frame follows the window's activation) and $REF/view.png (the ranking
# menu view's table). SCALE is the Qt scale factor. Needs start_display first.
capture_x11_references() {
  local scale=${SCALE:-1}
  REF=$WORK/ref
  mkdir -p "$REF"
  QT_SCALE_FACTOR=$scale start_game "$WORK/reference"
  geometry "$SPLASH"
  click_at $((WX + WW / 2)) $((WY + WH / 2))
  local main about view
  main=$(wait_window 'ZUBI叩き')
  sleep 0.5
  geometry "$main" "$(scaled 261)"
  import -window root -crop "$(scaled 427)x$(scaled 261)+$WX+$WY" +repage "$REF/main.png"
  echo $((WH - $(scaled 261))) >"$REF/menu-height"
  keys "$main" alt+h a
  about=$(wait_window 'About...')
  sleep 0.3
  geometry "$about"
  import -window root -crop "$(scaled 230)x$(scaled 170)+$WX+$WY" +repage "$REF/about.png"
  keys "$about" Escape
  window_gone "$about" || fail "About did not close on Escape"
  keys "$main" alt+g r f
  view=$(wait_window 'The Ranking')
  sleep 0.3
  geometry "$view"
  import -window root -crop "$(scaled 353)x$(scaled 297)+$WX+$WY" +repage "$REF/view.png"
  keys "$view" Escape
  window_gone "$view" || fail "the ranking view did not close on Escape"
  stop_game
}

# A length in logical pixels as device pixels at SCALE.
scaled() { awk -v n="$1" -v s="${SCALE:-1}" 'BEGIN { printf "%d", n * s + 0.5 }'; }

# Sets PX, PY to where PICTURE stands pixel for pixel on the screen now, waiting up to SECONDS
# (default STARTUP_SECONDS) for it; fails with WHAT otherwise. The screenshot is kept as
# $SHOTS/NAME.png.
locate() {
  local name=$1 picture=$2 what=$3 seconds=${4:-$STARTUP_SECONDS} found=''
  local deadline=$((SECONDS + seconds))
  while :; do
    import -window root "$SHOTS/$name.png"
    found=$("$FIND_PICTURE" "$SHOTS/$name.png" "$picture") && break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.25
  done
  [ -n "$found" ] || fail "$what does not show as on the bare X server"
  read -r PX PY <<<"$found"
}

# Fails unless the caption bar above a client area at X, Y of WIDTH device pixels (BAR high)
# shows a close box and no other button: the two button places left of it are plain. Only the
# bar's middle half is looked at, away from its bottom line.
expect_close_box_only() {
  local what=$1 file=$2 x=$3 y=$4 width=$5 bar=$6
  local plain close middle="$((bar / 2))+$((x + width - 3 * bar))+$((y - 3 * bar / 4))"
  plain=$(convert "$file" -crop "$((2 * bar))x$middle" +repage -format %k info:)
  close=$(convert "$file" -crop "${bar}x$((bar / 2))+$((x + width - bar))+$((y - 3 * bar / 4))" +repage -format %k info:)
  [ "$plain" = 1 ] || fail "$what: the caption bar shows more than a close box"
  [ "$close" -gt 1 ] || fail "$what: the caption bar shows no close box"
}
