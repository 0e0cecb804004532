// A scripted sound decoder: it opens images that start with "TDEC" followed by a script
// saying what it announces and what it delivers, so the loader's side of the contract can be
// checked on any numbers.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace sound_test {

struct TestScript {
  std::int32_t channels;
  std::int32_t rate;
  std::int32_t length;     // samples per channel it announces
  std::int32_t delivered;  // bytes its read writes and claims; -1 for as many as asked
  std::uint8_t fill;       // the byte it writes
};

// What the decoder has seen since the last ResetTestDecoder.
struct TestDecoderLog {
  int opens = 0;
  int closes = 0;
  std::int32_t lastReadLength = -1;
};

// Registers the decoder; once per process.
void RegisterTestDecoder();
TestDecoderLog& TestDecoderSeen();

// The file image that makes the decoder announce and deliver what the script says.
inline std::vector<std::uint8_t> TestImage(const TestScript& script) {
  std::vector<std::uint8_t> image(4 + sizeof(TestScript));
  std::memcpy(image.data(), "TDEC", 4);
  std::memcpy(image.data() + 4, &script, sizeof script);
  return image;
}

}  // namespace sound_test
