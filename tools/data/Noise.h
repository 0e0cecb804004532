// Deterministic randomness for the generators: an integer hash, a small seeded generator and
// value noise that wraps with a chosen period, so textures tile.
#pragma once

#include <cstdint>

// Mixes three integers into 32 well-spread bits (an avalanche of multiply and xor-shift).
inline std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// The hash as a float in [0, 1).
inline float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// A small generator for placing things: the same seed always gives the same sequence.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() { return Hash(counter_++, 0, state_); }
  // A float in [low, high).
  float Uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
  }
  // An integer in [0, count).
  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }

 private:
  std::uint32_t state_;
  std::uint32_t counter_ = 0;
};

// Smooth value noise in [0, 1] with lattice cells of cellSize units; the lattice repeats every
// periodX × periodY cells, so a picture periodX·cellSize high tiles without a seam.
float ValueNoise(float x, float y, float cellSize, int periodX, int periodY, std::uint32_t seed);

// Several octaves of ValueNoise, each half the cell size and twice the period of the last, so the
// sum wraps with the first octave's period. Normalised to [0, 1].
float FractalNoise(float x, float y, float cellSize, int periodX, int periodY, int octaves, std::uint32_t seed);
