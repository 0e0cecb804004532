// The random player's arrow keys.
#include "tools/soak/RandomKeys.h"

#include "game/Driving.h"

namespace {

// Same order as held_, so held_[i] tracks kArrowKeys[i].
constexpr std::array<int, 4> kArrowKeys = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};

}  // namespace

std::optional<KeyChange> RandomKeys::Next(int oneIn) {
  // One draw from 1 to oneIn: with oneIn 4, a key changes on one call in four on average.
  if (std::uniform_int_distribution<int>(1, oneIn)(random_) != 1) return std::nullopt;
  const auto key = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 3)(random_));
  // The flip releases a held key or presses a free one.
  held_[key] = !held_[key];
  return KeyChange{kArrowKeys[key], held_[key]};
}

std::vector<KeyChange> RandomKeys::ReleaseAll() {
  std::vector<KeyChange> changes;
  for (std::size_t key = 0; key < kArrowKeys.size(); ++key)
    if (held_[key]) changes.push_back({kArrowKeys[key], false});
  // Clears every flag only after the releases are listed, so later calls start with nothing held.
  held_ = {};
  return changes;
}
