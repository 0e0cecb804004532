// Weights for box averaging, bilinear interpolation and nearest sampling along one axis.
#include "platform/gdi/StretchTaps.h"

#include <algorithm>

namespace platform::gdi {
namespace {

struct RawTap {
  std::int64_t index;
  std::uint64_t weight;
};

// Taps of destination pixel d with weights summing to `total`.
void AddTaps(AxisTaps& taps, std::int64_t source, std::int64_t destination, std::int64_t d, Sampling sampling,
             std::vector<RawTap>& raw, std::uint64_t& total) {
  raw.clear();
  if (sampling == Sampling::Nearest) {
    // The centre of d, (d + 0.5) × source / destination, in halves.
    raw.push_back({std::min((2 * d + 1) * source / (2 * destination), source - 1), 1});
    total = 1;
  } else if (destination < source) {
    // Pixel d covers [d × source, (d + 1) × source) in units where source pixel i covers
    // [i × destination, (i + 1) × destination).
    const std::int64_t begin = d * source, end = (d + 1) * source;
    for (std::int64_t i = begin / destination; i * destination < end; ++i) {
      const std::int64_t overlap = std::min((i + 1) * destination, end) - std::max(i * destination, begin);
      if (overlap > 0) raw.push_back({i, static_cast<std::uint64_t>(overlap)});
    }
    total = static_cast<std::uint64_t>(source);
  } else {
    // The centre of d in source pixels is ((2d + 1) × source − destination) / (2 × destination).
    const std::int64_t scale = 2 * destination;
    const std::int64_t position = std::max<std::int64_t>((2 * d + 1) * source - destination, 0);
    const std::int64_t left = position / scale, fraction = position % scale;
    if (left >= source - 1 || fraction == 0) {
      raw.push_back({std::min(left, source - 1), 1});
      total = 1;
    } else {
      raw.push_back({left, static_cast<std::uint64_t>(scale - fraction)});
      raw.push_back({left + 1, static_cast<std::uint64_t>(fraction)});
      total = static_cast<std::uint64_t>(scale);
    }
  }
  // Scaled to kTapScale; what rounding down loses goes to the heaviest tap.
  std::uint64_t sum = 0;
  std::size_t heaviest = taps.weight.size();
  std::uint32_t heaviestWeight = 0;
  for (const RawTap& tap : raw) {
    const auto weight = static_cast<std::uint32_t>(tap.weight * kTapScale / total);
    if (weight > heaviestWeight) {
      heaviest = taps.weight.size();
      heaviestWeight = weight;
    }
    taps.index.push_back(static_cast<int>(tap.index));
    taps.weight.push_back(weight);
    sum += weight;
  }
  taps.weight[heaviest] += static_cast<std::uint32_t>(kTapScale - sum);
}

}  // namespace

AxisTaps MakeTaps(std::int64_t source, std::int64_t destination, std::int64_t from, std::int64_t to, Sampling sampling,
                  bool mirrored) {
  AxisTaps taps;
  std::vector<RawTap> raw;
  std::uint64_t total = 1;
  for (std::int64_t d = from; d < to; ++d) {
    taps.start.push_back(static_cast<std::uint32_t>(taps.index.size()));
    AddTaps(taps, source, destination, mirrored ? destination - 1 - d : d, sampling, raw, total);
  }
  taps.start.push_back(static_cast<std::uint32_t>(taps.index.size()));
  return taps;
}

}  // namespace platform::gdi
