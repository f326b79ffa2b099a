#!/usr/bin/env bash
# as_ordinary_user.sh: in a root run of the suite, runs the given test programs once more as the
# unprivileged uid 65534, each from a scratch copy in a folder of that user's, so that a CI that
# runs only as root meets what a contributor running the suite as himself meets: permission
# bits that root ignores, a folder he cannot write, his own HOME and temporary folder.
#   as_ordinary_user.sh PROGRAM...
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
for program; do cp "$program" "$work/bin/"; done
chown -R 65534:65534 "$work"
chmod 755 "$work" # the tests' own folders under /tmp must be reachable for it as well

failed=()
for program; do
  name=$(basename "$program")
  # As a contributor's shell has it: his HOME, his temporary folder, a UTF-8 locale.
  (cd "$work/home" && setpriv --reuid=65534 --regid=65534 --clear-groups \
     env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" USER=nobody LOGNAME=nobody \
         TMPDIR="$work/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
         "$work/bin/$name" --gtest_brief=1) >"$work/$name.log" 2>&1
  rc=$?
  summary=$(grep -E '^\[  (PASSED|FAILED|SKIPPED) ' "$work/$name.log" | tr '\n' ' ')
  echo "$name as uid 65534: exit $rc; ${summary:-no summary}"
  if [ "$rc" != 0 ]; then
    failed+=("$name")
    grep -E '^\[  FAILED  \]|Failure|error' "$work/$name.log" | head -40
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAIL: as an ordinary user: ${failed[*]}" >&2
  exit 1
fi
echo "every program passed as uid 65534"
