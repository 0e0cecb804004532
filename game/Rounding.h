// Rounding of the game's single-precision values to whole pixels and counts.
#pragma once

#include <cmath>
#include <cstdint>

// The nearest integer, ties to the even one (the processor's default rounding mode).
inline std::int32_t RoundToInt(float value) { return static_cast<std::int32_t>(std::lrint(value)); }
