#!/usr/bin/env bash
# End-to-end test of the sprites example's sound, with SDL's disk audio driver writing what the
# program plays to a file: the music is heard from the start, and releasing Space sounds the horn.
#
# Usage: sprites_example_sound.sh <sprites_example program> <folder for the audio and logs>
# Exits 77 (skipped) when Xvfb, xdotool or python3 is missing.
set -uo pipefail

program=$1
out=$2
tools="xdotool python3"
source "$(dirname "$0")/x_session.sh"
audio=$out/audio.raw

# listen <music|horn FRAME> [report]: reads the device's output so far (44.1 kHz, 16-bit
# little-endian stereo, the format the backend opens the device with) and succeeds when
#   music:      a second from the first sound on is loud in both channels (RMS above 1000,
#               about -30 dB), not silence or a click;
#   horn FRAME: after frame FRAME there is a 494 Hz tone (the horn's upper note, absent from the
#               music) at least ten times stronger than anywhere in the music before FRAME.
# With "report" it prints what it measured.
listen() {
  python3 - "$audio" "$@" <<'PYTHON'
import math, os, sys
from array import array

path, what = sys.argv[1], sys.argv[2]
rest = sys.argv[3:]
report = rest and rest[-1] == "report"
rate = 44100
samples = array("h")
with open(path, "rb") as f:
    data = f.read()
samples.frombytes(data[: len(data) // 4 * 4])
if sys.byteorder != "little":
    samples.byteswap()
left, right = samples[0::2], samples[1::2]
start = next((i for i in range(len(left)) if abs(left[i]) > 64 or abs(right[i]) > 64), None)

def rms(channel, first, count):
    part = channel[first : first + count]
    mean = sum(part) / len(part)
    return math.sqrt(sum((s - mean) ** 2 for s in part) / len(part))

# Power of one frequency in a Hann-windowed stretch of the mono mix (Goertzel).
def tone(frequency, first, count):
    k = 2 * math.cos(2 * math.pi * frequency / rate)
    s1 = s2 = 0.0
    for i in range(count):
        w = 0.5 - 0.5 * math.cos(2 * math.pi * i / count)
        s0 = w * (left[first + i] + right[first + i]) + k * s1 - s2
        s2, s1 = s1, s0
    return s1 * s1 + s2 * s2 - k * s1 * s2

if what == "music":
    if start is None or len(left) - start < rate:
        if report:
            print(f"{len(left)} frames written, sound from frame {start}: less than a second of sound")
        sys.exit(1)
    levels = rms(left, start, rate), rms(right, start, rate)
    if report:
        print(f"sound from frame {start}; RMS over its first second: left {levels[0]:.0f}, right {levels[1]:.0f}")
    sys.exit(0 if min(levels) > 1000 else 1)

pressed = int(rest[0])
window, hop = rate // 10, rate // 20
def strongest(first, last):
    return max((tone(494, i, window) for i in range(first, last - window, hop)), default=0.0)
before = strongest(start or 0, pressed)
after = strongest(pressed, len(left))
if report:
    print(f"494 Hz: strongest in the music {before:.3g}, after Space {after:.3g}")
sys.exit(0 if before > 0 and after > 10 * before else 1)
PYTHON
}

frames_written() { echo $(($(stat -c %s "$audio" 2>/dev/null || echo 0) / 4)); }
music_heard() { listen music; }
grown_past() { (($(frames_written) >= $1)); }

start_screen 1024x768x24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio
# As in the picture test: the host's libraries keep blocks to the end by design.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

(cd "$(dirname "$program")" && exec "$program") >"$out/program.log" 2>&1 &
program_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[[ -n $window ]] || { running && fail "the example showed no window"; } || fail "the example ended at once"
if [[ $(xdotool getwindowfocus) != "$window" ]]; then
  timeout 10 xdotool windowfocus --sync "$window" || fail "cannot give the example's window the focus"
fi

# The disk driver writes at the pace of a real device, so a second of music takes a second.
wait_until 20 music_heard || fail "no music in the audio output: $(listen music report)"
echo "music: $(listen music report)"

# Space is released while only the music plays; the horn must sound after that point.
pressed=$(frames_written)
# Held for a few frames: the keyboard is read once a frame, and a press and release within
# one frame would leave no edge to see.
xdotool keydown space
sleep 0.1
xdotool keyup space
wait_until 20 grown_past $((pressed + 44100)) || fail "the audio output stopped growing"
listen horn "$pressed" || fail "no horn after Space: $(listen horn "$pressed" report)"
echo "horn: $(listen horn "$pressed" report)"

running || fail "the example ended before Escape"
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
wait_until 5 ended || fail "the example still runs 5 seconds after Escape was released"
wait "$program_pid"
code=$?
program_pid=""
((code == 0)) || fail "the example ended with exit code $code"
echo "PASS: the music plays from the start and Space sounds the horn"
