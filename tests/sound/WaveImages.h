// RIFF WAVE file images made in the tests: chunks put together by hand, so that a test can
// place, pad, truncate or break any of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutLe32(Bytes& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// One chunk: id, length (the body's unless given), body, and a pad byte when asked.
inline Bytes Chunk(const std::string& id, const Bytes& body, bool pad = false, std::int64_t length = -1) {
  Bytes out(id.begin(), id.end());
  PutLe32(out, static_cast<std::uint32_t>(length < 0 ? static_cast<std::int64_t>(body.size()) : length));
  out.insert(out.end(), body.begin(), body.end());
  if (pad) out.push_back(0);
  return out;
}

// A format chunk's body: 16 bytes, the PCM layout.
inline Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes out;
  const auto block = static_cast<std::uint16_t>(channels * bits / 8);
  PutLe16(out, tag);
  PutLe16(out, channels);
  PutLe32(out, rate);
  PutLe32(out, rate * block);
  PutLe16(out, block);
  PutLe16(out, bits);
  return out;
}

// "RIFF", the form's length, "WAVE", then the chunks as given.
inline Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes out{'R', 'I', 'F', 'F'};
  std::size_t length = 4;
  for (const Bytes& chunk : chunks) length += chunk.size();
  PutLe32(out, static_cast<std::uint32_t>(length));
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  for (const Bytes& chunk : chunks) out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

// 16-bit samples as little-endian bytes.
inline Bytes Samples16(const std::vector<std::int16_t>& samples) {
  Bytes out;
  for (std::int16_t sample : samples) PutLe16(out, static_cast<std::uint16_t>(sample));
  return out;
}

// The plain file: "fmt " then "data".
inline Bytes Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
  return Riff({Chunk("fmt ", FormatBody(1, channels, rate, bits)), Chunk("data", data)});
}

}  // namespace sound_test
