#!/usr/bin/env bash
# no_display.sh: without a display the game says so in one line and exits 1, before Qt loads
# any platform plugin; with a platform that needs none (offscreen) it starts as usual.
#   no_display.sh GAME
set -uo pipefail
game=$1
work=$(mktemp -d)
# The games that do start keep their Qt runtime files here, not in a /tmp/runtime-$USER.
own=$(mktemp -d)
pid=''
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work" "$own"' EXIT
trap 'exit 1' HUP INT TERM
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
message='zubi-tataki: no X11 or Wayland display was found; start the game from a desktop session'

# Each case: the variables of an otherwise empty environment. QT_DEBUG_PLUGINS makes Qt report
# every plugin it looks at, so any Qt output beyond the one line shows that it got that far.
cases=(
  ''
  'DISPLAY= WAYLAND_DISPLAY='
  'QT_QPA_PLATFORM=xcb'
  'QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY='
)
for vars in "${cases[@]}"; do
  read -ra assignments <<<"$vars"
  (cd "$work" && exec env -i PATH=/usr/bin:/bin QT_DEBUG_PLUGINS=1 "${assignments[@]}" "$game") \
    >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" = 1 ] || fail "[$vars] exit $rc, not 1"
  [ "$(cat "$work/err")" = "$message" ] || fail "[$vars] stderr is not the one line: $(head -c 400 "$work/err")"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "[$vars] stderr has $(wc -l <"$work/err") lines"
  [ -s "$work/out" ] && fail "[$vars] wrote to stdout: $(head -c 200 "$work/out")"
  [ -z "$(ls -A "$work")" ] || [ "$(ls -A "$work" | tr '\n' ' ')" = "err out " ] || fail "[$vars] wrote files: $(ls -A "$work")"
done

# Offscreen, chosen by the variable or by -platform, needs no display: the game runs.
for how in variable argument; do
  run=$work/run-$how
  mkdir -p "$run"
  if [ $how = variable ]; then
    (cd "$run" && exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$own" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$game") >"$run.log" 2>&1 &
  else
    (cd "$run" && exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$own" SDL_AUDIODRIVER=dummy "$game" -platform offscreen) >"$run.log" 2>&1 &
  fi
  pid=$!
  sleep 2
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    fail "[offscreen by $how] the game ended at once (exit $?): $(head -c 400 "$run.log")"
  fi
  pid=''
  grep -qF "$message" "$run.log" && fail "[offscreen by $how] the no-display message was printed"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "no display: one line and exit 1; offscreen still starts"
