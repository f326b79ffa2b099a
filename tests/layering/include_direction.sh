#!/usr/bin/env bash
# include_direction.sh: the include-direction check passes on the tree and fails on small
# trees that include upwards or sideways. Usage: include_direction.sh SOURCE_ROOT
set -euo pipefail
source_root=$1
check=$source_root/tools/include-direction.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A timeout's signal must still clean up: exit, so that the EXIT trap runs.
trap 'exit 1' HUP INT TERM

bash "$check" "$source_root"

# expect VERDICT FILE INCLUDED: a one-file tree whose FILE includes INCLUDED.
expect() {
  local verdict=$1 file=$2 included=$3 tree
  tree=$(mktemp -d "$work/tree.XXXX")
  mkdir -p "$tree/$(dirname "$file")"
  printf '// test file\n#include "%s"\n' "$included" >"$tree/$file"
  if bash "$check" "$tree" >/dev/null 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$verdict" ]; then
    echo "FAIL: $file including $included should $verdict, did $got" >&2
    exit 1
  fi
}

expect fail core/GameTick.cpp ui/Surface.h               # the core reaching the window
expect fail core/GameTick.cpp ranking/RankGrade.h        # the core reaching a layer above
expect fail ranking/store/RankFiles.cpp ranking/window/RankingWindow.h # the store reaching the window
expect fail ranking/CheckRanking.cpp ranking/window/RankingWindow.h # the rules reaching their window
expect fail ranking/CheckRanking.cpp ranking/store/RankFiles.h    # ... or the files
expect fail ranking/store/RankFiles.cpp widgets/Fonts.h         # the store reaching a widget
expect fail ranking/window/RankingWindow.cpp ui/Fonts.h          # one window reaching its peer
expect fail ui/main.cpp ranking/window/RankingFrontEnd.h # ... and the other way round
expect fail widgets/Fonts.cpp ui/MainWindow.h            # shared widgets reaching a user
expect fail sound/StrikeSound.h ranking/RankingTable.h   # peers at the bottom
expect fail ui/MainWindow.cpp app/Wiring.h               # anything reaching the top
expect fail ui/MainWindow.cpp core/inside/Strike.h          # the core's inside, past its door
expect fail tests/ui/BoardRenderTest.cpp core/inside/GameTick.h # ... also from another layer's tests
expect fail bench/BenchWindow.h core/inside/NewGame.h
expect pass core/inside/GameControl.cpp core/inside/Strike.h
expect pass tests/core/StrikeTest.cpp core/inside/Strike.h
expect pass ranking/window/RankingWindow.cpp widgets/Fonts.h
expect pass ranking/window/RankingWindow.cpp ranking/RankGrade.h
expect pass ranking/window/SaveWarning.cpp ranking/store/SaveResult.h
expect pass ranking/store/RankFiles.cpp ranking/RankingTable.h
expect pass ui/MainWindow.cpp core/Levels.h
expect pass app/main.cpp ranking/window/RankingFrontEnd.h
expect pass nullgame/main.cpp ranking/NameEntry.h
expect fail nullgame/main.cpp app/MainWindowParts.h      # the two front ends are peers
expect fail app/main.cpp nullgame/NullFrontEnd.h
expect fail nullgame/main.cpp core/inside/GameTick.h     # a front end enters by the door
expect pass core/GameTick.cpp core/Levels.h
expect pass tools/assetgen/Cursor.cpp core/SpriteLayout.h
expect pass tests/ui/MainWindowTest.cpp ui/MainWindow.h
expect pass bench/GameProcess.cpp tests/support/ChildProcess.h   # the support the bench shares
expect pass tests/ui/WiringTest.cpp tests/support/TempDir.h
expect fail bench/GameProcess.cpp tests/ranking/GameCopy.h     # ... but no test of a layer
expect fail tests/support/TempDir.h tests/ranking/TwoTables.h  # support knows no test
expect fail tests/support/ChildProcess.h bench/Proc.h
echo "include_direction: ok"
