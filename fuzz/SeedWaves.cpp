// WAV seed files: RIFF chunks put together by hand.
#include <cmath>

#include "fuzz/SeedFiles.h"

namespace seeds {

namespace {

// Little-endian, low byte first; bits above 16 are dropped by the casts.
void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so all four bytes come out little-endian.
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A chunk with its pad byte when the body's length is odd.
Bytes Chunk(const char* id, const Bytes& body) {
  // Only the id's first four characters are copied, not its NUL. The size field counts the body
  // but not the pad byte, which keeps the next chunk at an even offset.
  Bytes out(id, id + 4);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

// A PCM format body; 18 bytes with the cbSize field when asked.
Bytes Format(int channels, int rate, int bits, bool withSize) {
  Bytes out;
  // Bytes per frame: 2 × 16 / 8 = 4 for stereo 16-bit, 1 for mono 8-bit.
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second: 44100 × 4 = 176400 for stereo 16-bit.
  Put32(out, static_cast<std::uint32_t>(rate) * block);
  Put16(out, block);
  Put16(out, static_cast<std::uint32_t>(bits));
  if (withSize) Put16(out, 0);
  return out;
}

// Frames of a tone, 8-bit unsigned or 16-bit signed little-endian.
Bytes Tone(int channels, int bits, int frames) {
  Bytes out;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const double v = std::sin(0.07 * (c + 1) * i);
      // 8-bit samples span 28 to 228 around 128; 16-bit ones reach ±20000, cast through int16 so
      // that negatives keep their two's-complement bits.
      if (bits == 8)
        out.push_back(static_cast<std::uint8_t>(128 + 100 * v));
      else
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(20000 * v)));
    }
  }
  return out;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out{'R', 'I', 'F', 'F'};
  // The RIFF size counts WAVE and the chunks, not the 8 bytes before it.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

std::vector<SeedFile> WaveSeeds() {
  // A 15-byte LIST body; its odd length makes Chunk add a pad byte.
  const Bytes list{'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 3, 0, 0, 0, 'a', 'b', 0};
  // The fact chunk holds 300, the frame count of its data; stereo8-odd ends with a 3-byte JUNK
  // chunk followed by its pad byte.
  return {
      {"mono8.wav", Riff({Chunk("fmt ", Format(1, 11025, 8, false)), Chunk("data", Tone(1, 8, 300))})},
      {"stereo16.wav", Riff({Chunk("fmt ", Format(2, 44100, 16, false)), Chunk("data", Tone(2, 16, 400))})},
      {"mono16-list.wav", Riff({Chunk("LIST", list), Chunk("fmt ", Format(1, 22050, 16, true)),
                                Chunk("fact", {0x2C, 1, 0, 0}), Chunk("data", Tone(1, 16, 300))})},
      {"stereo8-odd.wav",
       Riff({Chunk("fmt ", Format(2, 8000, 8, false)), Chunk("data", Tone(2, 8, 151)), Chunk("JUNK", {1, 2, 3})})},
  };
}

}  // namespace seeds
