#!/usr/bin/env bash
# play.sh: installs what building and playing need, builds the game and starts it. Rankings are
# kept in ${XDG_DATA_HOME:-~/.local/share}/zubi-tataki, next to the game's beat.wav.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/clone-owner.sh"
"$here/tools/install-deps.sh" play
become_clone_owner "$here" "$here/play.sh" "$@"
require_own_build "$here/build"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUBI_BENCH=OFF \
  -DZUBI_NEVER_CALLED_PLAYERS=OFF >/dev/null
cmake --build "$here/build/release" -j "$(nproc)"
cmake --install "$here/build/release" --prefix "$here/build/stage" >/dev/null
exec "$here/build/stage/bin/zubi-tataki" "$@"
