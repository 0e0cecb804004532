#!/usr/bin/env bash
# End-to-end test of the game's end by the bar on a virtual 1024 x 768 x 24 X server: driving
# into the traffic until ten hits have used up the bar brings up the score box, titled
# "Результат"; Return closes it and the game ends with code 0.
#
# The car is held at the top of its range, where the new cars come in, and swept from side to
# side. At 50 frames a second that empties the bar in about ten seconds, whatever the traffic.
#
# Usage: game_score_box.sh <game program> <folder for screenshots and logs>
# Exits 77 (skipped) when Xvfb, xdotool, x11-utils, ImageMagick or python3 is missing.
set -uo pipefail

program=$1
out=$2
source "$(dirname "$0")/game_session.sh"

held=()
hold() {
  xdotool keydown "$1"
  held+=("$1")
}
let_go() {
  local key
  for key in "${held[@]}"; do xdotool keyup "$key"; done
  held=()
}

start_screen 1024x768x24
start_game
hold Up

# Sweep: each way for two and a half seconds, until the box shows or the game ends otherwise.
box=""
deadline=$((SECONDS + 100))
direction=Left
while [[ -z $box ]] && running && ((SECONDS < deadline)); do
  hold "$direction"
  sweep_end=$((SECONDS + 3))
  while ((SECONDS < sweep_end)) && [[ -z $box ]] && running; do
    sleep 0.2
    box=$(score_box)
  done
  xdotool keyup "$direction"
  [[ $direction == Left ]] && direction=Right || direction=Left
done
let_go
[[ -n $box ]] || { running && fail "no score box after 100 seconds of driving into the traffic"; } ||
  fail "the game ended without a score box"
shot box

# The box is a dialog of its own, titled in UTF-8 from the game's Windows-1251 text.
properties=$(xprop -id "$box" _NET_WM_NAME _NET_WM_WINDOW_TYPE)
echo "the score box $box: $properties"
grep -q '_NET_WM_NAME(UTF8_STRING) = "Результат"' <<<"$properties" || fail "the box's title is not \"Результат\""
grep -q '_NET_WM_WINDOW_TYPE_DIALOG' <<<"$properties" || fail "the score box is not a dialog"
xwininfo -id "$box" | grep -q 'Map State: IsViewable' || fail "the score box is not on the screen"
running || fail "the game ended while its score box was up"

# Return presses the box's OK; the game then ends.
timeout 10 xdotool windowfocus --sync "$box" || fail "cannot give the score box the focus"
xdotool key Return
wait_for_exit 30 "the score box was answered"
echo "PASS: the score box appeared when the bar ran out, and closing it ended the game"
