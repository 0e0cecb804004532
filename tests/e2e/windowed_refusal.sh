#!/usr/bin/env bash
# End-to-end test of the refusal of a windowed display on a 16-bit desktop: a program that asks
# for its display in a window shows one message box with an empty title, before any window of
# its own, and ends with exit code 0 once Return closes the box.
#
# Usage: windowed_refusal.sh <folder for screenshots and logs> <program> [arguments...]
# Exits 77 (skipped) when Xvfb, xdotool, xwininfo or ImageMagick is missing.
set -uo pipefail

out=$1
program=$2
shift 2
tools="xdotool xwininfo import"
source "$(dirname "$0")/x_session.sh"

# The windows shown on the screen, whoever made them (there is no window manager and no other
# program on this server), the root window left out.
shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root_window"; }
a_window_shown() { [[ -n $(shown_windows) ]]; }

start_screen 1024x768x16
root_window=$(($(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-fA-F]*\).*/\1/p')))
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

(cd "$(dirname "$program")" && exec "$program" "$@") >"$out/program.log" 2>&1 &
program_pid=$!
wait_until 10 a_window_shown || { running && fail "no message box appeared"; } || fail "the program ended at once"
sleep 0.5  # time for a window that should not be there to show up as well
mapfile -t windows < <(shown_windows)
((${#windows[@]} == 1)) || fail "${#windows[@]} windows are shown, not the box alone"
box=${windows[0]}
timeout 10 import -window root "$out/box.png" || fail "no screenshot of the box"
title=$(xdotool getwindowname "$box") || fail "the box has no name to read"
[[ -z $title ]] || fail "the box is titled \"$title\", not untitled"
running || fail "the program ended while its box was up"

timeout 10 xdotool windowfocus --sync "$box" || fail "cannot give the box the focus"
xdotool key Return
wait_until 5 ended || fail "the program still runs 5 seconds after Return closed its box"
wait "$program_pid"
code=$?
program_pid=""
((code == 0)) || fail "the program ended with exit code $code"
echo "PASS: an untitled box refused the 16-bit desktop, and the program ended with code 0"
