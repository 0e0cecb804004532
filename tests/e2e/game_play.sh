#!/usr/bin/env bash
# End-to-end test of the game on a virtual 1024 x 768 x 24 X server without a window manager:
# road, traffic, the player's car, panel, bar and texts on the screen; another window taking
# the focus freezes the game and giving it back finds every picture restored; a held arrow key
# moves the car; Escape released ends the game with code 0 and no score box.
#
# The game stands still only while it lacks the focus, and ten hits end it, which takes more
# than ten seconds of play even for a player who seeks them: the steps that need the game
# running only take screenshots, and the pictures are checked once the game has ended.
#
# Usage: game_play.sh <game program> <folder for screenshots and logs>
# Exits 77 (skipped) when Xvfb, xdotool, x11-utils, ImageMagick or python3 is missing.
set -uo pipefail

program=$1
out=$2
tools="xmessage"
source "$(dirname "$0")/game_session.sh"

# A part of the road away from the other window: it scrolls on every frame the game draws.
road_area="200x200+500+300"
road_digest=""
road_still() {
  shot still
  local now
  now=$(digest still "$road_area")
  [[ $now == "$road_digest" ]] && return 0
  road_digest=$now
  return 1
}
# The game draws again: its texts are back and the road has moved on.
drawing_again() {
  texts_shown refocused && [[ $(digest refocused "$road_area") != "$road_digest" ]]
}

start_screen 1024x768x24
start_game
shot start

# Another window takes the focus: the game stands still, nothing moves on its screen.
xmessage -geometry +0+0 "another window" >"$out/xmessage.log" 2>&1 &
helper_pids+=($!)
other=$(timeout 10 xdotool search --sync --onlyvisible --classname xmessage | head -n 1)
[[ -n $other ]] || fail "xmessage showed no window"
timeout 10 xdotool windowfocus --sync "$other" || fail "cannot give xmessage the focus"
wait_until 10 road_still || fail "the road still moves 10 seconds after the game lost the focus"
running || fail "the game ended when it lost the focus"
cp "$out/still.png" "$out/unfocused.png"

# The focus comes back: the game runs again, its surfaces restored.
timeout 10 xdotool windowfocus --sync "$window" || fail "cannot give the game's window the focus back"
wait_until 10 drawing_again || fail "the game does not draw again within 10 seconds of the focus coming back"

# A held arrow key steers the car every frame, not once per press: a press alone moves its
# target 5 pixels. On a loaded machine the game may draw fewer than its 50 frames a second.
xdotool keydown Right
sleep 1
xdotool keyup Right
sleep 0.5
shot moved

# Releasing Escape ends the game at once, with exit code 0 and without the score box.
running || fail "the game ended before Escape"
press Escape
if ! wait_until 30 ended; then
  [[ -n $(score_box) ]] && fail "a score box appeared after Escape"
  fail "the game still runs 30 seconds after Escape was released"
fi
wait_for_exit 1 "Escape was released"

# The pictures, checked now that the game has ended.
echo "--- the first frames"
check scene "$out/start.png" "$data"
echo "--- after the focus came back"
check scene "$out/refocused.png" "$data"
check panel-same "$out/start.png" "$out/refocused.png"
x0=$(check player "$out/refocused.png" "$data") || fail "$x0"
x1=$(check player "$out/moved.png" "$data") || fail "$x1"
echo "the car moved from x $x0 to x $x1 while Right was held for a second"
((x0 == 300)) || fail "the car stood at x $x0 after the focus came back, not where it started (300)"
((x1 - x0 >= 20)) || fail "Right held for a second moved the car by $((x1 - x0)) pixels"
echo "PASS: the scene, the focus, the held key and Escape all work"
