#!/usr/bin/env bash
# no_mixer.sh: the game configures on a machine where pkg-config finds no SDL2_mixer, and only
# the players the game never calls and their tests include its header or theirs; the same view does fail a configure
# that asks for those players, so the hiding is not blind.
# Usage: no_mixer.sh SOURCE_ROOT CMAKE GENERATOR CXX
set -euo pipefail
source_root=$1 cmake=$2 generator=$3 cxx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A timeout's signal must still clean up: exit, so that the EXIT trap runs.
trap 'exit 1' HUP INT TERM

# pkg-config as on a machine without libsdl2-mixer-dev: SDL2_mixer is not there, all else is.
real_pkg_config=$(command -v pkg-config)
cat >"$work/pkg-config" <<SH
#!/bin/sh
for word in "\$@"; do
  case \$word in SDL2_mixer*) echo "Package SDL2_mixer was not found" >&2; exit 1 ;; esac
done
exec "$real_pkg_config" "\$@"
SH
chmod +x "$work/pkg-config"

# configure NAME [OPTIONS...]: configures the game in a tree of its own, with that pkg-config.
configure() {
  local name=$1
  shift
  "$cmake" -S "$source_root" -B "$work/$name" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DPKG_CONFIG_EXECUTABLE="$work/pkg-config" -DBUILD_TESTING=OFF -DZUBI_BENCH=OFF "$@" \
    >"$work/$name.log" 2>&1
}

if ! configure game -DZUBI_NEVER_CALLED_PLAYERS=OFF; then
  cat "$work/game.log" >&2
  echo "FAIL: the game does not configure without SDL2_mixer" >&2
  exit 1
fi
if configure players -DZUBI_NEVER_CALLED_PLAYERS=ON; then
  echo "FAIL: a configure with the players passed without SDL2_mixer: the check is blind" >&2
  exit 1
fi
grep -q 'SDL2_mixer' "$work/players.log" || { cat "$work/players.log" >&2; exit 1; }

# The header is still installed here, so an include of it, or of a player's header, would
# compile: none may be outside the players and their tests.
cd "$source_root"
if found=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]((SDL2/)?SDL_mixer\.h|sound/never_called/)' \
             --include='*.h' --include='*.cpp' core ranking sound assets widgets ui app tools bench tests |
           grep -vE '^sound/never_called/|^tests/sound/(Play|CommandWords|MediaCommands|LoopPlayers|Mixer)'); then
  echo "FAIL: outside the players the game never calls and their tests:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no_mixer: the game configures without SDL2_mixer"
