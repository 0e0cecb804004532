// The real game on the headless backend's stepped clock, as headless-game, the soak, the focus
// storm and the game's tests run it: every pass one frame of 50 per second after the previous,
// so that runs with the same start and the same keys draw the same frames.
#pragma once

#include <cstdint>

// One frame at the game's limit of 50 per second.
inline constexpr std::int64_t kGameFrameNanoseconds = 20'000'000;

// Puts the tick count and the display's busy waits on the stepped clock, starting at
// `tickMilliseconds`; each turn of a busy wait moves the clock a little, so that the waits end.
void UseSteppedGameClock(std::int64_t tickMilliseconds);
// Moves the clock on by one frame, as the time between two passes.
void AdvanceOneFrame();
