// The stepped clock under the headless game.
#include "tools/headless-game/SteppedClock.h"

#include "platform/backend/headless/Headless.h"
#include "runtime/display/DisplayInternals.h"

namespace {

// Each busy-wait turn adds 100,000 ns (0.1 ms), so a wait spanning one 20 ms frame ends after 200
// turns.
constexpr std::int64_t kWaitTurnNanoseconds = 100'000;

void AdvanceOneWaitTurn() { platform::headless::AdvanceClock(kWaitTurnNanoseconds); }

}  // namespace

void UseSteppedGameClock(std::int64_t tickMilliseconds) {
  // Milliseconds to nanoseconds: a start of 100000 becomes 10^11.
  platform::headless::UseSteppedClock(tickMilliseconds * 1'000'000);
  busyWaitTurn = AdvanceOneWaitTurn;
}

void AdvanceOneFrame() { platform::headless::AdvanceClock(kGameFrameNanoseconds); }
