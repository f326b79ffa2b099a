#!/usr/bin/env bash
# install_layout.sh: `cmake --install` into a scratch prefix gives exactly the desktop layout,
# with a valid menu entry, whole-pixel theme icons and valid metainfo.
#   install_layout.sh BUILD_DIR SOURCE_DIR ICONCHECK VERSION
set -euo pipefail
build=$1 source=$2 iconcheck=$3 version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A timeout's signal must still clean up: exit, so that the EXIT trap runs.
trap 'exit 1' HUP INT TERM
# A /usr-like prefix inside a scratch root, so that the whole tree can be validated as a system.
prefix=$work/root/usr
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install failed" >&2
  exit 1
}

# Nothing may land outside the prefix (an absolute DESTINATION would).
while read -r line; do
  path=${line#-- Installing: }
  path=${path#-- Up-to-date: }
  case $path in
    "$prefix"/*) ;;
    *) fail "installed outside the prefix: $path" ;;
  esac
done < <(grep -E '^-- (Installing|Up-to-date): ' "$work/install.log")

app=io.github.zubi_tataki
icons=(16 24 32 48 64 128 256)
expected=(
  bin/zubi-tataki
  libexec/zubi-tataki/zubi-tataki
  share/zubi-tataki/beat.wav
  "share/applications/$app.desktop"
  "share/metainfo/$app.metainfo.xml"
  share/man/man6/zubi-tataki.6.gz
)
for size in "${icons[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/zubi-tataki.png"); done

for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "missing: $f"
done
# Anything else in the package would be a stray install rule (a test binary, a library).
while read -r f; do
  printf '%s\n' "${expected[@]}" | grep -qxF -- "$f" || fail "not part of the layout: $f"
done < <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)

# The game and the launcher.
game=$prefix/libexec/zubi-tataki/zubi-tataki
[ -x "$game" ] || fail "the game binary is not executable"
[ "$(head -c 4 "$game" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || fail "the game binary is not an ELF file"
[ -x "$prefix/bin/zubi-tataki" ] || fail "the launcher is not executable"
cmp -s "$prefix/bin/zubi-tataki" "$source/dist/launcher/zubi-tataki" || fail "the installed launcher is not dist/launcher/zubi-tataki"
[ -x "$prefix/share/zubi-tataki/beat.wav" ] && fail "beat.wav is installed executable"

# The strike sound is a RIFF WAVE file.
wav=$prefix/share/zubi-tataki/beat.wav
if [ -f "$wav" ]; then
  [ "$(head -c 4 "$wav")" = RIFF ] && [ "$(tail -c +9 "$wav" | head -c 4)" = WAVE ] || fail "beat.wav is not a WAVE file"
fi

# The menu entry validates, and what it names is installed.
desktop=$prefix/share/applications/$app.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate rejects $app.desktop"
  grep -qx 'Name=ZUBI叩き' "$desktop" || fail "the menu entry is not named ZUBI叩き"
  exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
  [ "$exec_cmd" = zubi-tataki ] || fail "Exec is '$exec_cmd'"
  [ -x "$prefix/bin/$exec_cmd" ] || fail "Exec names $exec_cmd, which is not in bin/"
  [ "$(sed -n 's/^Icon=//p' "$desktop")" = zubi-tataki ] || fail "Icon is not zubi-tataki"
  grep -q '^Categories=.*Game;' "$desktop" || fail "the menu entry is not in the Game category"
fi

# The manual page is section 6, compressed, and man reads it without a warning.
manual=$prefix/share/man/man6/zubi-tataki.6.gz
if [ -f "$manual" ]; then
  gzip -t "$manual" || fail "the manual page is not gzip-compressed"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
  # Without man's own recoding, troff picks its device from the locale; the page must read
  # whole on each of them, as a terminal under C.UTF-8 or plain C shows it.
  for locale in C.UTF-8 C; do
    warnings=$(gzip -dc "$manual" | LC_ALL=$locale nroff -man -ww 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "nroff under $locale warns about the manual page: $warnings"
  done
fi

# Every theme icon is the drawn art of its size, or the 64 pixel art enlarged by whole pixels.
for entry in 16:icon16:1 24:icon24:1 32:icon32:1 48:icon48:1 64:icon64:1 128:icon64:2 256:icon64:4; do
  IFS=: read -r size drawn factor <<<"$entry"
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zubi-tataki.png
  [ -f "$icon" ] || { fail "no ${size}px theme icon"; continue; }
  "$iconcheck" "$size" "$source/assets/$drawn.png" "$factor" "$icon" || fail "the ${size}px icon is not $drawn.png ×$factor"
done

# The metainfo validates and agrees with the rest of the installation.
meta=$prefix/share/metainfo/$app.metainfo.xml
if [ -f "$meta" ]; then
  appstreamcli validate --no-net "$meta" >&2 || fail "appstreamcli rejects the metainfo"
  grep -q "<id>$app</id>" "$meta" || fail "the metainfo's id is not $app"
  grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$meta" || fail "the metainfo does not launch $app.desktop"
  grep -q '<developer_name>MIRBO</developer_name>' "$meta" || fail "the developer is not MIRBO"
  grep -q "<release version=\"$version\"" "$meta" || fail "the metainfo has no release $version"
  grep -q '<project_license>MIT</project_license>' "$meta" || fail "the metainfo does not give the MIT licence"
  # The screenshot URL serves dist/ of the release's tag: its path must be a committed file
  # whose size the metainfo states.
  url=$(sed -n 's|.*<image type="source"[^>]*>\(https://[^<]*\)</image>.*|\1|p' "$meta")
  case $url in
    */v"$version"/*) shot=$source/${url#*/v"$version"/} ;;
    *) shot=''; fail "the screenshot URL '$url' does not point at tag v$version" ;;
  esac
  if [ -n "$shot" ]; then
    if [ -f "$shot" ]; then
      stated=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)".*|\1x\2|p' "$meta")
      [ "$(identify -format '%wx%h' "$shot")" = "$stated" ] || fail "the screenshot is not $stated as stated"
    else
      fail "the screenshot ${shot#"$source"/} is not in the source tree"
    fi
  fi
fi

# The tree as a whole: the metainfo finds its menu entry, and metadata is found at all.
if appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1; then
  grep -q 'dir-no-metadata-found' "$work/tree.log" && fail "appstreamcli found no metainfo in the installed tree"
else
  cat "$work/tree.log" >&2
  fail "appstreamcli validate-tree rejects the installed tree"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the installed layout is complete and valid"
