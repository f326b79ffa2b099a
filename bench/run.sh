#!/usr/bin/env bash
# run.sh: installs what is missing, builds the benchmark in release and runs it headless.
# Usage: bench/run.sh [--quick | --soak]; BENCH_BUILD_DIR picks another build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build/release}
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUBI_BENCH=ON >/dev/null
cmake --build "$build" --target zubi_bench -j "$(nproc)"
# The games run on Qt's offscreen platform with SDL's dummy audio driver, whose thread mixes one
# buffer per buffer length in real time while a sound plays; the splash gets its own Xvfb, and the
# PulseAudio games their own server, inside the benchmark.
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
exec "$build/bench/zubi_bench" "$@"
