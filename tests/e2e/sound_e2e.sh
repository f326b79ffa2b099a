#!/usr/bin/env bash
# sound_e2e.sh: the real binary on a PulseAudio server of the test's own (a null sink, the idle
# suspender), as a desktop without SDL_AUDIODRIVER runs it: at the menu the game holds no stream
# and runs no audio thread, so the sink suspends; a game plays through one stream of its own,
# corked while silent, and every strike reaches the sink's monitor whole from beat.wav's first
# sample; once the game is over and its result view has closed, the stream and the audio
# threads are gone again.
source "$(dirname "$0")/lib.sh"

command -v pulseaudio >/dev/null && command -v pactl >/dev/null && command -v parec >/dev/null ||
  fail "pulseaudio, pactl and parec are needed"
PULSE_DIR="$WORK/pulse"
mkdir -m 700 "$PULSE_DIR"
env -i PATH=/usr/bin:/bin HOME="$PULSE_DIR" XDG_RUNTIME_DIR="$PULSE_DIR" PULSE_RUNTIME_PATH="$PULSE_DIR" \
  PULSE_STATE_PATH="$PULSE_DIR" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --log-target=file:"$PULSE_DIR/log" -L "module-null-sink sink_name=test rate=44100 channels=2" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/native" \
  -L "module-suspend-on-idle timeout=1" >/dev/null 2>&1 &
PULSE_PID=$!
RECORDER_PID=''
end_all() {
  [ -n "$RECORDER_PID" ] && kill "$RECORDER_PID" 2>/dev/null && wait "$RECORDER_PID" 2>/dev/null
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
corked() { pactl list sink-inputs | grep -q 'Corked: yes'; }
# Our sound thread, SDL's device threads (SDLAudio*) and its hot-plug threads.
audio_threads() { cat /proc/"$GAME_PID"/task/*/comm 2>/dev/null | grep -c -E '^(zubi-sound|SDL|PulseHotplug|threaded-ml)' || true; }
wait_for() { # seconds, then a command that must come true
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
no_stream_and_suspended() { [ "$(streams)" = 0 ] && [ "$(sink_state)" = SUSPENDED ]; }
one_corked_stream() { [ "$(streams)" = 1 ] && corked; }
no_audio_threads() { [ "$(audio_threads)" = 0 ]; }

start_display
unset SDL_AUDIODRIVER # as on a desktop: the game's own stream on the server
# A ranking of top scores: the game's hits never rank in, so its end shows the result view.
mkdir -p "$WORK/play"
: >"$WORK/play/ztscore.dat"
for _ in $(seq 30); do printf '\x20\x4e' >>"$WORK/play/ztscore.dat"; done # 20000
for _ in $(seq 30); do printf '"Top"\r\n'; done >"$WORK/play/ztname.dat"
start_game "$WORK/play"
geometry "$SPLASH"
click_at $((WX + 300)) $((WY + 220))
MAIN=$(wait_window 'ZUBI叩き')
wait_for 5 no_stream_and_suspended || fail "at the menu: $(streams) stream(s), sink $(sink_state)"
no_audio_threads || fail "at the menu: audio threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"

# The monitor, recorded from before the game: once it passes silence on, the sink runs.
parec -d test.monitor --raw --format=s16le --channels=1 --rate=44100 --latency-msec=20 >"$WORK/monitor.raw" &
RECORDER_PID=$!
monitor_runs() { [ "$(stat -c %s "$WORK/monitor.raw" 2>/dev/null || echo 0)" -gt 44100 ]; }
wait_for 5 monitor_runs || fail "the monitor records nothing"
sleep 1.5 # a sink that has just resumed takes a stream up late

geometry "$MAIN" 261
keys "$MAIN" alt+g s
wait_for 5 one_corked_stream || fail "the game has no stream of its own, corked while silent: $(streams) stream(s)"
# Every cell pressed in turn for a while: each creature that is up when its cell is pressed is
# hit, and its strike sounds.
for _ in $(seq 12); do
  for row in 0 1 2 3; do
    for column in 0 1 2 3; do
      xdotool mousemove $((WX + 2 + 64 * column + 32)) $((WY + 2 + 64 * row + 32)) click 1
    done
  done
done
wait_for 5 one_corked_stream || fail "the stream is not corked once the strikes have ended: $(pactl list sink-inputs | grep -E "Corked|State|Sink Input")"

RANK=$(wait_window 'The Ranking' 40)
kill "$RECORDER_PID" && wait "$RECORDER_PID" 2>/dev/null || true
RECORDER_PID=''
geometry "$RANK"
click_at $((WX + 128 + 48)) $((WY + 328 + 12))
window_gone "$RANK" || fail "the result view did not close on OK"
wait_for 10 no_stream_and_suspended || fail "after the game: $(streams) stream(s), sink $(sink_state)"
wait_for 10 no_audio_threads || fail "after the game: threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"
kill -0 "$GAME_PID" || fail "the game ended by itself"

# Every strike in the monitor: where a sound starts after silence, or where beat.wav's first
# samples stand (a hit that cut the copy before it), the next 10 ms must be beat.wav's first 10 ms.
od -An -v -td2 -w2 -j 44 "$ASSETS/beat.wav" >"$WORK/beat.txt"
od -An -v -td2 -w2 "$WORK/monitor.raw" >"$WORK/monitor.txt"
verdict=$(awk -v first=441 '
  NR == FNR { beat[n++] = $1 + 0; next }
  { rec[m++] = $1 + 0 }
  END {
    whole = 0; cut = 0; quiet = 32
    for (i = 0; i + first <= m; i++) {
      onset = rec[i] != 0 && quiet >= 32
      starts = rec[i] == beat[0] && rec[i + 1] == beat[1] && rec[i + 2] == beat[2] && rec[i + 3] == beat[3]
      quiet = rec[i] == 0 ? quiet + 1 : 0
      if (!onset && !starts) continue
      same = 1
      for (k = 0; k < first && same; k++) same = rec[i + k] == beat[k]
      if (same) { whole++; i += first - 1; quiet = 0 } else if (onset) { cut++; printf "a strike at sample %d does not start with beat.wav\n", i > "/dev/stderr" }
    }
    print whole, cut
  }' "$WORK/beat.txt" "$WORK/monitor.txt")
read -r whole cut <<<"$verdict"
[ "$whole" -ge 1 ] || fail "no strike reached the monitor ($verdict)"
[ "$cut" = 0 ] || fail "$cut of $((whole + cut)) strikes reached the monitor without their first samples"
echo "$whole strikes, each whole from its first sample"
echo "1 passed, 0 failed"
