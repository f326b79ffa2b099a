#!/usr/bin/env bash
# setup_scripts.sh: install-deps installs only the set asked for, tells a user without sudo the
# one command that installs what is missing, never claims an install that did not happen; and
# play.sh/test.sh run as root in a user's clone leave no file of root's in it. Runs really as
# root and as the unprivileged uid 65534, with dpkg-query, apt-get, sudo, cmake and ctest faked.
#   setup_scripts.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
[ "$(id -u)" = 0 ] || { echo "needs root, to run the cases as root and as uid 65534"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
chmod 755 "$work"
failures=0
fail() { echo "FAIL [$case_name]: $*" >&2; failures=$((failures + 1)); }

# Only these real tools are on the PATH, so the machine's own sudo cannot interfere.
tools=$work/tools
mkdir -p "$tools"
for t in bash sh env dirname basename id grep cat sed rm mkdir cut stat find getent setpriv tr \
         sort nproc chmod touch printf ls true mktemp tail seq; do
  ln -s "$(type -P "$t")" "$tools/$t"
done

# The fakes keep their state in $FAKE: "missing" lists uninstalled packages, "log" every call.
fakes=$work/fakes
mkdir -p "$fakes"
cat >"$fakes/dpkg-query" <<'EOF'
#!/bin/bash
for pkg; do :; done
grep -qxF -- "$pkg" "$FAKE/missing" && exit 1
printf 'install ok installed'
EOF
cat >"$fakes/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get uid=$(id -u) via=${FAKE_VIA:-direct} $*" >>"$FAKE/log"
# As chatty as the real one on a fresh machine, which the terminal must not see.
for i in $(seq 1 40); do echo "Unpacking package-$i ..."; done
[ "${FAKE_APT:-ok}" = fail ] && { echo "E: Unable to locate package"; exit 100; }
if [ "$1" = install ]; then
  for p; do
    case $p in -*|install) continue ;; esac
    [ "${FAKE_APT:-ok}" = ignore ] && continue
    grep -vxF -- "$p" "$FAKE/missing" >"$FAKE/missing.new"; cat "$FAKE/missing.new" >"$FAKE/missing"
  done
fi
exit 0
EOF
cat >"$fakes/sudo" <<'EOF'
#!/bin/bash
echo "sudo uid=$(id -u) $*" >>"$FAKE/log"
[ "${FAKE_SUDO:-}" = ok ] || exit 1
[ "$1" = -n ] && shift
FAKE_VIA=sudo exec "$@"
EOF
cat >"$fakes/cmake" <<'EOF'
#!/bin/bash
# The build: records who ran it; --install puts a stub game into the stage.
echo "cmake uid=$(id -u) home=$HOME $*" >>"$FAKE/log"
if [ "$1" = --install ]; then
  mkdir -p "$4/bin"
  printf '#!/bin/bash\necho "game uid=$(id -u) home=$HOME" >>"$FAKE/log"\n' >"$4/bin/zubi-tataki"
  chmod 755 "$4/bin/zubi-tataki"
elif [ "$1" = -S ]; then
  mkdir -p "$4" && touch "$4/CMakeCache.txt"
fi
EOF
cat >"$fakes/ctest" <<'EOF'
#!/bin/bash
echo "ctest uid=$(id -u) home=$HOME $*" >>"$FAKE/log"
EOF
chmod 755 "$fakes"/*

# A clone of the scripts, owned by uid 65534 as a player's clone is owned by the player.
clone=$work/clone
mkdir -p "$clone/tools"
cp "$source_dir/play.sh" "$source_dir/test.sh" "$clone/"
cp "$source_dir/tools/install-deps.sh" "$source_dir/tools/clone-owner.sh" "$clone/tools/"
chown -R 65534:65534 "$clone"
deps=$clone/tools/install-deps.sh

# run_as USER MISSING [VAR=VALUE...] -- COMMAND...: sets rc, err and log.
run_as() {
  local user=$1 missing=$2; shift 2
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  export FAKE=$work/state-$case_name
  rm -rf "$FAKE"; mkdir -p "$FAKE"
  printf '%s\n' $missing >"$FAKE/missing"
  : >"$FAKE/log"
  chmod -R a+rwX "$FAKE"
  local who=()
  [ "$user" = nobody ] && who=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  (cd "$work" && "${who[@]}" env -i PATH="$fakes:$tools" HOME=/nonexistent TMPDIR="$FAKE" FAKE="$FAKE" "${envs[@]}" "$@") \
    </dev/null >"$FAKE/out" 2>"$FAKE/err"
  rc=$?
  err=$(cat "$FAKE/err")
  log=$(cat "$FAKE/log")
}

# name | user | set | missing | extra environment | exit | stderr must hold | apt-get calls | left missing
cases=(
  "nothing-missing|root|play||FAKE_APT=ok|0|install-deps: nothing to install|0|"
  "play-skips-test-tools|root|play|xdotool lintian|FAKE_APT=ok|0|install-deps: nothing to install|0|xdotool lintian"
  "play-needs-no-mixer|root|play|libsdl2-mixer-dev|FAKE_APT=ok|0|install-deps: nothing to install|0|libsdl2-mixer-dev"
  "root-installs|root|test|xdotool|FAKE_APT=ok|0|install-deps: installed xdotool|2|"
  "root-apt-fails|root|test|xdotool|FAKE_APT=fail|1|apt-get failed; not installed: xdotool|1|xdotool"
  "root-apt-skips|root|test|xdotool|FAKE_APT=ignore|1|apt-get ended without installing: xdotool|2|xdotool"
  "user-play-needs-no-test-tool|nobody|play|xdotool|FAKE_APT=ok|0|install-deps: nothing to install|0|xdotool"
  "user-no-sudo|nobody|test|xdotool lintian|FAKE_APT=ok|1|missing Debian packages: xdotool lintian; to install them, run once as root: su -c '$deps test'|0|xdotool lintian"
  "user-no-sudo-play|nobody|play|cmake|FAKE_APT=ok|1|missing Debian packages: cmake; to install them, run once as root: su -c '$deps play'|0|cmake"
  "user-sudo|nobody|test|xdotool|FAKE_SUDO=ok|0|install-deps: installed xdotool|2|"
  "user-sudo-refused|nobody|test|xdotool|FAKE_SUDO=no|1|run once as root: su -c '$deps test'|0|xdotool"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case_name user set missing extra want_rc want_err want_apt want_left <<<"$row"
  [ -x "$fakes/sudo.off" ] && mv "$fakes/sudo.off" "$fakes/sudo"
  # Without FAKE_SUDO the machine has no sudo at all.
  [[ $extra == FAKE_SUDO=* ]] || mv "$fakes/sudo" "$fakes/sudo.off"
  run_as "$user" "$missing" "$extra" -- "$deps" "$set"
  [ "$rc" = "$want_rc" ] || fail "exit $rc, not $want_rc; stderr: $err"
  [ -n "$want_err" ] && [[ $err != *"$want_err"* ]] && fail "stderr lacks '$want_err': $err"
  # The fake apt-get's output is kept in the case's own folder, never under the name of the real log in /tmp.
  named=$(sed -n "s/.*apt-get's full output: //p" <<<"$err")
  [ -z "$named" ] || [[ $named == "$FAKE"/zubi-install-deps.* ]] || fail "the log is not in the case's folder: $named"
  apt_calls=$(grep -c '^apt-get ' <<<"$log")
  [ "$apt_calls" = "$want_apt" ] || fail "$apt_calls apt-get calls, not $want_apt: $log"
  # No claim of an install that did not happen, nor of one about to happen that cannot.
  if [ "$want_rc" != 0 ]; then
    grep -q '^install-deps: installed ' <<<"$err" && fail "claims an install although it failed: $err"
    [ "$want_apt" = 0 ] && grep -q 'installing' <<<"$err" && fail "announces an install that is not tried: $err"
  fi
  # What to do, or that there is nothing to do, is told in one line; an install says what it
  # does and what it did, and apt-get's own output goes to the log it names, of which only a
  # failure shows the end.
  if [ "$want_apt" = 0 ]; then
    [ "$(wc -l <<<"$err")" = 1 ] || fail "the advice is not one line: $err"
  else
    limit=2
    [ "$want_rc" != 0 ] && limit=8
    [ "$(wc -l <<<"$err")" -le $limit ] || fail "more than $limit lines on stderr: $err"
    [ -s "$FAKE/out" ] && fail "apt-get's output reached the terminal: $(head -3 "$FAKE/out")"
    apt_log=$(sed -n "s/.*apt-get's full output: \(.*\)$/\1/p" <<<"$err")
    { [ -n "$apt_log" ] && grep -q '^Unpacking package-1 ' "$apt_log"; } ||
      fail "no log named that holds apt-get's output: $err"
    [ -n "$apt_log" ] && rm -f "$apt_log"
  fi
  left=$(tr '\n' ' ' <"$FAKE/missing" | sed 's/ $//')
  [ "$left" = "$want_left" ] || fail "left missing '$left', not '$want_left'"
  case $user in
    nobody) grep -q 'apt-get uid=65534 via=direct' <<<"$log" && fail "apt-get was run without root: $log" ;;
  esac
  [ "$case_name" = user-sudo ] && ! grep -q 'via=sudo' <<<"$log" && fail "apt-get did not go through sudo: $log"
done
[ -x "$fakes/sudo.off" ] && mv "$fakes/sudo.off" "$fakes/sudo"
mv "$fakes/sudo" "$fakes/sudo.off"

# The line shown to a user without sudo, run as root, installs what was missing; the user's
# next run then needs nothing.
case_name=su-line
run_as nobody "xdotool" -- "$deps" test
command=$(sed -n "s/.*run once as root: su -c '\(.*\)'$/\1/p" <<<"$err")
if [ -n "$command" ]; then
  state=$FAKE
  (cd "$work" && env -i PATH="$fakes:$tools" TMPDIR="$state" FAKE="$state" bash -c "$command") >/dev/null 2>&1 \
    || fail "the shown command failed: $command"
  [ -s "$state/missing" ] && fail "the shown command left missing: $(cat "$state/missing")"
  (cd "$work" && setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH="$fakes:$tools" TMPDIR="$state" FAKE="$state" "$deps" test) \
    </dev/null 2>"$state/err2" || fail "after the root step the user's run still fails: $(cat "$state/err2")"
else
  fail "no su -c command in: $err"
fi

# play.sh and test.sh as root in the player's clone: root installs, the player builds and plays.
for script in play test; do
  case_name=$script-as-root
  run_as root "" -- "$clone/$script.sh"
  [ "$rc" = 0 ] || fail "exit $rc: $err"
  grep -q '^cmake ' <<<"$log" || fail "nothing was built: $log"
  grep -E '^(cmake|ctest|game) ' <<<"$log" | grep -v ' uid=65534 ' && fail "built or ran as root"
  grep -E '^(cmake|ctest|game) ' <<<"$log" | grep -vE ' home=/nonexistent( |$)' && fail "the owner's HOME was not used"
  [ $script = play ] && ! grep -q '^game uid=65534' <<<"$log" && fail "the game was not started as the owner"
  strays=$(find "$clone" ! -user 65534 -printf '%P ')
  [ -z "$strays" ] || fail "files of root's in the clone: $strays"
done

# A build folder left by an earlier run as root: the player is told how to remove it.
case_name=stale-root-build
mkdir -p "$clone/build/release"
touch "$clone/build/release/CMakeCache.txt"
chown root:root "$clone/build/release/CMakeCache.txt"
run_as nobody "" -- "$clone/play.sh"
[ "$rc" = 1 ] || fail "exit $rc, not 1"
[[ $err == *"su -c "*"rm -rf "*"$clone/build"* ]] || fail "no command to remove the stale build: $err"
grep -q '^cmake ' <<<"$log" && fail "cmake ran on a build tree it cannot write"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install-deps, play.sh and test.sh behave for root, for a user with sudo and for one without"
