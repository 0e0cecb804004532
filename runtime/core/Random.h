// Random numbers: a RANROT-W lagged-Fibonacci generator with bit rotation, seeded from the tick
// count on first use unless a seed was given.
#pragma once

#include <cstdint>

// The generator's whole state; zero (unseeded) at process start.
struct RandomState {
  // 17 entries of two words; seen as 34 words in a row, entry e holds words 2e and 2e + 1.
  std::uint32_t table[17][2];
  std::int32_t p1;  // entry indices, 0 ... 16
  std::int32_t p2;
  bool seeded;  // false until the first RandomSeed, which RandomUpTo makes itself if need be
};

// The process-wide generator. Tests reset it to {} to see the automatic seed again.
extern RandomState TheRandom;

// Seeds the generator, making the sequence reproducible.
void RandomSeed(std::uint32_t seed);
// A value in 0 ... maximum, both ends included; -2147483648 for a negative maximum. Every call
// takes one step of the generator, whatever the maximum.
std::int32_t RandomUpTo(std::int32_t maximum);
// One step of the generator: 64 random bits, the high word from word 0 of the table.
std::uint64_t RandomStep();
