#!/usr/bin/env bash
# readme.sh: the README opens with the commands a new player types, and every installed path
# its "Installing" section names for the Debian package is in the package.
#   readme.sh README DEB_DIR
set -uo pipefail
readme=$1 dir=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The title, then one fenced block: clone, cd into the clone, the play command, the test command.
[ "$(head -1 "$readme")" = '# ZUBI叩き' ] || fail "the README does not start with its title"
block=$(awk 'NR > 1 && /^```/ { n++; next } n == 1' "$readme" | sed 's/[[:space:]]*#.*//')
want=$'git clone https://github.com/zubi-tataki/zubi-tataki.git\ncd zubi-tataki\n./play.sh\n./test.sh'
[ "$block" = "$want" ] || fail "the first fenced block is not clone, cd, play, test: $block"
# A fresh Debian has no git: the README says so before the block that starts with git clone.
before=$(awk 'NR > 1 && /^```/ { exit } NR > 1' "$readme")
[[ $before == *"apt-get install -y git"* ]] || fail "no note before the block that git must be installed first"
first_text=$(awk 'NR > 1 && /^```/ { n++; next } n == 2 && NF { print; exit }' "$readme")
[[ $first_text == *'`su -c tools/install-deps.sh`'* ]] || fail "no su -c line for a machine without sudo after the block: $first_text"

debs=("$dir"/zubi-tataki_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package in $dir" >&2; exit 1; }
contents=$(dpkg-deb -c "${debs[0]}" | awk '{ print $6 }' | sed 's|^\.||; s|/$||')
section=$(awk '/^## Installing/ { on = 1; next } /^## / { on = 0 } on' "$readme")
# /usr/local is the default prefix of `cmake --install`, not a path of the package.
paths=$(grep -oE '`/usr/[^`]*`' <<<"$section" | tr -d '`' | grep -v '^/usr/local' | sort -u)
[ -n "$paths" ] || fail "the Installing section names no path of the package"
for p in $paths; do
  grep -qxF "${p%/}" <<<"$contents" || fail "the README names $p, which the package does not hold"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "README: the commands come first and the package paths are right"
