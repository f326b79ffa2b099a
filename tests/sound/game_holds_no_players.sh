#!/usr/bin/env bash
# game_holds_no_players.sh GAME: the built game holds none of the players it never calls (the
# looping players, the media commands, PlayWave and the simple sound call, SDL_mixer), while it
# does hold the strike, so that a stripped or empty symbol table cannot pass unseen.
set -euo pipefail
game=$1
symbols=$(nm -C "$game")
[ -n "$symbols" ] || { echo "FAIL: $game has no symbol table" >&2; exit 1; }
grep -q 'zubi::StrikeSound::PlayEffect' <<<"$symbols" || { echo "FAIL: no strike in $game: the check would be blind" >&2; exit 1; }
fenced='zubi::(LoopingPlayers|SdlMediaCommands|MediaCommands|MixerSession|MixerDevice|MixerSimpleSound|SimpleSound|WavePlayer|SplitCommand|OpenRegularFile|NativePath)|[^A-Za-z_]Mix_'
if found=$(grep -E "$fenced" <<<"$symbols"); then
  echo "FAIL: the game holds players it never calls:" >&2
  echo "$found" >&2
  exit 1
fi
if ldd "$game" | grep -q 'libSDL2_mixer'; then
  echo "FAIL: the game links SDL2_mixer, which only those players need" >&2
  exit 1
fi
echo "the game holds no player it never calls"
