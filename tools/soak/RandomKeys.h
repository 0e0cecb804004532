// Random play for the long headless runs: the four arrow keys pressed and let go at random,
// from a seed, so that a run can be repeated exactly. Escape is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// A key going down or up.
struct KeyChange {
  int scanCode;
  bool down;
};

class RandomKeys {
 public:
  explicit RandomKeys(std::uint32_t seed) : random_(seed) {}

  // The change a player makes now: one of the arrow keys flips, in one call of `oneIn` on
  // average; nothing otherwise.
  std::optional<KeyChange> Next(int oneIn);
  // Lets go of every arrow key held now.
  std::vector<KeyChange> ReleaseAll();

 private:
  std::mt19937 random_;
  std::array<bool, 4> held_{};
};
