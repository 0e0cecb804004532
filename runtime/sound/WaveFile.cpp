// The bounded walk over the chunks of a RIFF WAVE file image.
#include "runtime/sound/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kFirstChunk = 12;  // after "RIFF", the form's length and its type
constexpr std::size_t kChunkHeader = 8;  // id and little-endian length
// A PCM format chunk without cbSize; anything shorter leaves the sample layout unknown.
constexpr std::size_t kShortestFormat = 16;

std::size_t ReadLength(const BYTE* at) {
  return static_cast<std::size_t>(at[0]) | static_cast<std::size_t>(at[1]) << 8 |
         static_cast<std::size_t>(at[2]) << 16 | static_cast<std::size_t>(at[3]) << 24;
}

bool IdIs(const BYTE* at, const char (&id)[5]) { return std::memcmp(at, id, 4) == 0; }

}  // namespace

bool IsRiffFile(const BYTE* memory, std::size_t size) {
  return memory && size >= 4 && std::memcmp(memory, "RIFF", 4) == 0;
}

bool ReadWaveFile(const BYTE* memory, std::size_t size, WaveContents& contents) {
  if (!IsRiffFile(memory, size)) return false;
  bool haveFormat = false;
  // Chunks such as "JUNK" or "LIST" may come before the format as well as after it.
  std::size_t at = kFirstChunk;
  while (at <= size && size - at >= kChunkHeader) {
    const BYTE* header = memory + at;
    const std::size_t body = at + kChunkHeader;
    const std::size_t length = ReadLength(header + 4);
    // What the image really holds of the body: a truncated file keeps what is there.
    const std::size_t held = std::min(length, size - body);
    if (!haveFormat && IdIs(header, "fmt ")) {
      if (held < kShortestFormat) return false;
      contents.format = {};
      std::memcpy(&contents.format, memory + body, std::min(held, sizeof(WAVEFORMATEX)));
      haveFormat = true;
    } else if (haveFormat && IdIs(header, "data")) {
      contents.samples = memory + body;
      contents.sampleBytes = held;
      return true;
    }
    if (held < length) break;
    at = body + length;
    // Writers pad a chunk of odd length with a zero byte; no chunk id starts with one, so a
    // writer that left the padding out is read correctly too.
    if ((length & 1) != 0 && at < size && memory[at] == 0) ++at;
  }
  return false;
}
