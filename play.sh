#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and starts it. Rankings are kept in
# ${XDG_DATA_HOME:-~/.local/share}/zubi-tataki, next to the game's beat.wav.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUBI_BENCH=OFF >/dev/null
cmake --build "$here/build/release" -j "$(nproc)"
cmake --install "$here/build/release" --prefix "$here/build/stage" >/dev/null
exec "$here/build/stage/bin/zubi-tataki"
