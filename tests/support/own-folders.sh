#!/bin/sh
# own-folders.sh: runs one test program with a home, a runtime, a cache and a temporary folder of
# its own, removed when it ends, so that what Qt, the sound library and the sound servers keep
# (runtime folders, cookies, caches) neither meets another test's nor stays behind in /tmp or in
# the home of whoever runs the suite. The suite's test programs are started through it.
#   own-folders.sh PROGRAM [ARG...]
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 1' HUP INT TERM
# Reachable by the ordinary user a root run's tests become; the runtime folder is the owner's.
chmod 755 "$dir"
mkdir -p "$dir/home" "$dir/tmp" && chmod 1777 "$dir/tmp" && mkdir -m 700 "$dir/runtime" || exit 1
HOME=$dir/home TMPDIR=$dir/tmp XDG_RUNTIME_DIR=$dir/runtime
XDG_CONFIG_HOME=$dir/home/.config XDG_CACHE_HOME=$dir/home/.cache XDG_DATA_HOME=$dir/home/.local/share
export HOME TMPDIR XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
"$@"
