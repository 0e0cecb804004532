#!/usr/bin/env bash
# End-to-end test of the refusal of a windowed display on a 16-bit desktop: a program that asks
# for its display in a window shows one message box with an empty title, before any window of
# its own, and ends with exit code 0 once Return closes the box.
#
# Usage: windowed_refusal.sh <folder for screenshots and logs> <program> [arguments...]
# Exits 77 (skipped) when Xvfb, xdotool, xwininfo or ImageMagick is missing.
set -uo pipefail

out=$1
program=$(realpath -- "$2")
shift 2

for tool in Xvfb xdotool xwininfo import timeout; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -x $program ]] || { echo "FAIL: no program at $program"; exit 1; }
rm -rf "$out" && mkdir -p "$out" || exit 1

xvfb_pid=""
program_pid=""
cleanup() {
  [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM  # a time-out of the test ends the script through its cleanup too

fail() {
  echo "FAIL: $*"
  if [[ -s $out/program.log ]]; then
    echo "--- the program's output:"
    cat "$out/program.log"
  fi
  echo "screenshots and logs are in $out"
  exit 1
}

# wait_until <seconds> <command...>: runs the command every tenth of a second until it succeeds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

running() { kill -0 "$program_pid" 2>/dev/null; }
ended() { ! running; }
# The windows shown on the screen, whoever made them (there is no window manager and no other
# program on this server), the root window left out.
shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root_window"; }
a_window_shown() { [[ -n $(shown_windows) ]]; }

Xvfb -displayfd 3 -screen 0 1024x768x16 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 10 test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
DISPLAY=":$(head -n 1 "$out/display")"
export DISPLAY
root_window=$(($(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-fA-F]*\).*/\1/p')))
export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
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
