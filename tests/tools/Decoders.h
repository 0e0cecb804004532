// Reads the generated files back with the same libraries the game decodes with, so the tests
// see what the game will see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/data/Encoders.h"

struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;           // the file itself carries an alpha channel
  std::vector<std::uint8_t> rgba;  // width × height × 4, alpha 255 where the file has none

  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
};

struct Sound {
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // interleaved
};

bool IsPng(const Bytes& file);
bool IsJpeg(const Bytes& file);
bool IsOgg(const Bytes& file);

// Empty pictures (width 0) or sounds (no samples) when the data does not decode; libjpeg's
// own handler ends the program on a corrupt JPEG, which fails the test all the same.
Picture DecodePng(const Bytes& file);
Picture DecodeJpeg(const Bytes& file);
Sound DecodeOggVorbis(const Bytes& file);
