// Sampling weights for stretching along one axis (private to platform/gdi): which source pixels
// each destination pixel takes, and how much of each, in 16-bit fixed point.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

// The weights of every destination pixel sum to this.
constexpr std::uint64_t kTapScale = 1u << 16;

enum class Sampling { Nearest, Smooth };

// For destination pixels [from, to) of a run `destination` pixels long over a run of `source`
// pixels: the source pixel (0 … source-1) and weight of each tap. Smooth shrinking averages the
// source pixels a destination pixel covers, weighted by how much of each it covers; smooth
// growing interpolates between the two source pixels nearest its centre; Nearest takes the
// source pixel under its centre. `mirrored` samples the run back to front.
struct AxisTaps {
  std::vector<std::uint32_t> start;  // per destination pixel: its first tap; one more at the end
  std::vector<int> index;
  std::vector<std::uint32_t> weight;
};

AxisTaps MakeTaps(std::int64_t source, std::int64_t destination, std::int64_t from, std::int64_t to, Sampling sampling,
                  bool mirrored);

}  // namespace platform::gdi
