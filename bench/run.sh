#!/usr/bin/env bash
# run.sh: installs what is missing, builds the benchmark in release and runs it; it brings its
# own X display, window manager and sound servers, so it needs neither a desktop nor a sound card.
# Usage: bench/run.sh [--quick | --soak | --pulse | --pipewire], or bench/run.sh --strike
# [--rounds N] [--seconds S] [--calibrate BLOCK] for the strike on PipeWire alone
# (zubi_strike_bench); BENCH_BUILD_DIR picks another build folder. The tables go to standard
# output, progress to standard error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build/release}
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUBI_BENCH=ON >/dev/null
if [ "${1:-}" = --strike ]; then
  shift
  cmake --build "$build" --target zubi_strike_bench -j "$(nproc)"
  exec "$build/bench/zubi_strike_bench" "$@"
fi
cmake --build "$build" --target zubi_bench -j "$(nproc)"
exec "$build/bench/zubi_bench" "$@"
