#!/usr/bin/env bash
# replay.sh: plays recorded games with the null front end and compares each with its trace
# (GAME.trace beside GAME.game), or rewrites the traces.
# Usage: replay.sh compare|regenerate NULLGAME GAME...
set -euo pipefail
mode=$1
nullgame=$2
shift 2
status=0
for game in "$@"; do
  trace=${game%.game}.trace
  case $mode in
    regenerate)
      "$nullgame" "$game" >"$trace.new"
      mv "$trace.new" "$trace"
      echo "wrote $trace"
      ;;
    compare)
      if ! [ -f "$trace" ]; then
        echo "FAIL: $game has no trace; make one on purpose with the regenerate-traces target" >&2
        status=1
        continue
      fi
      if ! diff -u "$trace" <("$nullgame" "$game") >&2; then
        echo "FAIL: $game no longer plays as its trace says (- the trace, + now)" >&2
        status=1
      fi
      ;;
    *)
      echo "usage: $0 compare|regenerate NULLGAME GAME..." >&2
      exit 2
      ;;
  esac
done
exit $status
