#!/usr/bin/env bash
# command_line.sh: the real game answers --help and --version with exit 0 and no display,
# refuses an unknown option or an argument with exit 2, and says of a display that is named but
# does not answer what it says of none, exit 1, where Qt itself would abort.
#   command_line.sh GAME SOURCE_ROOT VERSION
set -uo pipefail
game=$1 source_root=$2 version=$3
work=$(mktemp -d)
# The game's Qt keeps its runtime files here, not in a /tmp/runtime-$USER it would make.
own=$work/own-runtime
mkdir -m 700 "$own"
pid=''
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
no_display='zubi-tataki: no X11 or Wayland display was found; start the game from a desktop session'

# An X display number with no server: neither its socket nor its lock is there.
dead=''
for n in $(seq 900 999); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { dead=$n; break; }
done
[ -n "$dead" ] || { echo "no free display number in 900..999" >&2; exit 1; }
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"

# run NAME VARS -- ARGS: the game in an otherwise empty environment, in a folder of its own;
# sets rc, out and err.
run() {
  local name=$1 vars=$2; shift 3
  local assignments=()
  read -ra assignments <<<"$vars"
  mkdir -p "$work/$name"
  (cd "$work/$name" && exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$own" "${assignments[@]}" "$game" "$@") \
    >"$work/$name.out" 2>"$work/$name.err"
  rc=$?
  out=$(cat "$work/$name.out") err=$(cat "$work/$name.err")
  [ -z "$(ls -A "$work/$name")" ] || fail "[$name] left files: $(ls -A "$work/$name")"
}

# --help and --version tell, whatever the display, and start nothing.
for vars in '' "DISPLAY=:$dead"; do
  for option in --help -h; do
    run help "$vars" -- "$option"
    [ "$rc" = 0 ] || fail "[$option, $vars] exit $rc, not 0: $err"
    [ -z "$err" ] || fail "[$option, $vars] wrote to stderr: $err"
    case $out in "Usage: zubi-tataki "*"every run starts at the first level"*) ;;
      *) fail "[$option, $vars] is not the usage: $(head -c 300 <<<"$out")" ;; esac
  done
  run version "$vars" -- --version
  [ "$rc" = 0 ] && [ "$out" = "zubi-tataki $version" ] && [ -z "$err" ] ||
    fail "[--version, $vars] exit $rc, stdout '$out', stderr '$err'"
done
# Qt's own options before ours are passed over, as Qt would take them.
run help-late '' -- -platform offscreen -style Fusion --help
[ "$rc" = 0 ] && [ -n "$out" ] || fail "[Qt options, then --help] exit $rc: $err"

# An unknown option or an argument: named on stderr, exit 2, nothing on stdout.
refusals=(
  "--bogus foo|zubi-tataki: unknown option '--bogus'"
  "foo|zubi-tataki: unexpected argument 'foo': the game takes none"
  "--level 3|zubi-tataki: unknown option '--level'"
  "-platform|zubi-tataki: option '-platform' needs a value"
)
for c in "${refusals[@]}"; do
  IFS='|' read -r args said <<<"$c"
  read -ra arguments <<<"$args"
  run refused "DISPLAY=:$dead" -- "${arguments[@]}"
  [ "$rc" = 2 ] || fail "[$args] exit $rc, not 2"
  [ "$(head -n1 <<<"$err")" = "$said" ] || fail "[$args] stderr is '$err'"
  grep -qx "Try 'zubi-tataki --help' for the options." <<<"$err" || fail "[$args] no pointer to --help: '$err'"
  [ -z "$out" ] || fail "[$args] wrote to stdout: $out"
done

# A display that is named but does not answer: the one line of no display, exit 1, not Qt's
# abort. QT_DEBUG_PLUGINS shows any Qt output, which would mean Qt got that far.
dead_cases=(
  "DISPLAY=:$dead|"
  "DISPLAY=:$dead QT_QPA_PLATFORM=xcb|"
  "|-display :$dead -platform xcb"
  "DISPLAY=:$dead|-display :$dead"
  "WAYLAND_DISPLAY=wayland-dead XDG_RUNTIME_DIR=$work/runtime|"
  "WAYLAND_DISPLAY=wayland-dead XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=wayland|"
  "WAYLAND_DISPLAY=$work/runtime/absolute-dead DISPLAY=:$dead QT_QPA_PLATFORM=wayland;xcb|"
)
for c in "${dead_cases[@]}"; do
  IFS='|' read -r vars args <<<"$c"
  read -ra arguments <<<"$args"
  run dead "QT_DEBUG_PLUGINS=1 $vars" -- "${arguments[@]}"
  [ "$rc" = 1 ] || fail "[dead: $vars $args] exit $rc, not 1: $(head -c 300 <<<"$err")"
  [ "$err" = "$no_display" ] || fail "[dead: $vars $args] stderr is not the one line: $(head -c 300 <<<"$err")"
done

# Qt's own options still reach Qt: the game runs offscreen with a style and right to left.
mkdir -p "$work/qt"
cp "$source_root/assets/beat.wav" "$work/qt/" 2>/dev/null
(cd "$work/qt" && exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$own" SDL_AUDIODRIVER=dummy "$game" -platform offscreen \
   -style Fusion -reverse -qwindowtitle x) >"$work/qt.log" 2>&1 &
pid=$!
sleep 1.5
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"; wait "$pid" 2>/dev/null
else
  wait "$pid"; fail "[Qt options] the game ended at once (exit $?): $(head -c 300 "$work/qt.log")"
fi
pid=''

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "command line: --help and --version exit 0, refusals exit 2, a dead display exits 1"
