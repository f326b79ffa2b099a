#!/usr/bin/env bash
# sound_e2e.sh: the real binary on each sound server a player meets, one of the test's own at a
# time (a null sink, idle sinks suspended): PulseAudio, and PipeWire with WirePlumber and its
# PulseAudio server as Debian's GNOME runs it. At the menu the game holds no stream and runs no
# audio thread, so the sink suspends; a game plays through a stream; once the game is over and
# its result view has closed, the stream and the audio threads are gone again. What the sink
# plays is recorded from its monitor: silence until a creature is struck, the strike then.
source "$(dirname "$0")/lib.sh"
: "${FIND_PICTURE:?path of the find_picture helper}"

command -v pactl >/dev/null && command -v parec >/dev/null || fail "pactl and parec are needed"
SERVER_PIDS=()
stop_sound_server() {
  local pid
  for pid in "${SERVER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SERVER_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  SERVER_PIDS=()
}
end_all() {
  stop_sound_server
  cleanup
}
clean_up_on_exit end_all

# Each server in a runtime directory of its own: the two must never share one.
start_pulseaudio() {
  local dir=$WORK/pulse
  mkdir -m 700 "$dir"
  env -i PATH=/usr/bin:/bin HOME="$dir" XDG_RUNTIME_DIR="$dir" PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$dir/log" \
    -L "module-null-sink sink_name=test" -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    -L "module-suspend-on-idle timeout=1" >/dev/null 2>&1 &
  SERVER_PIDS+=($!)
  export PULSE_SERVER="unix:$dir/native"
  server_answers pulseaudio
}

# PipeWire, its session manager and its PulseAudio server, on a D-Bus session of their own.
start_pipewire() {
  local dir=$WORK/pipewire program
  mkdir -m 700 "$dir"
  local environment=(env -i PATH=/usr/bin:/bin HOME="$dir" XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config"
    XDG_STATE_HOME="$dir/state" XDG_DATA_HOME="$dir/data" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus")
  "${environment[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus" >/dev/null 2>&1 &
  SERVER_PIDS+=($!)
  for _ in $(seq 100); do [ -S "$dir/bus" ] && break; sleep 0.05; done
  for program in pipewire wireplumber pipewire-pulse; do
    "${environment[@]}" "$program" >"$dir/$program.log" 2>&1 &
    SERVER_PIDS+=($!)
  done
  export PULSE_SERVER="unix:$dir/pulse/native"
  server_answers "PulseAudio (on PipeWire"
  pactl load-module module-null-sink sink_name=test >/dev/null || fail "PipeWire took no null sink"
}

server_answers() {
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info 2>/dev/null | grep -qiF "Server Name: $1" || fail "the test's sound server did not start: $(pactl info 2>&1 | head -n 2)"
}

sink_state() { pactl list sinks short | awk '$2 == "test" { print $NF }'; }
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
# Bytes of the recording that are not silence.
heard() { tr -d '\000' <"$WORK/heard.raw" | wc -c; }

# Records the sink from now on; strikes a creature by its hole's middle and waits for the sound.
strike_is_heard() {
  local server=$1 c r x y
  parec --device=test.monitor --raw --format=s16le --channels=1 --rate=22050 >"$WORK/heard.raw" 2>/dev/null &
  local recorder=$!
  sleep 1
  [ "$(heard)" = 0 ] || fail "$server: the sink plays something before any strike"
  local ends=$((SECONDS + 12)) loud=0
  while [ $SECONDS -lt $ends ] && [ "$loud" = 0 ]; do
    import -window root "$WORK/board.png"
    while read -r x y; do
      x=$((x - BX)) y=$((y - BY))
      [ $((x % 64)) = 0 ] && [ $((y % 64)) = 0 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && { c=$x r=$y; break; }
    done < <("$FIND_PICTURE" "$WORK/board.png" "$WORK/up.png" --all || true)
    if [ -n "${c:-}" ]; then
      click_at $((BX + c + 32)) $((BY + r + 32))
      sleep 0.5
      [ "$(heard)" -gt 1000 ] && loud=1
      c=''
    else
      sleep 0.1
    fi
  done
  kill "$recorder" 2>/dev/null || true
  wait "$recorder" 2>/dev/null || true
  [ "$loud" = 1 ] || fail "$server: no strike was heard"
}

# One game on the sound server of the moment; SUSPEND is how long an idle sink takes to suspend.
play_on_server() {
  local server=$1 suspend=$2
  start_game "$WORK/play-$server"
  geometry "$SPLASH"
  click_at $((WX + 300)) $((WY + 220))
  MAIN=$(wait_window 'ZUBI叩き')
  import -window root "$WORK/idle.png"
  read -r BX BY < <("$FIND_PICTURE" "$WORK/idle.png" "$WORK/empty.png") || fail "the board shows no empty hole"
  wait_for "$suspend" no_stream_and_suspended || fail "$server, at the menu: $(streams) stream(s), sink $(sink_state)"
  no_audio_threads || fail "$server, at the menu: audio threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"

  keys "$MAIN" alt+g s
  wait_for 5 one_stream || fail "$server: the game plays through no stream"
  wait_for 5 sink_running || fail "$server: the sink is $(sink_state) during the game"
  strike_is_heard "$server"

  RANK=$(wait_window 'The Ranking' 40)
  geometry "$RANK"
  click_at $((WX + 128 + 48)) $((WY + 328 + 12))
  window_gone "$RANK" || fail "$server: the result view did not close on OK"
  wait_for $((suspend + 5)) no_stream_and_suspended || fail "$server, after the game: $(streams) stream(s), sink $(sink_state)"
  wait_for 10 no_audio_threads || fail "$server, after the game: threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"
  kill -0 "$GAME_PID" || fail "$server: the game ended by itself"
  stop_game
}

start_display
export SDL_AUDIODRIVER=pulseaudio
# A creature standing out of its hole, and an empty hole, as the board shows them.
convert "$ASSETS/sprites.png" -crop 64x64+128+0 +repage "$WORK/up.png"
convert "$ASSETS/sprites.png" -crop 64x64+192+0 +repage "$WORK/empty.png"
# PulseAudio suspends an idle sink after a second, WirePlumber after five.
start_pulseaudio
play_on_server PulseAudio 5
stop_sound_server
start_pipewire
play_on_server PipeWire 10
stop_sound_server
echo "1 passed, 0 failed"
