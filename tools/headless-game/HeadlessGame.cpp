// headless-game [--frames N] [--tick T] [--keys KEYS] [--state] [--png K:FILE]... [--timing]
// Runs the real game (its entry, start-up, frame loop and shutdown) on the headless backend from
// the current folder, which holds Data, on a stepped clock that starts at T milliseconds, so
// that every run with the same arguments draws the same traffic and the same frames. --timing
// measures each pass in real time; its pacing waits only move the stepped clock and cost nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "game/GameState.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/display/Display.h"
#include "tools/headless-game/GameScript.h"
#include "tools/headless-game/SteppedClock.h"

namespace {

namespace headless = platform::headless;

GameScript script;
int passNumber = 0;
std::vector<double> passMicroseconds;

// Queues the key changes that take effect in a pass: its message pump delivers them.
// Releases go first, so that a key held again right after a range ends is seen down.
void QueueKeysOf(int pass) {
  for (const KeyHold& hold : script.keys)
    if (hold.last + 1 == pass) headless::QueueKey(hold.scanCode, false);
  for (const KeyHold& hold : script.keys)
    if (hold.first == pass) headless::QueueKey(hold.scanCode, true);
}

void PrintState() {
  const std::int32_t cars = Game.traffic.list ? Game.traffic.list->count : 0;
  std::printf("%d %.9g %.9g %d %.9g %.9g %.9g %.9g %d %d %d\n", passNumber, double{Game.score}, double{Game.speed},
              Game.barWidth, double{Game.shownX}, double{Game.shownY}, double{Game.targetX}, double{Game.targetY},
              Game.roadOffset, Game.spawnCountdown, cars);
}

bool HasShotAt(int pass) {
  return std::any_of(script.shots.begin(), script.shots.end(), [pass](const FrameShot& shot) { return shot.pass == pass; });
}

void WriteShotsOf(int pass) {
  for (const FrameShot& shot : script.shots) {
    if (shot.pass != pass) continue;
    if (!headless::WriteFramePng(headless::LastFrame(), shot.path))
      std::fprintf(stderr, "headless-game: could not write %s\n", shot.path.c_str());
  }
}

// Runs one pass of the game with the script's work around it.
void ScriptedPass() {
  passNumber += 1;
  if (passNumber > 1) {
    AdvanceOneFrame();
    QueueKeysOf(passNumber);
  }
  // Only a pass whose frame is written keeps a copy of it, so that the others are timed alone.
  headless::KeepPresentedFrames(HasShotAt(passNumber));
  const auto start = std::chrono::steady_clock::now();
  RunGamePass();
  const auto end = std::chrono::steady_clock::now();
  passMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  // The pass presented at its start, so the newest frame is the one presented at this pass.
  WriteShotsOf(passNumber);
  if (script.state && IsDisplayActive()) PrintState();
  if (script.frames > 0 && passNumber >= script.frames) Game.quitRequested = 1;
}

// Value below which the share p of the sorted samples lies.
double Percentile(const std::vector<double>& sorted, double p) {
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// Runs when the game ends the process.
void PrintTiming() {
  if (!script.timing || passMicroseconds.empty()) return;
  std::vector<double> sorted = passMicroseconds;
  std::sort(sorted.begin(), sorted.end());
  std::printf("pass_us %.1f %.1f\n", Percentile(sorted, 0.5), Percentile(sorted, 0.99));
}

void PrintBox(const headless::ShownMessageBox& box) {
  std::printf("box %s|%s\n", box.title.c_str(), box.text.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = ParseGameScript(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    std::fprintf(stderr,
                 "headless-game: %s\nusage: headless-game [--frames N] [--tick T] [--keys KEYS] [--state] "
                 "[--png K:FILE]... [--timing]\n",
                 error.c_str());
    return 2;
  }
  script = *parsed;

  UseSteppedGameClock(script.tick);
  headless::SetMessageBoxReply(0);
  headless::SetMessageBoxHook(PrintBox);
  QueueKeysOf(1);
  gamePassRunner = ScriptedPass;
  std::atexit(PrintTiming);
  // Never returns: the game ends the process with exit code 0.
  GameEntry();
}
