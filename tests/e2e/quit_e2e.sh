#!/usr/bin/env bash
# quit_e2e.sh: the quit command in the middle of a game ends the process at once; the game is
# not ranked and the ranking files stay as they were.
source "$(dirname "$0")/lib.sh"

start_display
PLAY=$WORK/play
start_game "$PLAY"
geometry "$SPLASH"
click_at $((WX + 300)) $((WY + 220))
MAIN=$(wait_window 'ZUBI叩き')
sleep 0.5
sum_before=$(cat "$PLAY/ztscore.dat" "$PLAY/ztname.dat" | md5sum)
keys "$MAIN" alt+g s
sleep 3
geometry "$MAIN" 261
click_at $((WX + 100)) $((WY + 100)) # a strike or a miss: the score moves
keys "$MAIN" alt+g x
# At once: well within ten seconds, even on a loaded machine.
game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }
wait_until 10 '' game_ended || fail "the game is still running 10 s after the quit command"
status=0; wait "$GAME_PID" || status=$?
GAME_PID=''
[ "$status" = 0 ] || fail "the game exited with $status"
[ "$(cat "$PLAY/ztscore.dat" "$PLAY/ztname.dat" | md5sum)" = "$sum_before" ] || fail "quitting changed the ranking files"
echo "1 passed, 0 failed"
