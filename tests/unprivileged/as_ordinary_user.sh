#!/usr/bin/env bash
# as_ordinary_user.sh: in a root run of the suite, runs one test program (or test script) once
# more as the unprivileged uid 65534, from a scratch copy in a folder of that user's, so that a CI
# that runs only as root meets what a contributor running the suite as himself meets: permission
# bits that root ignores, a folder he cannot write, his own HOME and temporary folder.
#   as_ordinary_user.sh PROGRAM [ARG...]
# An ARG that names a file is copied beside PROGRAM and given as its copy, for the user to read.
# GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX, when set, pick the program's share of its tests.
set -uo pipefail
if [ "$(id -u)" != 0 ]; then
  echo "skipped: the suite runs as uid $(id -u) already, so every test above met what an ordinary user meets; only a root run repeats them as one"
  exit 77
fi
if ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  echo "skipped: root cannot become uid 65534 here (setpriv failed), so the programs cannot run as an ordinary user"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
mkdir -p "$work/bin" "$work/home" "$work/tmp"
program=$1
shift
cp "$program" "$work/bin/"
name=$(basename "$program")
args=()
for arg; do
  if [ -f "$arg" ]; then
    cp "$arg" "$work/bin/"
    args+=("$work/bin/$(basename "$arg")")
  else
    args+=("$arg")
  fi
done
chown -R 65534:65534 "$work"
chmod 755 "$work" # the tests' own folders under /tmp must be reachable for it as well

run=("$work/bin/$name")
case $name in
  *.sh) run=(bash "$work/bin/$name") ;;
  *) args+=(--gtest_brief=1) ;;
esac
shards=()
[ -n "${GTEST_TOTAL_SHARDS:-}" ] && shards=(GTEST_TOTAL_SHARDS="$GTEST_TOTAL_SHARDS" GTEST_SHARD_INDEX="$GTEST_SHARD_INDEX")
# As a contributor's shell has it: his HOME, his temporary folder and runtime folder, a UTF-8 locale.
mkdir -p -m 700 "$work/runtime" && chown 65534:65534 "$work/runtime"
(cd "$work/home" && setpriv --reuid=65534 --regid=65534 --clear-groups \
   env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" USER=nobody LOGNAME=nobody \
       TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
       "${shards[@]}" "${run[@]}" "${args[@]}") >"$work/$name.log" 2>&1
rc=$?
summary=$(grep -E '^\[  (PASSED|FAILED|SKIPPED) ' "$work/$name.log" | tr '\n' ' ')
echo "$name ${GTEST_SHARD_INDEX:+(share $GTEST_SHARD_INDEX of $GTEST_TOTAL_SHARDS) }as uid 65534: exit $rc; ${summary:-$(tail -n1 "$work/$name.log")}"
if [ "$rc" != 0 ]; then
  grep -E '^\[  FAILED  \]|Failure|error|FAIL' "$work/$name.log" | head -40
  echo "FAIL: as an ordinary user: $name" >&2
  exit 1
fi
