#!/usr/bin/env bash
# ranking_faults_e2e.sh: a names file the game cannot read (a FIFO) and a file-size limit
# that fails the first start's write: each time the game starts, shows its window and a
# warning naming the file by its full path, off the task bar under openbox, stays usable,
# and leaves the folder as it was.
source "$(dirname "$0")/lib.sh"

# What the folder holds, without following links or opening special files.
listing() { (cd "$1" && find . -mindepth 1 -printf '%p %y %s\n' | sort && md5sum ztscore.dat 2>/dev/null || true); }

open_main() {
  geometry "$SPLASH"
  click_at $((WX + 300)) $((WY + 220))
  MAIN=$(wait_window 'ZUBI叩き')
}

# The warning over the main window: closes it and checks that the game lives on.
dismiss_warning() {
  local name=$1 warning
  warning=$(wait_window 'The Ranking')
  shot "$name" >/dev/null
  xprop -id "$warning" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "$name: the warning has a task-bar entry: $(xprop -id "$warning" _NET_WM_STATE)"
  keys "$warning" Return
  window_gone "$warning" || fail "$name: the warning did not close"
  kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended"
  xdotool getwindowname "$MAIN" >/dev/null 2>&1 || fail "$name: the main window is gone"
  # The game still answers its menus: the ranking view of level 1 opens and closes.
  keys "$MAIN" alt+g r f
  local view
  view=$(wait_window 'The Ranking')
  keys "$view" Escape # as its close box
  window_gone "$view" || fail "$name: the ranking view did not close"
}

start_display
start_wm

# A FIFO as the names file: reading it would block for ever.
PLAY=$WORK/fifo
mkdir -p "$PLAY"
for _ in $(seq 30); do printf '\x10\x27'; done >"$PLAY/ztscore.dat" # 10000 at every place
printf '\x01\x02' >>"$PLAY/ztscore.dat"
mkfifo "$PLAY/ztname.dat"
cp "$ASSETS/beat.wav" "$PLAY/beat.wav"
before=$(listing "$PLAY")
start_game "$PLAY"
open_main
dismiss_warning fifo
stop_game
grep -qF "could not read the ranking from $PLAY/ztname.dat: not a regular file" "$WORK/game.log" ||
  fail "the game did not say which file it could not read: $(cat "$WORK/game.log")"
[ "$(listing "$PLAY")" = "$before" ] || fail "the folder changed: $(listing "$PLAY")"

# No ranking files yet, and a file-size limit smaller than the first start's write.
PLAY=$WORK/limit
mkdir -p "$PLAY"
cp "$ASSETS/beat.wav" "$PLAY/beat.wav"
before=$(listing "$PLAY")
# The log goes through a pipe: the limit would cut a log file short too.
(cd "$PLAY" && exec prlimit --fsize=100:100 "$GAME") > >(cat >"$WORK/game.log") 2>&1 &
GAME_PID=$!
SPLASH=$(wait_window 'Zubi叩き  -MIRBO Presents in 1998-')
open_main
dismiss_warning limit
stop_game
# The log's pipe drains after the game has ended: give it the time a loaded machine takes.
wait_until 20 '' grep -qF "could not write the ranking to $PLAY/ztrank.jnl: File too large" "$WORK/game.log" ||
  fail "the game did not say which write failed: $(cat "$WORK/game.log")"
[ "$(listing "$PLAY")" = "$before" ] || fail "the folder changed: $(listing "$PLAY")"
echo "2 passed, 0 failed"
