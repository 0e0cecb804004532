// Exact stepping of floor(N / den) along a line of pixels, where N grows by a fixed amount per
// pixel: the rasterizer's attributes are computed this way, so that every route to a pixel
// (either triangle of a quad, the quad fast path) gets the very same value.
#pragma once

#include <cstdint>
#include <limits>

namespace platform::d3d {

// Sums of attribute-weighted edge functions need up to 91 bits.
__extension__ typedef __int128 Wide;

// floor(n / den) for den > 0, and the remainder n - floor(n / den) * den in [0, den).
inline Wide FloorDivide(Wide n, std::int64_t den, std::int64_t& remainder) {
  Wide quotient = n / den;
  Wide rest = n - quotient * den;
  if (rest < 0) {
    quotient -= 1;
    rest += den;
  }
  remainder = static_cast<std::int64_t>(rest);
  return quotient;
}

// Narrows a value that is in range whenever it is used, and clamps one that is not (a step
// across a span of a single pixel is never taken), so that nothing overflows.
inline std::int64_t Narrow(Wide value) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 60;
  if (value > kLimit) return kLimit;
  if (value < -kLimit) return -kLimit;
  return static_cast<std::int64_t>(value);
}

// floor(N / den) at successive pixels, with N = n at the first and N += dn per pixel.
class ExactStepper {
 public:
  ExactStepper() = default;
  ExactStepper(Wide n, Wide dn, std::int64_t den) : den_(den) {
    value_ = Narrow(FloorDivide(n, den, remainder_));
    step_ = Narrow(FloorDivide(dn, den, stepRemainder_));
  }

  // The value at the current pixel.
  std::int64_t Value() const { return value_; }
  // Moves to the next pixel.
  void Advance() {
    value_ += step_;
    remainder_ += stepRemainder_;
    if (remainder_ >= den_) {
      remainder_ -= den_;
      ++value_;
    }
  }

 private:
  std::int64_t value_ = 0, remainder_ = 0;
  std::int64_t step_ = 0, stepRemainder_ = 0;
  std::int64_t den_ = 1;
};

}  // namespace platform::d3d
