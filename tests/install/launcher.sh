#!/usr/bin/env bash
# launcher.sh: the launcher picks and makes the data directory, never evaluates its path,
# copies the sound once and fails loudly; run under every POSIX shell at hand, with a stub game.
#   launcher.sh LAUNCHER
set -uo pipefail
launcher=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A timeout's signal must still clean up: exit, so that the EXIT trap runs.
trap 'exit 1' HUP INT TERM
work=$(cd "$work" && pwd -P)
failures=0
fail() { echo "FAIL [$shell_name]: $*" >&2; failures=$((failures + 1)); }

# A scratch installation: the launcher under test, a stub game that records where and how it
# was started, and a stand-in sound; in the desktop layout and in Debian's games layout.
# install_stub PREFIX BINDIR GAMEDIR SOUNDDIR SOUND
install_stub() {
  local prefix=$1
  mkdir -p "$prefix/$2" "$prefix/$3" "$prefix/$4"
  cp "$launcher" "$prefix/$2/zubi-tataki"
  chmod 755 "$prefix/$2/zubi-tataki"
  cat >"$prefix/$3/zubi-tataki" <<'EOF'
#!/bin/sh
# The stub game: writes its working directory, its arguments, NUL-terminated, and the platform
# it was given; asked to show an error, writes the text it would show instead.
if [ "${1-}" = --show-error ]; then printf '%s' "$2" >"$STUB_RECORD/shown"; exit 0; fi
printf '%s' "$(pwd -P)" >"$STUB_RECORD/cwd"
for a in "$@"; do printf '%s\0' "$a"; done >"$STUB_RECORD/args"
printf '%s' "${QT_QPA_PLATFORM-<unset>}" >"$STUB_RECORD/platform"
EOF
  chmod 755 "$prefix/$3/zubi-tataki"
  printf '%s' "$5" >"$prefix/$4/beat.wav"
}
prefix=$work/prefix
install_stub "$prefix" bin libexec/zubi-tataki share/zubi-tataki 'RIFF-the-installed-sound'
games=$work/games-prefix
install_stub "$games" games lib/games/zubi-tataki share/games/zubi-tataki 'RIFF-the-games-sound'
no_display='zubi-tataki: no X11 or Wayland display was found; start the game from a desktop session'

shells=()
for s in dash bash busybox posh mksh; do
  command -v "$s" >/dev/null 2>&1 || continue
  case $s in busybox) busybox sh -c : 2>/dev/null && shells+=("busybox sh") ;; *) shells+=("$s") ;; esac
done
shells+=(exec) # the #! line itself
# A terminal for the launcher's standard error, where the tests have none.
tty_runner=''
script -qec true /dev/null >/dev/null 2>&1 && tty_runner=script

# run NAME [VAR=VALUE...] -- [ARGS...]: the launcher in a clean environment with an X11 display
# named, from a scratch working directory; sets rc, err (its standard error) and rec (the
# stub's record folder). LAUNCHER picks another installed launcher; NO_DISPLAY names none.
run() {
  local name=$1; shift
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  rec=$work/rec-$name
  cwd=$work/cwd-$name
  rm -rf "$rec" "$cwd"
  mkdir -p "$rec" "$cwd"
  local cmd=("${LAUNCHER:-$prefix/bin/zubi-tataki}") display=DISPLAY=:7
  [ -z "${NO_DISPLAY:-}" ] || display=NO_DISPLAY=1
  [ "$shell_name" = exec ] || { read -ra sh <<<"$shell_name"; cmd=("${sh[@]}" "${cmd[@]}"); }
  (cd "$cwd" && env -i PATH=/usr/bin:/bin STUB_RECORD="$rec" "$display" "${envs[@]}" "${cmd[@]}" "$@") \
    >"$rec.out" 2>"$rec.err"
  rc=$?
  err=$(cat "$rec.err")
}

started_in() {
  local want=$1
  [ "$rc" = 0 ] || { fail "exit $rc, stderr: $err"; return 1; }
  [ -f "$rec/cwd" ] || { fail "the game was not started"; return 1; }
  [ "$(cat "$rec/cwd")" = "$want" ] || { fail "the game ran in '$(cat "$rec/cwd")', not '$want'"; return 1; }
}

for shell_name in "${shells[@]}"; do
  base=$work/data-${shell_name// /-}
  mkdir -p "$base"

  # A hostile XDG_DATA_HOME: blanks, a command substitution, a glob, leading dashes, a
  # backslash and a newline must all be taken literally.
  hostile="$base/a b/\$(touch pwned)/*/-n/-rf \\c
second line"
  run hostile "XDG_DATA_HOME=$hostile" "HOME=$work/unused-home" -- one 'two words'
  started_in "$hostile/zubi-tataki"
  cmp -s "$hostile/zubi-tataki/beat.wav" "$prefix/share/zubi-tataki/beat.wav" || fail "beat.wav was not copied into the hostile path"
  [ "$(ls -A "$hostile/zubi-tataki")" = beat.wav ] || fail "the data directory holds more than beat.wav: $(ls -A "$hostile/zubi-tataki")"
  [ "$(tr '\0' '|' <"$rec/args" 2>/dev/null)" = "one|two words|" ] || fail "the arguments did not reach the game unchanged"
  [ -e "$work/unused-home" ] && fail "HOME was used although XDG_DATA_HOME was set"
  # The same hostile text as HOME, with XDG_DATA_HOME unset.
  hostile_home="$base/h \$(touch pwned) *
-x"
  run hostile-home "HOME=$hostile_home" --
  started_in "$hostile_home/.local/share/zubi-tataki"
  if [ -n "$(find "$work" -name pwned -print -quit)" ] || [ -e pwned ]; then
    fail "a command substitution in the path was run"
  fi
  # The globs must not have matched anything either: only the literal "*" directory exists.
  [ "$(ls -A "$base/a b/\$(touch pwned)")" = '*' ] || fail "the path's * was expanded"

  # Fresh directories are private to the player, as the base directory rules ask.
  fresh=$base/fresh
  run private "XDG_DATA_HOME=$fresh/xdg" --
  started_in "$fresh/xdg/zubi-tataki"
  [ "$(stat -c %a "$fresh/xdg/zubi-tataki")" = 700 ] || fail "the data directory is not 0700"
  [ "$(stat -c %a "$fresh/xdg")" = 700 ] || fail "a created XDG_DATA_HOME is not 0700"

  # A relative XDG_DATA_HOME is invalid and ignored; nothing appears in the working directory.
  run relative "XDG_DATA_HOME=-rf" "HOME=$base/home" --
  started_in "$base/home/.local/share/zubi-tataki"
  [ -z "$(ls -A "$cwd")" ] || fail "a relative XDG_DATA_HOME created '$(ls -A "$cwd")' in the working directory"

  # The player's own beat.wav is left as it is, a link too.
  own=$base/own/zubi-tataki
  mkdir -p "$own"
  printf 'mine' >"$own/beat.wav"
  run own "XDG_DATA_HOME=$base/own" --
  started_in "$own"
  [ "$(cat "$own/beat.wav")" = mine ] || fail "the player's own beat.wav was overwritten"
  linked=$base/linked/zubi-tataki
  mkdir -p "$linked"
  ln -s "$base/nowhere.wav" "$linked/beat.wav"
  run linked "XDG_DATA_HOME=$base/linked" --
  started_in "$linked"
  [ -e "$base/nowhere.wav" ] && fail "the copy followed a dangling beat.wav link"

  # A data directory that cannot be made: a clear message naming it, a failure, no game.
  : >"$base/plain-file"
  blocked="$base/plain-file/a b \\c
-n"
  run blocked "XDG_DATA_HOME=$blocked" --
  [ "$rc" != 0 ] || fail "an uncreatable data directory still gave exit 0"
  [ -e "$rec/cwd" ] && fail "the game was started without its data directory"
  case $err in
    *"zubi-tataki: cannot create the data directory $blocked/zubi-tataki"*) ;;
    *) fail "the message does not name the directory exactly: '$err'" ;;
  esac
  # Started with no terminal, as from a desktop's menu, the refusal is also shown in a window.
  [ "zubi-tataki: $(cat "$rec/shown" 2>/dev/null)" = "$err" ] ||
    fail "the refusal was not shown in a window as it was said: '$(cat "$rec/shown" 2>/dev/null)'"
  # From a terminal it is only said there.
  if [ -n "$tty_runner" ]; then
    rm -rf "$rec" && mkdir -p "$rec"
    (cd "$work" && env -i PATH=/usr/bin:/bin DISPLAY=:7 STUB_RECORD="$rec" XDG_DATA_HOME="$blocked"       script -qec "${shell_name/#exec/} $prefix/bin/zubi-tataki" /dev/null) >/dev/null 2>&1
    [ -e "$rec/shown" ] && fail "a refusal on a terminal was also shown in a window"
  fi
  # A folder the player may not write starts the game, which saves in place or says why not;
  # only the sound cannot be copied (a test as an ordinary user, as root may write anywhere).
  mkdir -p "$base/readonly/zubi-tataki"
  chmod 500 "$base/readonly/zubi-tataki"
  run readonly "XDG_DATA_HOME=$base/readonly" --
  chmod 700 "$base/readonly/zubi-tataki"
  started_in "$base/readonly/zubi-tataki"
  [ -e "$rec/shown" ] && fail "a folder the player may not write was refused"
  if [ "$(id -u)" != 0 ]; then
    case $err in *"could not copy the strike sound"*) ;; *) fail "a read-only folder: the missing sound is not said: '$err'" ;; esac
  fi
  # A data directory path that is a file.
  mkdir -p "$base/filed"
  : >"$base/filed/zubi-tataki"
  run filed "XDG_DATA_HOME=$base/filed" --
  [ "$rc" != 0 ] && [ -n "$err" ] && [ ! -e "$rec/cwd" ] || fail "a file in place of the data directory was not refused (rc $rc)"

  # No HOME and no XDG_DATA_HOME: nowhere to go.
  run homeless --
  [ "$rc" != 0 ] && [ -n "$err" ] && [ ! -e "$rec/cwd" ] || fail "no HOME was not refused (rc $rc)"
  [ -s "$rec/shown" ] || fail "no HOME was not shown in a window"

  # The options that only tell go to the game at once: no display needed, no folder made.
  for vars in DISPLAY=:7 "DISPLAY= WAYLAND_DISPLAY="; do
    read -ra assignments <<<"$vars"
    for option in --help -h --version; do
      run tell "XDG_DATA_HOME=$base/tell" "${assignments[@]}" -- -style Fusion "$option"
      [ "$(tr '\0' '|' <"$rec/args" 2>/dev/null)" = "-style|Fusion|$option|" ] || fail "[$option, $vars] did not reach the game"
      [ "$(cat "$rec/cwd" 2>/dev/null)" = "$cwd" ] || fail "[$option, $vars] the game was moved into the data directory"
      [ -e "$base/tell" ] && fail "[$option, $vars] the data directory was made"
    done
  done
  # Without a display, arguments go to the game, which checks them first (exit 2 for an
  # unknown option) and then says there is no display; no folder is made.
  NO_DISPLAY=1 run unknown "XDG_DATA_HOME=$base/unknown" -- --bogus foo
  [ "$(tr '\0' '|' <"$rec/args" 2>/dev/null)" = "--bogus|foo|" ] || fail "without a display, the arguments did not reach the game"
  [ -e "$base/unknown" ] && fail "without a display, the data directory was made"

  # A link to the launcher, as a menu or ~/bin would make, still finds the installation.
  mkdir -p "$base/bin" "$work/rec-link"
  ln -sf "$prefix/bin/zubi-tataki" "$base/bin/zt"
  (cd "$work" && env -i PATH=/usr/bin:/bin DISPLAY=:7 STUB_RECORD="$work/rec-link" XDG_DATA_HOME="$base/via-link" \
    "$base/bin/zt") >/dev/null 2>&1
  [ "$(cat "$work/rec-link/cwd" 2>/dev/null)" = "$base/via-link/zubi-tataki" ] || fail "started through a link, the launcher did not find the game"
  rm -rf "$work/rec-link"

  # Debian's games layout: the command in games/, the game and its sound under lib/ and share/games.
  LAUNCHER=$games/games/zubi-tataki run games "XDG_DATA_HOME=$base/games" --
  started_in "$base/games/zubi-tataki"
  [ "$(cat "$base/games/zubi-tataki/beat.wav" 2>/dev/null)" = RIFF-the-games-sound ] || fail "the games layout's sound was not copied"

  # No display at all: one line, exit 1, no game and no data directory. A Wayland display, or a
  # platform chosen explicitly (left to the game to check), is enough to go on.
  for how in unset empty; do
    if [ $how = unset ]; then NO_DISPLAY=1 run no-display "XDG_DATA_HOME=$base/nodisplay" --
    else run no-display "XDG_DATA_HOME=$base/nodisplay" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= --
    fi
    [ "$rc" = 1 ] || fail "no display ($how): exit $rc, not 1"
    [ "$err" = "$no_display" ] || fail "no display ($how): stderr is '$err'"
    [ -e "$rec/cwd" ] && fail "no display ($how): the game was started"
    [ -e "$base/nodisplay" ] && fail "no display ($how): the data directory was made"
  done
  for vars in "DISPLAY= WAYLAND_DISPLAY=wayland-0" "DISPLAY= QT_QPA_PLATFORM=offscreen"; do
    read -ra assignments <<<"$vars"
    run display-enough "XDG_DATA_HOME=$base/enough" "${assignments[@]}" --
    started_in "$base/enough/zubi-tataki"
  done
  run platform-argument "XDG_DATA_HOME=$base/argument" DISPLAY= -- -platform offscreen
  started_in "$base/argument/zubi-tataki"

  # On a Wayland desktop with Xwayland the game is an X11 client, with Wayland as the fallback;
  # a platform the player chose is kept, and a desktop of one kind is left to Qt.
  platform_cases=(
    "both|WAYLAND_DISPLAY=wayland-0|-|xcb;wayland"
    "x11-only||-|<unset>"
    "wayland-only|DISPLAY= WAYLAND_DISPLAY=wayland-0|-|<unset>"
    "chosen|WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland|-|wayland"
    "argument|WAYLAND_DISPLAY=wayland-0|-platform wayland|<unset>"
  )
  for c in "${platform_cases[@]}"; do
    IFS='|' read -r name vars args expected <<<"$c"
    read -ra assignments <<<"$vars"
    [ "$args" = - ] && args=''
    read -ra arguments <<<"$args"
    run "platform-$name" "XDG_DATA_HOME=$base/platform" "${assignments[@]}" -- "${arguments[@]}"
    [ "$(cat "$rec/platform" 2>/dev/null)" = "$expected" ] ||
      fail "$name: the game was given the platform '$(cat "$rec/platform" 2>/dev/null)', not '$expected'"
  done

  # An installation without the sound still starts the game, and says so.
  mv "$prefix/share/zubi-tataki/beat.wav" "$work/beat.wav.away"
  run silent "XDG_DATA_HOME=$base/silent" --
  mv "$work/beat.wav.away" "$prefix/share/zubi-tataki/beat.wav"
  started_in "$base/silent/zubi-tataki"
  case $err in *"strike sound"*) ;; *) fail "a missing installed sound is not reported: '$err'" ;; esac
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the launcher passed under: ${shells[*]}"
