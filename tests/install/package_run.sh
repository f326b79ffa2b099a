#!/usr/bin/env bash
# package_run.sh: the Debian package declares what the game needs and follows Debian's games
# layout, and once unpacked its launcher starts the game for a new player, who can reset the
# ranking from the data menu.
#   package_run.sh DEB_DIR VERSION
set -uo pipefail
# Window titles are Japanese: xdotool and xprop read them only in a UTF-8 locale.
export LC_ALL=C.UTF-8
dir=$1 version=$2

work=$(mktemp -d)
xvfb='' game=''
source "$(dirname "$0")/../../tools/private-display.sh"
cleanup() { end_private_session "$game" "$xvfb" "$work"; }
clean_up_on_exit cleanup
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() {
  echo "FAIL: $*" >&2
  [ -s "$work/game.log" ] && { echo "--- the game's output:" >&2; cat "$work/game.log" >&2; }
  exit 1
}

# The package tools/build-deb.sh made.
debs=("$dir"/zubi-tataki_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || die "expected one package in $dir, found ${#debs[@]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = zubi-tataki ] || fail "the package is not named zubi-tataki"
# The release with a Debian revision of its own.
package_version=$(dpkg-deb -f "$deb" Version)
[[ $package_version =~ ^"$version"-[0-9]+$ ]] || fail "the package version $package_version is not $version-REVISION"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
case $(dpkg-deb -f "$deb" Maintainer) in
  "ZUBI叩き developers <"*">") ;;
  *) fail "the maintainer is not the team: $(dpkg-deb -f "$deb" Maintainer)" ;;
esac
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "the package is not for this architecture"

# Depends names every runtime package, and this machine could satisfy every clause of it,
# versions included, as a Debian 12 machine with those packages can.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d' | sort -u)
for p in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libsdl2-2.0-0 libpulse0 libpipewire-0.3-0 \
         fonts-ipafont-gothic fonts-ipafont-mincho; do
  printf '%s\n' "$names" | grep -qxF "$p" || fail "Depends does not name $p: $depends"
done
# ... each once: a package named twice (with and without a version) is a slip of the build.
twice=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names twice: $twice ($depends)"
# The Wayland plugin is recommended, for a Wayland desktop without an X server.
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)', not qt6-wayland"
satisfied() {
  local clause=$1 alt name op want have
  while read -r alt; do
    name=$(sed 's/[[:space:]]*(.*//; s/[[:space:]]//g' <<<"$alt")
    have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || continue
    case $have in "install ok installed "*) have=${have#install ok installed } ;; *) continue ;; esac
    if [[ $alt =~ \(([<>=]+)[[:space:]]*([^\)]+)\) ]]; then
      op=${BASH_REMATCH[1]} want=${BASH_REMATCH[2]}
      dpkg --compare-versions "$have" "$op" "$want" || continue
    fi
    return 0
  done < <(tr '|' '\n' <<<"$clause")
  return 1
}
while read -r clause; do
  [ -z "$clause" ] || satisfied "$clause" || fail "no installed package satisfies '$clause'"
done < <(tr ',' '\n' <<<"$depends")

# Contents: root-owned, under /usr, the command in /usr/games, the game under /usr/lib/games.
dpkg-deb -c "$deb" >"$work/contents"
awk '$2 != "root/root"' "$work/contents" | grep -q . && fail "the package holds files not owned by root"
awk '{ print $6 }' "$work/contents" | grep -vE '^\./(usr/.*)?$' | grep -q . && fail "the package installs outside /usr"
for f in ./usr/games/zubi-tataki ./usr/lib/games/zubi-tataki/zubi-tataki; do
  grep -qE "^-rwxr-xr-x .* $f\$" "$work/contents" || fail "$f is not in the package as an executable"
done

# Unpacked into a scratch root, started by a player with a fresh HOME and no XDG_DATA_HOME.
root=$work/root
dpkg -x "$deb" "$root" || die "dpkg -x failed"
launcher=$root/usr/games/zubi-tataki

# What Debian asks of every package: the copyright in its machine-readable form, under the
# project's licence; the changelog compressed, its latest entry this very version; the manual page.
doc=$root/usr/share/doc/zubi-tataki
if [ -f "$doc/copyright" ]; then
  head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
  grep -qx 'Copyright: 2026 ZUBI叩き developers' "$doc/copyright" || fail "the copyright holder is not ZUBI叩き developers"
  grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file does not give the MIT (Expat) licence"
else
  fail "no /usr/share/doc/zubi-tataki/copyright"
fi
top=$(gzip -dc "$doc/changelog.Debian.gz" 2>/dev/null | head -1)
[[ $top == "zubi-tataki ($package_version) "* ]] || fail "the changelog's latest entry is not $package_version: '$top'"
manual=$root/usr/share/man/man6/zubi-tataki.6.gz
if [ -f "$manual" ]; then
  gzip -dc "$manual" | grep -q '^\.TH ZUBI-TATAKI 6 ' || fail "the manual page is not zubi-tataki(6)"
else
  fail "no manual page zubi-tataki(6)"
fi
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$work/tree-before"

start_private_display "$work" || die "Xvfb did not start"
xvfb=$XVFB_PID

home=$work/home
mkdir -p "$home" "$work/elsewhere" && mkdir -p -m 700 "$work/runtime"
# A session's runtime folder of the player's, so that Qt and the sound library leave nothing in /tmp.
(cd "$work/elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$launcher") >"$work/game.log" 2>&1 &
game=$! # the launcher execs the game, so this is the game's process

data=$home/.local/share/zubi-tataki
# Bounds on the clock, a minute for what a loaded machine may take to start; a game that ended stops the wait.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$game" 2>/dev/null && [ ! -f "$data/beat.wav" ]; do sleep 0.1; done
[ -d "$data" ] || die "the launcher did not create $data"
cmp -s "$data/beat.wav" "$root/usr/share/games/zubi-tataki/beat.wav" || fail "the data directory has no copy of the installed beat.wav"
[ "$(stat -c %a "$data")" = 700 ] || fail "the data directory is not private (mode $(stat -c %a "$data"))"

# A visible window of the game whose WM_NAME matches; xdotool reads WM_NAME, where Qt writes
# only the Latin part of a Japanese title readably, so the full title is read from _NET_WM_NAME.
window() {
  local pattern=$1 title=$2 id deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game" 2>/dev/null || { echo "the game ended early" >&2; return 1; }
    for id in $(xdotool search --onlyvisible --pid "$game" --name "$pattern" 2>/dev/null); do
      if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$title\""; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

splash=$(window 'MIRBO Presents' 'Zubi叩き  -MIRBO Presents in 1998-') || die "no splash window"
eval "$(xdotool getwindowgeometry --shell "$splash")"
# The pointer starts at the centre of the screen, where the splash is; --sync waits for a
# move that never comes when the pointer is already there, so leave the spot first.
xdotool mousemove 0 0
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
main=$(window '^ZUBI' 'ZUBI叩き') || die "no main window after clicking the splash"

# The start-up may already have written the ranking files (a new player has none); remove
# them, so that only the reset command can bring them back.
sleep 1
rm -f "$data/ztscore.dat" "$data/ztname.dat"

# ﾃﾞｰﾀ(&D) → ランキングデータ初期化 → OK, from the keyboard: Alt+D opens the menu on its first
# item, Right opens that item's submenu on "OK", Return chooses it.
xdotool windowfocus --sync "$main" 2>/dev/null || true
for k in alt+d Right Return; do
  xdotool key --clearmodifiers "$k"
  sleep 0.5
done
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  [ -f "$data/ztscore.dat" ] && [ -f "$data/ztname.dat" ] && [ "$(stat -c %s "$data/ztscore.dat")" = 60 ] && break
  sleep 0.1
done
if [ -f "$data/ztscore.dat" ] && [ -f "$data/ztname.dat" ]; then
  size=$(stat -c %s "$data/ztscore.dat")
  [ "$size" = 60 ] || fail "ztscore.dat is $size bytes, not 60"
  # The default table, the same for each level: 2000, 1800, ... 200, little-endian.
  level='d007 0807 4006 7805 b004 e803 2003 5802 9001 c800'
  want=$(printf '%s' "$level$level$level" | tr -d ' ')
  [ "$(od -An -tx1 -v "$data/ztscore.dat" | tr -d ' \n')" = "$want" ] || fail "ztscore.dat does not hold the default scores"
  [ "$(grep -c $'^".*"\r$' "$data/ztname.dat")" = 30 ] || fail "ztname.dat does not hold 30 quoted names"
else
  fail "the reset command did not write ztscore.dat and ztname.dat into $data (found: $(ls -A "$data" | tr '\n' ' '))"
fi

# The player's files went to the data directory only: not to the working directory, and
# nothing in the installation changed.
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into its starting directory: $(ls -A "$work/elsewhere")"
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$work/tree-after"
cmp -s "$work/tree-before" "$work/tree-after" || fail "the game changed its installation: $(diff "$work/tree-before" "$work/tree-after" | head -5)"
kill -0 "$game" 2>/dev/null || fail "the game is no longer running after the reset"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  [ -s "$work/game.log" ] && { echo "--- the game's output:" >&2; cat "$work/game.log" >&2; }
  exit 1
fi
echo "the package declares its dependencies, starts from its launcher and keeps rankings in $data"
