# What every end-to-end test shares, sourced first: the tools it needs, a folder for what it
# leaves, a virtual X server of its own, the program's and helpers' clean-up, waiting for
# conditions with time-outs rather than fixed sleeps, and screenshots and their pixels.
#
# The sourcing script sets `program` (the program under test) and `out` (a folder for
# screenshots and logs), and lists the tools it needs beyond Xvfb and timeout in `tools`.

for tool in Xvfb timeout ${tools-}; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
program=$(realpath -- "$program")
[[ -x $program ]] || { echo "FAIL: no program at $program"; exit 1; }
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
  echo "what the test left is in $out"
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

# start_screen <WxHxD>: a virtual screen of its own; Xvfb picks a free display number and
# writes it when it is ready. SDL is told to use it.
start_screen() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 10 test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
  DISPLAY=":$(head -n 1 "$out/display")"
  export DISPLAY
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
}

shot() { timeout 30 import -window root "$out/$1.png" || fail "no screenshot $1 (is the X server alive?)"; }

# The colour of one pixel of a screenshot, as "R G B".
pixel() {
  timeout 10 convert "$out/$1.png" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Whether two "R G B" colours differ by at most 8 in each channel.
near() {
  local a b i
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  ((${#a[@]} == 3 && ${#b[@]} == 3)) || return 1
  for i in 0 1 2; do
    (((a[i] - b[i]) ** 2 <= 64)) || return 1
  done
}
