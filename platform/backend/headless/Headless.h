// Controls of the headless backend for tests, benchmarks and fuzz targets.
#pragma once

#include <cstdint>

namespace platform::headless {

// Replaces the real monotonic clock by a clock that moves only when the test says so.
void UseSteppedClock(std::int64_t startNanoseconds);
// Moves the stepped clock forward.
void AdvanceClock(std::int64_t nanoseconds);
// Goes back to the real monotonic clock.
void UseRealClock();

}  // namespace platform::headless
