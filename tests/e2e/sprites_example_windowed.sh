#!/usr/bin/env bash
# End-to-end test of the sprites example's windowed mode on a virtual X server of 1280 x 1024:
# one borderless window covering the screen, the 1024 x 768 scene stretched over all of it, a
# held arrow key moving the rocket, the mouse moving the ball, and Escape ending it with code 0.
#
# Usage: sprites_example_windowed.sh <sprites_example program> <folder for screenshots and logs>
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program=$1
out=$2
tools="xdotool import convert"
source "$(dirname "$0")/x_session.sh"
[[ -d $(dirname "$program")/ExampleData ]] || { echo "FAIL: no ExampleData beside $program"; exit 1; }

screen_width=1280
screen_height=1024

# Colours the example's pictures are painted with (R G B).
sky="16 24 64"
hull="200 205 215"    # the rocket's lit side
ball="220 60 40"      # the flat middle of the ball
brick="150 60 45"
car="240 200 40"      # the body of the PNG car
glowing="255 255 95"  # the car added onto the road
strip="230 220 160"   # the JPEG road's pale strip, under the frame counter

# The screen pixel that shows pixel (x, y) of the 1024 x 768 display stretched over the screen.
scaled_x() { echo $(($1 * screen_width / 1024)); }
scaled_y() { echo $(($1 * screen_height / 768)); }

# expect_scene_pixel <shot> <display x> <display y> <colour> <what>
expect_scene_pixel() {
  local x y found
  x=$(scaled_x "$2")
  y=$(scaled_y "$3")
  found=$(pixel "$1" "$x" "$y")
  near "$found" "$4" || fail "$5: pixel ($x, $y) of $1.png is ($found), expected ($4)"
}

# The bounding box "X Y W H" of the pixels of one colour in a screenshot.
locate() {
  local box
  box=$(timeout 10 convert "$out/$1.png" -fuzz 2% -fill black +opaque "rgb(${2// /,})" -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  ((BASH_REMATCH[1] > 0 && BASH_REMATCH[1] < screen_width)) || return 1
  echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

sky_shown() { shot first && near "$(pixel first "$(scaled_x 900)" "$(scaled_y 100)")" "$sky"; }

start_screen "${screen_width}x${screen_height}x24"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

(cd "$(dirname "$program")" && exec "$program" --windowed) >"$out/program.log" 2>&1 &
program_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[[ -n $window ]] || { running && fail "the example showed no window"; } || fail "the example ended at once"
if [[ $(xdotool getwindowfocus) != "$window" ]]; then
  timeout 10 xdotool windowfocus --sync "$window" || fail "cannot give the example's window the focus"
fi
wait_until 10 sky_shown || fail "the example drew no sky"
sleep 0.3  # a few more frames, so that the whole scene is drawn
shot start

# One window, borderless, exactly over the screen: the hidden base window and the full screen's
# window stay out of sight.
windows=$(xdotool search --onlyvisible --pid "$program_pid" | wc -l)
((windows == 1)) || fail "the example shows $windows windows, not one"
geometry=$(xdotool getwindowgeometry --shell "$window")
for expected in X=0 Y=0 WIDTH=$screen_width HEIGHT=$screen_height; do
  grep -qx "$expected" <<<"$geometry" || fail "the window is not over the whole screen: $(echo $geometry)"
done

# The scene stretched over the whole screen: sky up to the right edge and down to the wall,
# the wall along the bottom, the rocket, the ball in the middle, the quads in the corner.
expect_scene_pixel start 900 100 "$sky" "sky"
expect_scene_pixel start 1023 0 "$sky" "sky at the top right corner"
expect_scene_pixel start 0 0 "$sky" "sky at the top left corner"
expect_scene_pixel start 330 648 "$brick" "a brick of the wall"
expect_scene_pixel start 970 712 "$brick" "the last tile of the wall's lower row"
expect_scene_pixel start 232 440 "$hull" "the rocket's hull"
expect_scene_pixel start 512 384 "$ball" "the ball under the mouse"
expect_scene_pixel start 500 260 "$strip" "the road's strip for the counter"
expect_scene_pixel start 96 100 "$car" "the car"
expect_scene_pixel start 232 130 "$car" "the middle of the enlarged car"
expect_scene_pixel start 352 140 "$glowing" "the glowing car"

# The keys reach the window: a held arrow key moves the rocket every frame.
box=$(locate start "$hull") || fail "no rocket in start.png"
read -r x0 y0 _ <<<"$box"
xdotool keydown Right
sleep 0.5
xdotool keyup Right
sleep 0.2
shot moved
box=$(locate moved "$hull") || fail "no rocket in moved.png"
read -r x1 y1 _ <<<"$box"
echo "the rocket moved from ($x0, $y0) to ($x1, $y1) while Right was held for half a second"
((x1 - x0 >= 37)) || fail "Right held for half a second moved the rocket by $((x1 - x0)) pixels"
((y1 == y0)) || fail "Right moved the rocket up or down, from y $y0 to $y1"

# The mouse reaches it too: the ball follows its motion in display pixels, stretched on screen.
box=$(locate moved "$ball") || fail "no ball in moved.png"
read -r bx0 by0 _ <<<"$box"
xdotool mousemove_relative -- 100 60
sleep 0.3
shot mouse
box=$(locate mouse "$ball") || fail "no ball in mouse.png"
read -r bx1 by1 _ <<<"$box"
echo "the ball moved from ($bx0, $by0) to ($bx1, $by1) with the mouse moved by (100, 60)"
((bx1 - bx0 >= 123 && bx1 - bx0 <= 127 && by1 - by0 >= 78 && by1 - by0 <= 82)) ||
  fail "the ball moved by ($((bx1 - bx0)), $((by1 - by0))) on the screen, not about (125, 80)"

# Releasing Escape ends the program, with exit code 0.
running || fail "the example ended before Escape"
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
wait_until 5 ended || fail "the example still runs 5 seconds after Escape was released"
wait "$program_pid"
code=$?
program_pid=""
((code == 0)) || fail "the example ended with exit code $code"
echo "PASS: the stretched scene fills the screen, and the keys, the mouse and Escape all work"
