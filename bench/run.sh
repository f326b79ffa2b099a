#!/usr/bin/env bash
# run.sh: installs what is missing, builds the benchmark in release and runs it; it brings its
# own X display, window manager and sound servers, so it needs neither a desktop nor a sound card.
# Usage: bench/run.sh [--quick | --soak | --pulse | --pipewire]; BENCH_BUILD_DIR picks another
# build folder. The tables go to standard output, progress to standard error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build/release}
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUBI_BENCH=ON >/dev/null
cmake --build "$build" --target zubi_bench -j "$(nproc)"
exec "$build/bench/zubi_bench" "$@"
