#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs every test (no display needed).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/clone-owner.sh"
"$here/tools/install-deps.sh" test
become_clone_owner "$here" "$here/test.sh" "$@"
require_own_build "$here/build"
jobs=$(nproc)

# skip_reason LOG NAME: what the skipped test NAME said, from CTest's log of the run: our
# scripts' "skipped: ..." line, else GoogleTest's message after "Skipped", else its last line.
skip_reason() {
  awk -v start="\"$2\" start time:" '
    index($0, start) == 1 { inside = 1; output = 0; next }
    inside && $0 == "<end of output>" { exit }
    inside && $0 == "Output:" { output = 1; getline; next }
    inside && output {
      if ($0 ~ /^skipped: /) { said = substr($0, 10); exit }
      if (after) { if (!gtest) gtest = $0; after = 0 }
      if ($0 ~ /: Skipped$/) after = 1
      if ($0 != "") last = $0
    }
    END { print said != "" ? said : gtest != "" ? gtest : last }
  ' "$1"
}

# CTest shows nothing of a skipped test, not even with --output-on-failure: say why each one
# was skipped, after CTest's own list of them.
explain_skips() {
  local console=$1 log=$2 name
  [ -f "$console" ] && [ -f "$log" ] || return 0
  sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$console" | while IFS= read -r name; do
    echo "skipped: $name: $(skip_reason "$log" "$name")"
  done
}

cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZUBI_BENCH=ON \
  -DZUBI_NEVER_CALLED_PLAYERS="${ZUBI_NEVER_CALLED_PLAYERS:-ON}"
cmake --build "$here/build/test" -j "$jobs"
console=$here/build/test/Testing/console.log
rm -f "$console"
status=0
ctest --test-dir "$here/build/test" --output-on-failure -j "$jobs" --output-log "$console" "$@" || status=$?
explain_skips "$console" "$here/build/test/Testing/Temporary/LastTest.log"

# libFuzzer on the file readers, a few seconds each, in a clang build of their own: only when
# clang++ can link libFuzzer, which install-deps.sh does not install.
fuzz_probe() {
  local dir status=0
  dir=$(mktemp -d)
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$dir/probe.cpp"
  clang++ -fsanitize=fuzzer "$dir/probe.cpp" -o "$dir/probe" 2>/dev/null || status=1
  rm -rf "$dir"
  return "$status"
}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "skipped: fuzz: no clang++ (the packages clang and libclang-rt-14-dev bring the fuzzers)"
elif ! fuzz_probe; then
  echo "skipped: fuzz: clang++ cannot link libFuzzer (the package libclang-rt-14-dev brings it)"
else
  CXX=clang++ cmake -S "$here" -B "$here/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DZUBI_FUZZ=ON >/dev/null
  cmake --build "$here/build/fuzz" --target zubi_fuzz -j "$jobs"
  ctest --test-dir "$here/build/fuzz" -L fuzz --output-on-failure -j "$jobs" "$@" || status=$?
fi
exit "$status"
