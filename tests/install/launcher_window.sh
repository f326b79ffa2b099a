#!/usr/bin/env bash
# launcher_window.sh: a launcher started without a terminal, as a desktop's menu starts it, that
# cannot start the game shows its refusal in a window of the real game's binary on a display of
# its own; the window closes on Return and the launcher then exits 1.
#   launcher_window.sh LAUNCHER GAME
set -euo pipefail
launcher=$1 game=$(realpath "$2")
export LC_ALL=C.UTF-8 # xdotool reads the Japanese title only in a UTF-8 locale
source "$(dirname "$0")/../../tools/private-display.sh"
work=$(mktemp -d)
XVFB_PID='' launcher_pid=''
clean_up_on_exit 'end_private_session "$launcher_pid" "$XVFB_PID" "$work"'
fail() { echo "FAIL: $*" >&2; exit 1; }

# An installation whose game is the real binary.
mkdir -p "$work/prefix/bin" "$work/prefix/libexec/zubi-tataki" "$work/prefix/share/zubi-tataki" "$work/home"
cp "$launcher" "$work/prefix/bin/zubi-tataki"
ln -s "$game" "$work/prefix/libexec/zubi-tataki/zubi-tataki"
start_private_display "$work" || fail "Xvfb did not start"

# A data directory that cannot be made: its parent is a plain file.
: >"$work/plain-file"
setsid env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$work/home" XDG_RUNTIME_DIR="$work" \
  XDG_DATA_HOME="$work/plain-file/data" QT_QPA_PLATFORM=xcb \
  "$work/prefix/bin/zubi-tataki" </dev/null >"$work/launcher.log" 2>&1 &
launcher_pid=$!
window=''
# A minute on the clock, what a loaded machine may take to start Qt; a launcher that ended stops the wait.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$launcher_pid" 2>/dev/null; do
  window=$(xdotool search --onlyvisible --name '^ZUBI叩き$' | head -n1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || xwininfo -root -tree >&2
[ -n "$window" ] || fail "no window showed the refusal; the launcher said: $(cat "$work/launcher.log")"
grep -qF "zubi-tataki: cannot create the data directory $work/plain-file/data/zubi-tataki" "$work/launcher.log" ||
  fail "the launcher's own line is not the refusal: $(cat "$work/launcher.log")"
kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher did not wait for the window to be closed"
# The window is a message of the game's, with its icon, not its splash or main window.
xprop -id "$window" WM_CLASS | grep -q '"zubi-tataki"' || fail "the window is not the game's: $(xprop -id "$window" WM_CLASS)"
read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "$width" -gt 200 ] && [ "$height" -gt 60 ] || fail "the window is ${width}x$height, too small for the text"

xdotool windowfocus --sync "$window" key Return
deadline=$((SECONDS + 10))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$launcher_pid" 2>/dev/null; do sleep 0.1; done
kill -0 "$launcher_pid" 2>/dev/null && fail "the launcher went on after the window was closed"
rc=0
wait "$launcher_pid" || rc=$?
launcher_pid=''
[ "$rc" = 1 ] || fail "the launcher exited $rc, not 1"
echo "a refusal without a terminal is shown in the game's window; closed, the launcher exits 1"
