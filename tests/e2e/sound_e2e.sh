#!/usr/bin/env bash
# sound_e2e.sh: the real binary on each sound server a player meets, one of the test's own at a
# time (a null sink, idle sinks suspended): PulseAudio through libpulse, and PipeWire with
# WirePlumber and its PulseAudio server as Debian's GNOME runs it, through PipeWire's own stream
# and, where libpipewire finds no server of its own, through libpulse; SDL_AUDIODRIVER unset as on
# a desktop. At the menu the game holds no stream and runs no audio thread, so the sink suspends;
# a game plays through one stream of its own, named for the game and corked (inactive) while
# silent, and every strike reaches the sink's monitor whole from beat.wav's first sample; once the
# game is over and its result view has closed, the stream and the audio threads are gone again.
source "$(dirname "$0")/lib.sh"
: "${FIND_PICTURE:?path of the find_picture helper}"
: "${SOUND_SERVER:?path of zubi_sound_server}"

command -v pactl >/dev/null && command -v parec >/dev/null || fail "pactl and parec are needed"
SERVER_PIDS=()
RECORDER_PID=''
stop_recorder() {
  [ -n "$RECORDER_PID" ] && kill "$RECORDER_PID" 2>/dev/null && wait "$RECORDER_PID" 2>/dev/null
  RECORDER_PID=''
}
stop_sound_server() {
  local pid
  stop_recorder
  for pid in "${SERVER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SERVER_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  SERVER_PIDS=()
}
end_all() {
  stop_sound_server
  cleanup
}
clean_up_on_exit end_all

# Each server in a runtime directory of its own (the two must never share one), started by the
# one private sound server the sound tests and the benchmark start too, with a null sink "test";
# it stops everything it started when it is sent SIGTERM.
start_sound_server() {
  local kind=$1 dir=$2
  rm -rf "$dir"
  mkdir -m 700 "$dir"
  "$SOUND_SERVER" "$kind" "$dir" test >"$dir.env" 2>"$dir.err" &
  SERVER_PIDS+=($!)
  for _ in $(seq 300); do
    grep -qx ready "$dir.env" 2>/dev/null && break
    kill -0 "$!" 2>/dev/null || break
    sleep 0.05
  done
  grep -qx ready "$dir.env" || fail "the test's $kind server did not start: $(cat "$dir.err")"
  PULSE_SERVER=$(sed -n 's/^PULSE_SERVER=//p' "$dir.env")
  PIPEWIRE_RUNTIME_DIR=$(sed -n 's/^PIPEWIRE_RUNTIME_DIR=//p' "$dir.env") # a PulseAudio server's holds no PipeWire socket
  export PULSE_SERVER PIPEWIRE_RUNTIME_DIR
}
start_pulseaudio() {
  start_sound_server pulseaudio "$WORK/pulse"
  server_answers pulseaudio
}
# PipeWire, its session manager and its PulseAudio server, on a D-Bus session of their own, the
# graph at beat.wav's rate, so that what the monitor records is the strike's own samples.
start_pipewire() {
  start_sound_server pipewire "$WORK/pipewire"
  server_answers "PulseAudio (on PipeWire"
}

server_answers() {
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info 2>/dev/null | grep -qiF "Server Name: $1" || fail "the test's sound server did not start: $(pactl info 2>&1 | head -n 2)"
}

sink_state() { pactl list sinks short | awk '$2 == "test" { print $NF }'; }
streams() { pactl list sink-inputs short | grep -c . || true; }
corked() { pactl list sink-inputs | grep -q 'Corked: yes'; }
# Our sound thread (and PipeWire's data thread, which it starts and which takes its name), SDL's
# device threads (SDLAudio*) and its hot-plug threads.
audio_threads() { cat /proc/"$GAME_PID"/task/*/comm 2>/dev/null | grep -c -E '^(zubi-sound|SDL|PulseHotplug|threaded-ml)' || true; }
wait_for() { # seconds, then a command that must come true
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
no_stream_and_suspended() { [ "$(streams)" = 0 ] && [ "$(sink_state)" = SUSPENDED ]; }
# One stream of the game's, silent as it should be between strikes: PipeWire's own is kept active
# from the game's start to its close (API=native), libpulse's is corked.
one_resting_stream() {
  [ "$(streams)" = 1 ] || return 1
  if [ "${API:-}" = native ]; then ! corked; else corked; fi
}
# The stream says the game, its icon and its role in the desktop's sound settings.
stream_named() {
  local properties
  properties=$(pactl list sink-inputs)
  grep -qF 'application.name = "ZUBI叩き"' <<<"$properties" && grep -qF 'application.icon_name = "zubi-tataki"' <<<"$properties" &&
    grep -qF 'media.role = "game"' <<<"$properties"
}
no_audio_threads() { [ "$(audio_threads)" = 0 ]; }
monitor_runs() { [ "$(stat -c %s "$WORK/monitor.raw" 2>/dev/null || echo 0)" -gt 44100 ]; }

# Every cell pressed in turn for a while: each creature that is up when its cell is pressed is
# hit, and its strike sounds.
press_every_cell() {
  local row column
  for _ in $(seq 12); do
    for row in 0 1 2 3; do
      for column in 0 1 2 3; do
        xdotool mousemove $((BX + 64 * column + 32)) $((BY + 64 * row + 32)) click 1
      done
    done
  done
}

# Every strike in the monitor: where a sound starts after silence, or where beat.wav's first
# samples stand (a hit that cut the copy before it), the next 10 ms must be beat.wav's first 10 ms.
# LOSSY=1 lets the server put blocks of silence into a strike and cut strikes, and only reports
# them: PipeWire, run here without real-time scheduling, does both on a busy machine, from one
# strike in fifty on two cores to one in three when two suites run at once; the benchmark
# measures its strikes on a quiet machine. At least one strike must still arrive whole.
every_strike_whole() {
  local server=$1 lossy=$2 verdict whole cut dropped
  od -An -v -td2 -w2 -j 44 "$ASSETS/beat.wav" >"$WORK/beat.txt"
  # The left channel: a server's own down-mix to mono need not keep the samples (PipeWire's
  # raises them by 3 dB).
  od -An -v -td2 -w4 "$WORK/monitor.raw" >"$WORK/monitor.txt"
  verdict=$(awk -v first=441 -v lossy="$lossy" '
    function at(i, k) { return rec[i] == beat[k] && rec[i + 1] == beat[k + 1] && rec[i + 2] == beat[k + 2] && rec[i + 3] == beat[k + 3] }
    # Follows the strike that starts at i as far as it plays beat.wav; sets r (where it ended in
    # the recording), b (how far into beat.wav it got) and holes (blocks of silence the server
    # put in, with lossy: after one the strike plays on late, or on time with the block lost, or
    # late and then on time again with as much skipped).
    function follow(i,   g, late) {
      r = i; b = 0; holes = 0; late = 0
      while (b < n && r < m) {
        if (rec[r] == beat[b]) { r++; b++; continue }
        if (b > 0 && at(r, 0)) return # the next hit
        if (late > 0 && b + late + 4 < n && at(r, b + late)) { b += late; late = 0; continue }
        if (!lossy || rec[r] != 0) return
        for (g = 0; r + g < m && rec[r + g] == 0; g++) {}
        if (g > 4096) return
        if (at(r + g, b)) { r += g; late += g; holes++; continue }
        if (b + g + 4 < n && at(r + g, b + g)) { r += g; b += g; holes++; continue }
        return
      }
    }
    NR == FNR { beat[n++] = $1 + 0; next }
    { rec[m++] = $1 + 0 }
    END {
      whole = 0; cut = 0; dropped = 0; quiet = 32
      for (i = 0; i + first <= m; i++) {
        if (at(i, 0)) {
          follow(i)
          if (b >= first) {
            whole++; dropped += holes; i = r - 1; quiet = 0
            # Another sound where the strike stops playing beat.wav: a hit without its start.
            if (b < n && rec[r] != 0 && !at(r, 0)) { cut++; printf "a strike at sample %d does not start with beat.wav\n", r > "/dev/stderr" }
            continue
          }
        }
        onset = rec[i] != 0 && quiet >= 32
        quiet = rec[i] == 0 ? quiet + 1 : 0
        if (!onset) continue
        cut++; printf "a strike at sample %d does not start with beat.wav\n", i > "/dev/stderr"
      }
      print whole, cut, dropped
    }
    ' "$WORK/beat.txt" "$WORK/monitor.txt")
  read -r whole cut dropped <<<"$verdict"
  [ "$whole" -ge 1 ] || fail "$server: no strike reached the monitor ($verdict)"
  [ "$lossy" = 1 ] || [ "$cut" = 0 ] || fail "$server: $cut of $((whole + cut)) strikes reached the monitor without their first samples"
  echo "$server: $whole of $((whole + cut)) strikes whole from their first sample; the server put $dropped blocks of silence into them"
}

# One game on the sound server of the moment; SUSPEND is how long an idle sink takes to suspend,
# LOSSY as above, API the way the stream must come: "native" (PipeWire's own), "pulse" (libpulse
# through pipewire-pulse) or "" where the server tells no difference.
play_on_server() {
  local server=$1 suspend=$2 lossy=$3 api=${4:-}
  API=$api
  # A ranking of top scores: the game's hits never rank in, so its end shows the result view.
  mkdir -p "$WORK/play-$server"
  : >"$WORK/play-$server/ztscore.dat"
  for _ in $(seq 30); do printf '\x20\x4e' >>"$WORK/play-$server/ztscore.dat"; done # 20000
  for _ in $(seq 30); do printf '"Top"\r\n'; done >"$WORK/play-$server/ztname.dat"
  start_game "$WORK/play-$server"
  geometry "$SPLASH"
  click_at $((WX + 300)) $((WY + 220))
  MAIN=$(wait_window 'ZUBI叩き')
  import -window root "$WORK/idle.png"
  read -r BX BY < <("$FIND_PICTURE" "$WORK/idle.png" "$WORK/empty.png") || fail "the board shows no empty hole"
  wait_for "$suspend" no_stream_and_suspended || fail "$server, at the menu: $(streams) stream(s), sink $(sink_state)"
  no_audio_threads || fail "$server, at the menu: audio threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"

  # The monitor, recorded from before the game: once it passes silence on, the sink runs.
  parec -d test.monitor --raw --format=s16le --channels=2 --rate=44100 --latency-msec=20 >"$WORK/monitor.raw" &
  RECORDER_PID=$!
  wait_for 5 monitor_runs || fail "$server: the monitor records nothing"
  sleep 1.5 # a sink that has just resumed takes a stream up late

  keys "$MAIN" alt+g s
  wait_for 5 one_resting_stream || fail "$server: the game has no stream of its own, silent as it should be: $(streams) stream(s)"
  stream_named || fail "$server: the stream does not name the game: $(pactl list sink-inputs | grep -E 'application|media.role')"
  case $api in
    native) pactl list sink-inputs | grep -qF 'client.api = "pipewire-pulse"' && fail "$server: the stream came through libpulse" ;;
    pulse) pactl list sink-inputs | grep -qF 'client.api = "pipewire-pulse"' || fail "$server: the stream did not come through libpulse" ;;
  esac
  press_every_cell
  wait_for 5 one_resting_stream || fail "$server: the stream is not at rest once the strikes have ended"

  RANK=$(wait_window 'The Ranking' 40)
  geometry "$RANK"
  click_at $((WX + 128 + 48)) $((WY + 328 + 12))
  window_gone "$RANK" || fail "$server: the result view did not close on OK"
  stop_recorder
  every_strike_whole "$server" "$lossy"
  wait_for $((suspend + 5)) no_stream_and_suspended || fail "$server, after the game: $(streams) stream(s), sink $(sink_state)"
  wait_for 10 no_audio_threads || fail "$server, after the game: threads $(cat /proc/"$GAME_PID"/task/*/comm | tr '\n' ' ')"
  kill -0 "$GAME_PID" || fail "$server: the game ended by itself"
  stop_game
}

start_display
unset SDL_AUDIODRIVER # as on a desktop: the game's own stream on the server
# A creature standing out of its hole, and an empty hole, as the board shows them.
convert "$ASSETS/sprites.png" -crop 64x64+128+0 +repage "$WORK/up.png"
convert "$ASSETS/sprites.png" -crop 64x64+192+0 +repage "$WORK/empty.png"
# PulseAudio suspends an idle sink after a second, WirePlumber after five.
start_pulseaudio
play_on_server PulseAudio 5 0
stop_sound_server
start_pipewire
play_on_server PipeWire 10 1 native
stop_sound_server
# libpipewire finds no remote of that name: the game hands its stream to libpulse.
start_pipewire
PIPEWIRE_REMOTE=zubi-no-such-remote play_on_server PipeWire-libpulse 10 1 pulse
stop_sound_server
echo "1 passed, 0 failed"
