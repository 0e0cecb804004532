# What the game's end-to-end tests share, sourced by each: a virtual X server, the game started
# from the folder that holds its Data, screenshots, the pixel checks of game_screen.py, and
# waiting for conditions with time-outs rather than fixed sleeps.
#
# The sourcing script sets `program` (the game) and `out` (a folder for screenshots and logs)
# and lists the tools it needs beyond the common ones in `tools`.

for tool in Xvfb xdotool xwininfo xprop import convert python3 timeout ${tools-}; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
program=$(realpath -- "$program")
data=$(dirname "$program")/Data
screen_check=$(dirname "${BASH_SOURCE[0]}")/game_screen.py
[[ -x $program ]] || { echo "FAIL: no program at $program"; exit 1; }
[[ -d $data ]] || { echo "FAIL: no Data beside $program"; exit 1; }
rm -rf "$out" && mkdir -p "$out" || exit 1

xvfb_pid=""
program_pid=""
helper_pids=()
cleanup() {
  [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  local pid
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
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

shot() { timeout 30 import -window root "$out/$1.png" || fail "no screenshot $1 (is the X server alive?)"; }

# check <game_screen.py arguments...>: one of its checks; its report goes to the test's output.
check() { timeout 60 python3 "$screen_check" "$@" || fail "game_screen.py $1 failed on ${2##*/}"; }

# A digest of a rectangle "WxH+X+Y" of a screenshot, to see whether that part changed.
digest() { timeout 10 convert "$out/$1.png" -crop "$2" +repage rgb:- | md5sum; }

# The score and speed lines on the panel.
texts_area="160x40+845+158"

running() { kill -0 "$program_pid" 2>/dev/null; }
ended() { ! running; }

# start_screen <WxH>: a virtual screen of its own; Xvfb picks a free display number and writes
# it when it is ready.
start_screen() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 10 test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
  DISPLAY=":$(head -n 1 "$out/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# start_game: the game from the folder that holds Data, on the X server, with SDL's silent audio
# driver (the mixer still runs). Sets `window` to its window, which has the focus, and returns
# when the first frames are on the screen.
start_game() {
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  # The host's libraries keep blocks to the end by design; see sprites_example.sh.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  (cd "$(dirname "$program")" && exec "$program") >"$out/program.log" 2>&1 &
  program_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
  [[ -n $window ]] || { running && fail "the game showed no window"; } || fail "the game ended at once"
  # Without a window manager a window gets the focus when it maps; make sure of it.
  if [[ $(xdotool getwindowfocus) != "$window" ]]; then
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot give the game's window the focus"
  fi
  wait_until 30 texts_shown first || fail "the game drew no texts on its panel within 30 seconds"
}

# texts_shown <name>: takes a screenshot and tells whether the panel's text box shows dark
# glyphs, as every frame the game draws does.
texts_shown() {
  shot "$1"
  [[ $(timeout 10 convert "$out/$1.png" -crop "$texts_area" +repage -threshold 30% -format '%[fx:mean>0.5 && mean<0.97]' info:) == 1 ]]
}

# The score box: the top-level window named "Результат", or nothing.
score_box() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Результат".*/\1/p' | head -n 1; }
no_score_box() { [[ -z $(score_box) ]]; }

# press <key>: down and up again, as a player's tap.
press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

# wait_for_exit <seconds> <what>: the game's end within that time, with exit code 0.
wait_for_exit() {
  wait_until "$1" ended || fail "the game still runs $1 seconds after $2"
  wait "$program_pid"
  local code=$?
  program_pid=""
  ((code == 0)) || fail "the game ended with exit code $code after $2"
}
