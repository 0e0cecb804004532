#!/usr/bin/env bash
# End-to-end test of the game on a wide screen: a virtual 1920 x 1080 x 24 X server with a window
# manager (openbox), where the game's full-screen window covers the desktop and its 1024 x 768
# picture is scaled to the screen's height and centred, with black bars at the sides. Escape
# released ends the game with code 0.
#
# Usage: game_letterbox.sh <game program> <folder for screenshots and logs>
# Exits 77 (skipped) when Xvfb, xdotool, x11-utils, ImageMagick, python3 or openbox is missing.
set -uo pipefail

program=$1
out=$2
tools="openbox"
source "$(dirname "$0")/game_session.sh"

# The panel's texts scaled by 1080 / 768 and moved right by the 240 pixels of the left bar.
texts_area="225x56+1428+222"

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

start_screen 1920x1080x24
openbox --sm-disable >"$out/openbox.log" 2>&1 &
helper_pids+=($!)
wait_until 10 wm_ready || fail "openbox did not start: $(cat "$out/openbox.log")"
start_game
geometry=$(xwininfo -id "$window" | sed -n 's/^ *\(Width\|Height\|Absolute upper-left [XY]\): *//p' | tr '\n' ' ')
echo "the game's window (x y width height): $geometry"
[[ $geometry == "0 0 1920 1080 " ]] || fail "the game's window does not cover the screen: $geometry"
sleep 0.3  # a few more frames, so that every part of the scene is drawn
shot wide

running || fail "the game ended before Escape"
press Escape
wait_for_exit 30 "Escape was released"

check letterbox "$out/wide.png" "$data"
echo "PASS: the picture is letterboxed between black bars and Escape ends the game"
