#!/usr/bin/env bash
# package_lintian.sh: lintian finds no error and no warning in the Debian package, overrides
# hide nothing but the one agreed tag, and the game binary carries all of Debian's hardening.
#   package_lintian.sh DEB_DIR
set -uo pipefail
dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

debs=("$dir"/zubi-tataki_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one package in $dir, found ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}

# Every severity, overridden tags included, so that the log shows the whole picture.
# lintian keeps its scratch files (mldbm-elf-*) in TMPDIR: in this test's folder, removed with it.
TMPDIR=$work lintian --info --display-info --pedantic --show-overrides --tag-display-limit 0 "$deb" >"$work/tags" 2>"$work/err"
rc=$?
grep -v 'running with root privileges' "$work/err" >&2
[ "$rc" = 0 ] || fail "lintian exited $rc"
echo "--- lintian:"
cat "$work/tags"
grep -E '^[EW]: ' "$work/tags" && fail "lintian reports errors or warnings"
grep -E '^[A-Z]: .*hardening-' "$work/tags" && fail "lintian finds hardening missing"
grep -E '^O: ' "$work/tags" | grep -v ' initial-upload-closes-no-bugs ' && fail "an override hides more than the first upload's missing bug"

# The same hardening, read from the binary itself: bind now, PIE, relro, fortified calls.
dpkg -x "$deb" "$work/root"
game=$work/root/usr/lib/games/zubi-tataki/zubi-tataki
if [ -f "$game" ]; then
  readelf -d "$game" >"$work/dynamic"
  grep -qE '\(FLAGS\) +BIND_NOW' "$work/dynamic" || grep -qE 'FLAGS_1\).*NOW' "$work/dynamic" || fail "the game is not linked with bind now"
  grep -qE 'FLAGS_1\).* PIE' "$work/dynamic" || fail "the game is not a position-independent executable"
  # Into files: grep -q would end a pipe early, and pipefail would take that as a failure.
  readelf -lW "$game" >"$work/segments"
  readelf --dyn-syms -W "$game" >"$work/symbols"
  readelf -SW "$game" >"$work/sections"
  grep -q GNU_RELRO "$work/segments" || fail "the game has no relro segment"
  grep -qE '__[a-z_]+_chk' "$work/symbols" || fail "the game calls no fortified functions"
  grep -qE '\.comment|\.symtab' "$work/sections" && fail "the game is not stripped as Debian strips"
else
  fail "no game at /usr/lib/games/zubi-tataki/zubi-tataki"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "lintian: no error, no warning"
