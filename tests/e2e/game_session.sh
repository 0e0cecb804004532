# What the game's end-to-end tests share beyond x_session.sh, sourced by each: the game started
# from the folder that holds its Data, the pixel checks of game_screen.py, the score box.
#
# The sourcing script sets `program` (the game) and `out` (a folder for screenshots and logs)
# and lists the tools it needs beyond the common ones in `tools`.

tools="xdotool xwininfo xprop import convert python3 ${tools-}"
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
data=$(dirname "$program")/Data
screen_check=$(dirname "${BASH_SOURCE[0]}")/game_screen.py
[[ -d $data ]] || { echo "FAIL: no Data beside $program"; exit 1; }

# check <game_screen.py arguments...>: one of its checks; its report goes to the test's output.
check() { timeout 60 python3 "$screen_check" "$@" || fail "game_screen.py $1 failed on ${2##*/}"; }

# A digest of a rectangle "WxH+X+Y" of a screenshot, to see whether that part changed.
digest() { timeout 10 convert "$out/$1.png" -crop "$2" +repage rgb:- | md5sum; }

# The score and speed lines on the panel.
texts_area="160x40+845+158"

# start_game: the game from the folder that holds Data, on the X server, with SDL's silent audio
# driver (the mixer still runs). Sets `window` to its window, which has the focus, and returns
# when the first frames are on the screen.
start_game() {
  export SDL_AUDIODRIVER=dummy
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
