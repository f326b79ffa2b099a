#!/usr/bin/env bash
# sound_e2e.sh: the real binary on a PulseAudio server of the test's own (a null sink, the idle
# suspender): at the menu the game holds no stream and runs no audio thread, so the sink
# suspends; a game plays through a stream; once the game is over and its result view has closed,
# the stream and the audio threads are gone again.
source "$(dirname "$0")/lib.sh"

command -v pulseaudio >/dev/null && command -v pactl >/dev/null || fail "pulseaudio and pactl are needed"
PULSE_DIR="$WORK/pulse"
mkdir -m 700 "$PULSE_DIR"
env -i PATH=/usr/bin:/bin HOME="$PULSE_DIR" XDG_RUNTIME_DIR="$PULSE_DIR" PULSE_RUNTIME_PATH="$PULSE_DIR" \
  PULSE_STATE_PATH="$PULSE_DIR" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --log-target=file:"$PULSE_DIR/log" -L "module-null-sink sink_name=test" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/native" \
  -L "module-suspend-on-idle timeout=1" >/dev/null 2>&1 &
PULSE_PID=$!
end_all() {
  kill "$PULSE_PID" 2>/dev/null || true
  wait "$PULSE_PID" 2>/dev/null || true
  cleanup
}
clean_up_on_exit end_all
export PULSE_SERVER="unix:$PULSE_DIR/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "the test's sound server did not start"

sink_state() { pactl list sinks short | awk '$2 == "test" { print $7 }'; }
streams() { pactl list sink-inputs short | grep -c . || true; }
# SDL names its device threads SDLAudio*, its hot-plug threads SDLHotplug* and PulseHotplug.
audio_threads() { cat /proc/"$GAME_PID"/task/*/comm 2>/dev/null | grep -c -E '^(SDL|PulseHotplug|threaded-ml)' || true; }
wait_for() { # seconds, then a command that must come true
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
no_stream_and_suspended() { [ "$(streams)" = 0 ] && [ "$(sink_state)" = SUSPENDED ]; }
one_stream() { [ "$(streams)" = 1 ]; }
sink_running() { [ "$(sink_state)" = RUNNING ]; }
no_audio_threads() { [ "$(audio_threads)" = 0 ]; }

start_display
export SDL_AUDIODRIVER=pulseaudio
start_game "$WORK/play"
geometry "$SPLASH"
click_at $((WX + 300)) $((WY + 220))
MAIN=$(wait_window 'ZUBI叩き')
wait_for 5 no_stream_and_suspended || fail "at the menu: $(streams) stream(s), sink $(sink_state)"
no_audio_threads || fail "at the menu: audio threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"

keys "$MAIN" alt+g s
wait_for 5 one_stream || fail "the game plays through no stream"
wait_for 5 sink_running || fail "the sink is $(sink_state) during the game"

RANK=$(wait_window 'The Ranking' 40)
geometry "$RANK"
click_at $((WX + 128 + 48)) $((WY + 328 + 12))
window_gone "$RANK" || fail "the result view did not close on OK"
wait_for 10 no_stream_and_suspended || fail "after the game: $(streams) stream(s), sink $(sink_state)"
wait_for 10 no_audio_threads || fail "after the game: threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"
kill -0 "$GAME_PID" || fail "the game ended by itself"
echo "1 passed, 0 failed"
