// The decoder registry and the loader's side of the decoder contract: what a decoder announces
// sizes the read, what it delivers sizes the buffer, and every state it opens is closed.
#include "SoundFixture.h"
#include "TestDecoder.h"
#include "runtime/sound/SoundDecoders.h"

namespace sound_test {
namespace {

class DecoderRegistryTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    TestDecoderSeen() = {};
  }
  void TearDown() override {
    EXPECT_EQ(TestDecoderSeen().opens, TestDecoderSeen().closes);
    SoundTest::TearDown();
  }
};

struct ScriptCase {
  const char* name;
  TestScript script;
  std::int32_t readLength;  // what the loader asks for; -1 when it must not read
  std::size_t bufferBytes;  // 0: the load fails
};

TEST_F(DecoderRegistryTest, AnnouncedLengthSizesTheReadAndDeliveredBytesTheBuffer) {
  const ScriptCase cases[] = {
      {"delivers what it announced", {1, 22050, 1000, -1, 0x10}, 2000, 2000},
      {"delivers less than announced", {1, 22050, 1000, 600, 0x10}, 2000, 600},
      {"claims more than was asked", {1, 22050, 100, 1000000, 0x10}, 200, 200},
      {"delivers half a frame at the end", {2, 22050, 1000, 403, 0x10}, 4000, 400},
      {"delivers nothing", {2, 22050, 1000, 0, 0x10}, 4000, 0},
      {"claims a negative count", {2, 22050, 1000, -5, 0x10}, 4000, 0},
      {"announces no samples", {2, 22050, 0, -1, 0x10}, -1, 0},
      {"announces a negative length", {2, 22050, -1000, -1, 0x10}, -1, 0},
      {"has no channels", {0, 22050, 1000, -1, 0x10}, -1, 0},
      {"has negative channels", {-2, 22050, 1000, -1, 0x10}, -1, 0},
      {"three channels: whole frames, then refused", {3, 22050, 1000, -1, 0x10}, 6000, 0},
      {"rate 0 is refused", {1, 0, 1000, -1, 0x10}, 2000, 0},
  };
  for (const ScriptCase& test : cases) {
    SCOPED_TRACE(test.name);
    TestDecoderSeen().lastReadLength = -1;
    const std::intptr_t result = Load(0, TestImage(test.script));
    EXPECT_EQ(TestDecoderSeen().lastReadLength, test.readLength);
    if (test.bufferBytes == 0) {
      EXPECT_EQ(result, 0);
      continue;
    }
    ASSERT_NE(result, 0);
    EXPECT_EQ(SoundBytes(0), Bytes(test.bufferBytes, test.script.fill));
    const WAVEFORMATEX format = SoundFormat(0);
    EXPECT_EQ(format.nChannels, test.script.channels);
    EXPECT_EQ(format.nSamplesPerSec, static_cast<DWORD>(test.script.rate));
    EXPECT_EQ(format.wBitsPerSample, 16);
  }
}

TEST_F(DecoderRegistryTest, LongSoundsKeepTheirFirst64MillionBytes) {
  // 20,000,000 stereo frames would be 80,000,000 bytes, about 7.5 minutes at 44.1 kHz.
  ASSERT_NE(Load(0, TestImage({2, 44100, 20'000'000, -1, 0x33})), 0);
  EXPECT_EQ(TestDecoderSeen().lastReadLength, 64'000'000);
  EXPECT_EQ(SoundBytes(0).size(), 64'000'000u);
  FreeSoundObject(0);

  // Six-byte frames do not divide 64,000,000: the read stops at the last whole frame.
  EXPECT_EQ(Load(0, TestImage({3, 44100, 20'000'000, -1, 0x33})), 0);
  EXPECT_EQ(TestDecoderSeen().lastReadLength, 63'999'996);
}

TEST_F(DecoderRegistryTest, FindFillsTheHeaderOfTheOpenedState) {
  const Bytes image = TestImage({1, 8000, 10, -1, 0});
  DecoderState* state = FindSoundDecoder(image.data(), image.size(), 0);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->decoder, nullptr);
  EXPECT_EQ(state->stream, nullptr);
  EXPECT_EQ(state->decoder->rate(state), 8000);
  state->decoder->close(state);

  const Bytes other = {'n', 'o', 'n', 'e'};
  EXPECT_EQ(FindSoundDecoder(other.data(), other.size(), 0), nullptr);
  EXPECT_EQ(FindSoundDecoder(nullptr, 0, 0), nullptr);
}

// Counts the opens it is asked for and opens nothing.
int refusals = 0;
DecoderState* RefuseOpen(std::FILE*, const std::uint8_t*, std::size_t, std::int32_t) {
  ++refusals;
  return nullptr;
}
std::int32_t NoRead(DecoderState*, void*, std::int32_t, std::int32_t, std::int32_t) { return 0; }
void NoRewind(DecoderState*) {}
std::int32_t NoValue(DecoderState*) { return 0; }
void NoClose(DecoderState*) {}
const SoundDecoder kRefusingDecoder = {RefuseOpen, NoRead, NoRewind, NoValue, NoValue, NoValue, NoClose};

TEST_F(DecoderRegistryTest, RegistryHoldsAtMost100DecodersAndIgnoresIncompleteOnes) {
  SoundDecoder incomplete = kRefusingDecoder;
  incomplete.rewind = nullptr;
  RegisterSoundDecoder(&incomplete);
  RegisterSoundDecoder(nullptr);
  for (int i = 0; i < 150; ++i) RegisterSoundDecoder(&kRefusingDecoder);
  const Bytes image = {'n', 'o', 'n', 'e'};
  refusals = 0;
  EXPECT_EQ(FindSoundDecoder(image.data(), image.size(), 0), nullptr);
  // The Ogg decoder and the scripted one came first.
  EXPECT_EQ(refusals, kMaxSoundDecoders - 2);
}

}  // namespace
}  // namespace sound_test
