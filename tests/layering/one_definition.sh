#!/usr/bin/env bash
# one_definition.sh: the game links with -flto -Wodr without a warning, and the same flags do
# report two different classes of one name in a small program, so the check is not blind.
# Usage: one_definition.sh SOURCE_ROOT CMAKE GENERATOR CXX
set -euo pipefail
source_root=$1 cmake=$2 generator=$3 cxx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A timeout's signal must still clean up: exit, so that the EXIT trap runs.
trap 'exit 1' HUP INT TERM
flags="-flto=auto -Wodr"

# The flags find a violation: Panel is one class in a.cpp and another in b.cpp.
cat >"$work/a.cpp" <<'CXX'
struct Panel { int width; virtual ~Panel() = default; };
int Width(Panel& p);
int main() { Panel p{}; p.width = 2; return Width(p) == 2 ? 0 : 1; }
CXX
cat >"$work/b.cpp" <<'CXX'
struct Panel { double area; int width; virtual ~Panel() = default; };
int Width(Panel& p) { return p.width; }
CXX
# Captured first: grep -q leaving the pipe early would fail the pipeline under pipefail.
control=$("$cxx" $flags -O2 "$work/a.cpp" "$work/b.cpp" -o "$work/odr" 2>&1 || true)
if ! grep -q -- '-Wodr' <<<"$control"; then
  echo "FAIL: $flags did not report two classes named Panel" >&2
  exit 1
fi

# The game itself.
"$cmake" -S "$source_root" -B "$work/build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DZUBI_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; exit 1; }
"$cmake" --build "$work/build" --target zubi-tataki -j 2 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 1; }
if grep -n -- 'warning:' "$work/build.log" >&2; then
  echo "FAIL: the game's -flto build warns (above)" >&2
  exit 1
fi
echo "one_definition: ok"
