// RIFF WAVE files held in memory: where the format and the samples lie.
#pragma once

#include <cstddef>

#include "platform/dsound/Definitions.h"

// What a WAV file holds for playing. The samples point into the file image.
struct WaveContents {
  WAVEFORMATEX format;  // as the file gives it; cbSize 0 when the chunk has no such field
  const BYTE* samples;
  std::size_t sampleBytes;  // what the data chunk holds inside the image, at most its length
};

// True when the image starts with "RIFF".
bool IsRiffFile(const BYTE* memory, std::size_t size);
// Walks the chunks of a RIFF file image of `size` bytes for its "fmt " chunk and the first
// "data" chunk after it. False without a format of at least 16 bytes or without a data chunk.
bool ReadWaveFile(const BYTE* memory, std::size_t size, WaveContents& contents);
