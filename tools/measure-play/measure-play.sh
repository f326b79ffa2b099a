#!/usr/bin/env bash
# measure-play.sh: what a game played as a player plays it costs the game's threads: the real
# binary under openbox on a private Xvfb, SDL's dummy audio driver, and a player that presses
# the creatures as they come up (player.c). Each game is measured from just after its start for
# the 23 s of its 24.2 s countdown, so that the ranking window at its end is not counted.
#   tools/measure-play/measure-play.sh [--games N] [--idle] [--perf] [--callgrind PREFIX] GAME
#   --idle       no presses
#   --perf       also the main thread's system calls and context switches per tick (perf stat)
#   --callgrind  run under callgrind and write PREFIX.GAME.PID.1-* (the measured part, one file
#                per thread, the main thread's -01); prints the main thread's instructions per tick
# Per thread: CPU time (scheduler run time), % of a core, wake-ups (context switches) per tick,
# user and system time. Needs xvfb, openbox, xdotool, x11-utils, libx11-dev, libxtst-dev, a C
# compiler, and linux-perf or valgrind for the options.
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
games=1 idle='' perf='' callgrind=''
while [ $# -gt 1 ]; do
  case "$1" in
    --games) games=$2; shift 2 ;;
    --idle) idle=1; shift ;;
    --perf) perf=1; shift ;;
    --callgrind) callgrind=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { sed -n 2,11p "$0" >&2; exit 2; }
game=$(realpath "$1")
measure_s=23 tick_ms=121
source "$here/../private-display.sh"

WORK=$(mktemp -d)
XVFB_PID='' GAME_PID='' WM_PID='' PLAYER_PID='' PERF_PID=''
cleanup() {
  for pid in "$PLAYER_PID" "$PERF_PID" "$WM_PID"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null; done
  end_private_session "$GAME_PID" "$XVFB_PID" "$WORK"
}
clean_up_on_exit cleanup
cc -O2 -o "$WORK/player" "$here/player.c" -lX11 -lXtst
start_private_display "$WORK" || { echo "measure-play: Xvfb did not start" >&2; exit 1; }
openbox --sm-disable >"$WORK/wm.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

wait_window() {
  local id=''
  for _ in $(seq $(($2 * 20))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] && echo "$id"
}
# One line per thread: id, name, run time in ns, voluntary and involuntary switches, user and
# system clock ticks.
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(tr ' ' _ <"$t/comm") $(cut -d' ' -f1 "$t/schedstat")" \
      "$(awk '/^voluntary_ctxt/ {v=$2} /^nonvoluntary_ctxt/ {n=$2} END {print v, n}' "$t/status")" \
      "$(sed 's/.*) //' "$t/stat" | awk '{print $12, $13}')"
  done
}

for run in $(seq "$games"); do
  dir=$WORK/play$run
  mkdir -p "$dir"
  cp "$here/../../assets/beat.wav" "$dir/"
  if [ -n "$callgrind" ]; then
    (cd "$dir" && exec valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes \
      --callgrind-out-file="$callgrind.$run.%p" "$game") >"$WORK/game.log" 2>&1 &
  else
    (cd "$dir" && exec "$game") >"$WORK/game.log" 2>&1 &
  fi
  GAME_PID=$!
  splash=$(wait_window 'Zubi叩き  -MIRBO Presents in 1998-' 60) || { echo "measure-play: no splash" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$splash")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.1
  xdotool click 1
  main=$(wait_window 'ZUBI叩き' 60) || { echo "measure-play: no main window" >&2; exit 1; }
  sleep "$([ -n "$callgrind" ] && echo 5 || echo 1)"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  board_x=$((X + 2)) board_y=$((Y + HEIGHT - 261 + 2))
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers alt+g
  sleep 0.3
  xdotool key s
  sleep 0.2 # the menu closes and the game loop starts

  threads "$GAME_PID" >"$WORK/before"
  [ -n "$callgrind" ] && callgrind_control -i on "$GAME_PID" >/dev/null 2>&1
  if [ -n "$perf" ]; then
    perf stat -e raw_syscalls:sys_enter,context-switches -t "$GAME_PID" -o "$WORK/perf" &
    PERF_PID=$!
  fi
  start_ns=$(date +%s%N)
  if [ -z "$idle" ]; then
    "$WORK/player" "$board_x" "$board_y" $((measure_s + 1)) >"$WORK/presses" &
    PLAYER_PID=$!
  fi
  sleep "$measure_s"
  threads "$GAME_PID" >"$WORK/after"
  wall_ms=$((($(date +%s%N) - start_ns) / 1000000))
  [ -n "$callgrind" ] && { callgrind_control -d "$GAME_PID" >/dev/null 2>&1; callgrind_control -i off "$GAME_PID" >/dev/null 2>&1; }
  [ -n "$PERF_PID" ] && { kill -INT "$PERF_PID"; wait "$PERF_PID" 2>/dev/null || true; PERF_PID=''; }
  presses=0
  if [ -n "$PLAYER_PID" ]; then
    kill "$PLAYER_PID"
    wait "$PLAYER_PID" 2>/dev/null || true
    PLAYER_PID=''
    presses=$(cat "$WORK/presses")
  fi
  ticks=$((wall_ms / tick_ms))

  echo "game $run: $wall_ms ms, $ticks ticks, $presses presses"
  join "$WORK/before" "$WORK/after" | awk -v pid="$GAME_PID" -v wall="$wall_ms" -v ticks="$ticks" '
    { name = $1 == pid ? "main" : $2
      cpu = ($9 - $3) / 1e6; total += cpu
      if (cpu >= 0.5)
        printf "  %-16s %7.1f ms %6.3f %% of a core, %5.2f wake-ups a tick, user %d ms, system %d ms\n",
          name, cpu, 100 * cpu / wall, ($10 + $11 - $4 - $5) / ticks, 10 * ($12 - $6), 10 * ($13 - $7) }
    END { printf "  all threads      %7.1f ms %6.3f %% of a core\n", total, 100 * total / wall }'
  if [ -n "$perf" ]; then
    awk -v ticks="$ticks" '/raw_syscalls|context-switches/ {gsub(",", "", $1); printf "  main thread: %.2f %s a tick\n", $1 / ticks, $2}' "$WORK/perf"
  fi
  if [ -n "$callgrind" ]; then
    sleep 1 # the dump of the measured part: number 1, of thread 1
    awk -v ticks="$ticks" '/^totals:/ {printf "  main thread: %d instructions, %d a tick\n", $2, $2 / ticks}' \
      "$callgrind.$run.$GAME_PID.1-01"
  fi
  wait_window 'The Ranking' 60 >/dev/null || echo "  (no ranking window at the game's end)" >&2
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=''
done
