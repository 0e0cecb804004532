#!/usr/bin/env bash
# End-to-end test of the sprites example on a virtual X server: the scene it shows (sprites,
# quads and the frame counter), a held arrow key moving the rocket, the mouse moving the ball,
# and Escape ending it with code 0.
#
# Usage: sprites_example.sh <sprites_example program> <folder for screenshots and logs>
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program=$1
out=$2
tools="xdotool import convert"
source "$(dirname "$0")/x_session.sh"
[[ -d $(dirname "$program")/ExampleData ]] || { echo "FAIL: no ExampleData beside $program"; exit 1; }

# Colours the example's pictures are painted with (R G B).
sky="16 24 64"
hull="200 205 215"    # the rocket's lit side
wing="210 50 60"
cockpit="90 200 250"
ball="220 60 40"      # the flat middle of the ball
highlight="255 235 220"
brick="150 60 45"
mortar="70 70 80"
car="240 200 40"        # the body of the PNG car
glowing="255 255 95"    # the car added onto the road (55 55 55), red and green saturated
strip="230 220 160"     # the JPEG road's pale strip, under the frame counter

expect_pixel() {
  local found
  found=$(pixel "$1" "$2" "$3")
  near "$found" "$4" || fail "$5: pixel ($2, $3) of $1.png is ($found), expected ($4)"
}

# The bounding box "X Y W H" of the pixels of one colour in a screenshot: every other pixel is
# turned black, and the box is what a trim would keep.
locate() {
  local box
  box=$(timeout 10 convert "$out/$1.png" -fuzz 2% -fill black +opaque "rgb(${2// /,})" -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  # Nothing of that colour leaves an empty box or the whole screen.
  ((BASH_REMATCH[1] > 0 && BASH_REMATCH[1] < 1024)) || return 1
  echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

sky_shown() { shot first && near "$(pixel first 900 100)" "$sky"; }

start_screen 1024x768x24

# The example reads its pictures relative to the working directory. In a sanitizer build the
# leak check at exit stays off: the host's libraries (D-Bus under SDL, the OpenGL driver) keep
# blocks to the end by design, some in modules already unloaded, which no suppression can name.
# Memory errors are still caught; the runtime's own leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
(cd "$(dirname "$program")" && exec "$program") >"$out/program.log" 2>&1 &
program_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[[ -n $window ]] || { running && fail "the example showed no window"; } || fail "the example ended at once"
# Without a window manager a window gets the focus when it maps; make sure of it.
if [[ $(xdotool getwindowfocus) != "$window" ]]; then
  timeout 10 xdotool windowfocus --sync "$window" || fail "cannot give the example's window the focus"
fi
wait_until 10 sky_shown || fail "the example drew no sky"
sleep 0.3  # a few more frames, so that the whole scene is drawn
shot start

# The scene: sky, a wall along the bottom, the rocket where it starts and the ball in the middle.
expect_pixel start 900 100 "$sky" "sky"
expect_pixel start 330 648 "$brick" "a brick of the wall"
expect_pixel start 320 640 "$mortar" "mortar of the wall"
expect_pixel start 970 712 "$brick" "the last tile of the wall's lower row"
expect_pixel start 232 440 "$hull" "the rocket's hull"
expect_pixel start 218 440 "$wing" "the rocket's wing"
expect_pixel start 232 424 "$cockpit" "the rocket's cockpit"
expect_pixel start 512 384 "$ball" "the ball under the mouse"
expect_pixel start 503 375 "$highlight" "the ball's highlight"
# The quads in the top-left corner: the road, a car, the car twice its size, the car glowing.
expect_pixel start 500 260 "$strip" "the road's strip for the counter"
expect_pixel start 96 100 "$car" "the car"
expect_pixel start 232 130 "$car" "the middle of the enlarged car"
expect_pixel start 352 140 "$glowing" "the glowing car"

# A held arrow key moves the rocket every frame, not once per press.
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
((x1 - x0 >= 30)) || fail "Right held for half a second moved the rocket by $((x1 - x0)) pixels"
((y1 == y0)) || fail "Right moved the rocket up or down, from y $y0 to $y1"
expect_pixel moved 232 440 "$sky" "where the rocket was"

# The frame counter is drawn over the quads and counts on: its text differs from before.
counter() { timeout 10 convert "$out/$1.png" -crop 200x24+24+240 +repage rgb:- | md5sum; }
[[ $(counter start) != "$(counter moved)" ]] || fail "the frame counter did not change"

# The ball follows the mouse's motion one to one.
box=$(locate moved "$ball") || fail "no ball in moved.png"
read -r bx0 by0 _ <<<"$box"
xdotool mousemove_relative -- 100 50
sleep 0.3
shot mouse
box=$(locate mouse "$ball") || fail "no ball in mouse.png"
read -r bx1 by1 _ <<<"$box"
echo "the ball moved from ($bx0, $by0) to ($bx1, $by1) with the mouse moved by (100, 50)"
((bx1 - bx0 == 100 && by1 - by0 == 50)) || fail "the ball moved by ($((bx1 - bx0)), $((by1 - by0)))"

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
echo "PASS: the scene, the rocket, the ball and Escape all work"
