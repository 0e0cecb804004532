// The RANROT-W generator behind RandomUpTo, and its seeding.
#include "runtime/core/Random.h"

#include <bit>

#include "platform/kernel/Time.h"

RandomState TheRandom = {};

namespace {

constexpr std::int32_t kEntries = 17;

// One step back through the table, wrapping from 0 to 16.
std::int32_t Back(std::int32_t p) { return p == 0 ? kEntries - 1 : p - 1; }

}  // namespace

std::uint64_t RandomStep() {
  std::uint32_t* e1 = TheRandom.table[TheRandom.p1];
  const std::uint32_t* e2 = TheRandom.table[TheRandom.p2];
  std::uint32_t a = std::rotl(e1[0], 19) + e2[0];
  std::uint32_t b = std::rotl(e1[1], 27) + e2[1];
  // The two results go back crosswise.
  e1[0] = b;
  e1[1] = a;
  TheRandom.p1 = Back(TheRandom.p1);
  TheRandom.p2 = Back(TheRandom.p2);
  return (std::uint64_t{a} << 32) | b;
}

void RandomSeed(std::uint32_t seed) {
  TheRandom.seeded = true;
  std::uint32_t x = seed;
  for (auto& entry : TheRandom.table)
    for (std::uint32_t& word : entry) {
      x = x * 2891336453u + 1u;
      word = x;
    }
  TheRandom.p1 = 0;
  TheRandom.p2 = 10;
  // Stir the table before the first value is handed out.
  for (int i = 0; i < 31; ++i) RandomStep();
}

std::int32_t RandomUpTo(std::int32_t maximum) {
  if (!TheRandom.seeded) RandomSeed(GetTickCount());
  std::uint64_t v = RandomStep();
  if (maximum < 0) return INT32_MIN;
  // Top 32 bits of the 96-bit product v × range, that is floor(v × range / 2^64): spread evenly
  // over every range with no division and no rejection.
  std::uint64_t range = static_cast<std::uint64_t>(maximum) + 1;  // up to 2^31
  std::uint64_t low = (v & 0xFFFFFFFFu) * range;
  std::uint64_t high = (v >> 32) * range;
  std::uint64_t middle = (low >> 32) + (high & 0xFFFFFFFFu);
  return static_cast<std::int32_t>((high >> 32) + (middle >> 32));
}
