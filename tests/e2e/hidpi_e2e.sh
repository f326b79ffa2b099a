#!/usr/bin/env bash
# hidpi_e2e.sh: at QT_SCALE_FACTOR=2 under openbox the hammer cursor is the 32 x 32 picture
# enlarged to 64 x 64 with its hot spot on the striking face; after a ranking window has been
# opened and closed, a press on the last device column or row of a creature's cell strikes
# that creature, on the board's own last column and row too; and a click on the last device
# pixel of a letter cell picks that letter, not the next one.
source "$(dirname "$0")/lib.sh"
: "${CURSOR_IMAGE:?path of the cursor_image helper}"
: "${FIND_PICTURE:?path of the find_picture helper}"

# A table of low scores, so that a game without a single click takes first place.
prepare_ranking() {
  local dir=$1
  mkdir -p "$dir"
  : >"$dir/ztscore.dat"
  for _ in $(seq 30); do printf '\x9c\xff' >>"$dir/ztscore.dat"; done # -100
  for _ in $(seq 30); do printf '"Old"\r\n'; done >"$dir/ztname.dat"
}

# The client area's top left on the screen, in device pixels.
client_origin() {
  local info
  info=$(xwininfo -id "$1")
  CX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  CY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
}

export PRIVATE_SCREEN=1600x1200x24
start_display
start_wm
export QT_SCALE_FACTOR=2
PLAY=$WORK/play
prepare_ranking "$PLAY"
start_game "$PLAY"
client_origin "$SPLASH"
click_at $((CX + 600)) $((CY + 440))
MAIN=$(wait_window 'ZUBI叩き')
settle "$MAIN"

# Over the board (its drawing area starts at (2, 2) below the menu bar) the pointer is the hammer.
client_origin "$MAIN"
geometry "$MAIN" $((261 * 2))
xdotool mousemove $((WX + 2 * 100)) $((WY + 2 * 100))
sleep 0.5
read -r width height hotx hoty < <("$CURSOR_IMAGE" --dump "$WORK/cursor.ppm") || fail "no cursor image"
[ "$width x $height" = "64 x 64" ] || fail "the hammer is ${width}x${height} device pixels at scale 2"
[ "$hotx,$hoty" = "8,30" ] || fail "the hammer's hot spot is $hotx,$hoty"
convert "$ASSETS/cursor.png" -background '#FF00FF' -alpha remove -alpha off -scale 200% "$WORK/expected.ppm"
[ "$(compare -metric AE "$WORK/cursor.ppm" "$WORK/expected.ppm" null: 2>&1)" = 0 ] ||
  fail "the hammer is not the picture enlarged pixel for pixel"

# A ranking window opened and closed once.
keys "$MAIN" alt+g r f
VIEW=$(wait_window 'The Ranking')
keys "$VIEW" Escape
window_gone "$VIEW" || fail "the ranking view did not close"

# The board's pictures at 2: a creature up (frames 1 and 2, which stand longest), its struck
# frames, all as the sheet's cells enlarged pixel for pixel.
sheet_cell() { convert "$ASSETS/sprites.png" -crop "64x64+$1+$2" +repage -scale 200% "$WORK/$3.png"; }
sheet_cell 64 0 up1
sheet_cell 128 0 up2
sheet_cell 0 64 struck6
sheet_cell 64 64 struck7
sheet_cell 128 64 struck8
sheet_cell 192 0 empty
# The board's drawing area: where its first empty hole shows before the game.
import -window root "$WORK/idle.png"
read -r BX BY < <("$FIND_PICTURE" "$WORK/idle.png" "$WORK/empty.png") || fail "the board shows no empty hole"
# The cells "C R" of a screenshot that show one of the pictures.
cells_showing() {
  local file=$1 picture x y
  shift
  for picture in "$@"; do
    "$FIND_PICTURE" "$file" "$WORK/$picture.png" --all || true
  done | while read -r x y; do
    x=$((x - BX)) y=$((y - BY))
    [ $((x % 128)) = 0 ] && [ $((y % 128)) = 0 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && echo "$((x / 128)) $((y / 128))"
  done
}
cell_shows() { # FILE C R PICTURE...
  local file=$1 c=$2 r=$3 picture
  shift 3
  convert "$file" -crop "128x128+$((BX + 128 * c))+$((BY + 128 * r))" +repage "$WORK/cell.png"
  for picture in "$@"; do "$FIND_PICTURE" "$WORK/cell.png" "$WORK/$picture.png" >/dev/null && return 0; done
  return 1
}

# A game with presses on creatures: on the last device column or the last device row of the
# creature's cell. In column 3 and row 3 that is the board's own last column or row. A struck
# creature shows its burst at the next tick; one that stays up was missed; an empty cell means
# the creature sank before the press, which tells nothing.
keys "$MAIN" alt+g s
# Kinds: a cell's last device column or row; in column 3 or row 3, the board's own.
declare -A struck=([column]=0 [row]=0 [right-edge]=0 [bottom-edge]=0)
enough() { [ "${struck[column]}" -ge 2 ] && [ "${struck[row]}" -ge 2 ] && [ "${struck[right-edge]}" -ge 1 ] && [ "${struck[bottom-edge]}" -ge 1 ]; }
# The game lasts 200 ticks, about 24 s; on two busy cores a look and a press take about a second.
ends=$((SECONDS + 22))
while [ $SECONDS -lt $ends ] && ! enough; do
  import -window root "$WORK/board.png"
  # A creature that fills a kind still missing, the board's edges first.
  target='' kind=''
  while read -r c r; do
    if [ "$c" = 3 ] && [ "${struck[right-edge]}" = 0 ]; then kind=right-edge
    elif [ "$r" = 3 ] && [ "${struck[bottom-edge]}" = 0 ]; then kind=bottom-edge
    elif [ -n "$target" ]; then continue
    elif [ "${struck[column]}" -le "${struck[row]}" ]; then kind=column
    else kind=row
    fi
    target="$c $r"
    case $kind in *edge) break ;; esac
  done < <(cells_showing "$WORK/board.png" up1 up2)
  [ -n "$target" ] || { sleep 0.1; continue; }
  read -r c r <<<"$target"
  case $kind in
    column | right-edge) click_at $((BX + 128 * c + 127)) $((BY + 128 * r + 64)) ;;
    row | bottom-edge) click_at $((BX + 128 * c + 64)) $((BY + 128 * r + 127)) ;;
  esac
  sleep 0.1
  import -window root "$WORK/after.png"
  if cell_shows "$WORK/after.png" "$c" "$r" struck6 struck7 struck8; then
    struck[$kind]=$((${struck[$kind]} + 1))
  elif cell_shows "$WORK/after.png" "$c" "$r" up1 up2; then
    cp "$WORK/after.png" "$SHOTS/missed.png"
    fail "a press on cell $c,$r's last device ${kind/-edge/ edge} line did not strike its creature"
  fi
done
enough || fail "too few creatures struck to tell: last column ${struck[column]}, last row ${struck[row]}, board's right edge ${struck[right-edge]}, bottom edge ${struck[bottom-edge]}"

# The game ranks in (every stored score is below 0); the rank-in window opens with the grid.
RANK=$(wait_window 'The Ranking' 90)
settle "$RANK"
client_origin "$RANK"
GX=$((CX + 2 * 362)) GY=$((CY + 2 * 42)) # the grid's drawing area, device pixels
# The last device pixel of a cell: its column 39 and row 39 of the cell's 40 x 40.
last_pixel_of() { click_at $((GX + 40 * $1 + 39)) $((GY + 40 * $2 + 39)); }
last_pixel_of 5 2 # Z
last_pixel_of 0 5 # u
last_pixel_of 1 3 # b
last_pixel_of 8 3 # i
shot rankin >/dev/null
click_at $((CX + 2 * (416 + 48))) $((CY + 2 * (288 + 12)))
window_gone "$RANK" || fail "the rank-in window did not close on OK"
first=$(head -n1 "$PLAY/ztname.dat" | tr -d '\r')
[ "$first" = '"Zubi"' ] || fail "the last device pixels of Z, u, b, i typed $first"
echo "1 passed, 0 failed"
