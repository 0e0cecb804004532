// The Ogg Vorbis decoder: lengths and formats of decoded sounds, the signal it gives back, its
// read loop at the end of a stream, and the memory callbacks vorbisfile reads through.
#include <cmath>

#include "OggImages.h"
#include "SoundFixture.h"
#include "TempFiles.h"
#include "platform/kernel/File.h"
#include "platform/kernel/Heap.h"
#include "runtime/core/Heaps.h"
#include "runtime/sound/OggState.h"

namespace sound_test {
namespace {

using OggDecoderTest = SoundTest;

// Signed 16-bit little-endian samples of one channel out of interleaved bytes, on a -1…1 scale.
std::vector<double> Channel(const Bytes& bytes, int channels, int channel) {
  std::vector<double> samples;
  // A frame is 2 bytes per channel. The walk starts at the channel's own offset and steps one
  // frame at a time, so stereo channel 1 reads bytes 2, 6, 10 and so on. The condition at + 1 <
  // size skips a trailing half sample.
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
  for (std::size_t at = static_cast<std::size_t>(channel) * 2; at + 1 < bytes.size(); at += frameBytes)
    samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8) / 32768.0);
  return samples;
}

// Samples the signal at frames 0 to frames - 1 of the given channel, matching what Channel
// extracts.
std::vector<double> Expected(const Signal& signal, int channel, int frames) {
  std::vector<double> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(signal(channel, i));
  return samples;
}

double Rms(const std::vector<double>& samples) {
  double sum = 0;
  for (double s : samples) sum += s * s;
  // An empty list gives 0 instead of dividing by zero.
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// An OggState opened on a block, closed with the object.
class OpenOgg {
 public:
  // The image is copied into block_ before the open, so the state reads memory the object owns.
  // The destructor body closes the state before block_ is destroyed.
  explicit OpenOgg(const Bytes& image) : block_(image) { state_ = OggOpen(nullptr, block_.data(), block_.size(), 0); }
  ~OpenOgg() {
    // state_ stays null when the open failed, so it is only closed when it was opened.
    if (state_) OggClose(state_);
  }
  OpenOgg(const OpenOgg&) = delete;
  OpenOgg& operator=(const OpenOgg&) = delete;

  DecoderState* state() const { return state_; }
  Bytes Read(std::int32_t length, std::int32_t flags) {
    // The buffer is filled with 0xCD and then cut to the byte count OggRead returns, so only
    // delivered bytes remain.
    Bytes out(static_cast<std::size_t>(length), 0xCD);
    out.resize(static_cast<std::size_t>(OggRead(state_, out.data(), length, 0, flags)));
    return out;
  }

 private:
  Bytes block_;
  DecoderState* state_ = nullptr;
};

TEST_F(OggDecoderTest, MonoFileBecomesA16BitBufferOfItsLength) {
  const Signal sine = Sine(440.0, 0.5, 22050);
  ASSERT_NE(Load(0, EncodeOgg(1, 22050, 10000, sine)), 0);
  const WAVEFORMATEX format = SoundFormat(0);
  EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(format.nChannels, 1);
  EXPECT_EQ(format.nSamplesPerSec, 22050u);
  EXPECT_EQ(format.wBitsPerSample, 16);
  EXPECT_EQ(format.nBlockAlign, 2);
  // 22050 frames of 2 bytes give 44100 bytes per second.
  EXPECT_EQ(format.nAvgBytesPerSec, 44100u);

  const Bytes bytes = SoundBytes(0);
  ASSERT_EQ(bytes.size(), 20000u);
  const std::vector<double> decoded = Channel(bytes, 1, 0);
  const std::vector<double> expected = Expected(sine, 0, 10000);
  // Vorbis is lossy, so the decode is compared by correlation and level rather than byte for byte.
  EXPECT_GT(Correlation(decoded, expected), 0.99);
  EXPECT_NEAR(Rms(decoded), Rms(expected), 0.05);
}

TEST_F(OggDecoderTest, StereoFileIsInterleavedLeftThenRightAndPlaysAsDecoded) {
  const Signal left = Sine(440.0, 0.5, kOutputRate);
  const Signal right = Sine(1250.0, 0.25, kOutputRate);
  const Signal both = [&](int channel, int frame) { return channel == 0 ? left(0, frame) : right(0, frame); };
  ASSERT_NE(Load(0, EncodeOgg(2, kOutputRate, 20000, both)), 0);
  const Bytes bytes = SoundBytes(0);
  // 20000 frames × 2 channels × 2 bytes = 80000 bytes.
  ASSERT_EQ(bytes.size(), 80000u);
  const std::vector<double> decodedLeft = Channel(bytes, 2, 0);
  const std::vector<double> decodedRight = Channel(bytes, 2, 1);
  EXPECT_GT(Correlation(decodedLeft, Expected(left, 0, 20000)), 0.99);
  EXPECT_GT(Correlation(decodedRight, Expected(right, 0, 20000)), 0.99);
  // Low correlation with the other channel's tone shows the channels are neither swapped nor
  // mixed.
  EXPECT_LT(std::abs(Correlation(decodedLeft, Expected(right, 0, 20000))), 0.1);

  // At the output's own rate the mix hands the decoded samples on unchanged.
  ASSERT_EQ(PlaySoundObject(0, 0), 1);
  const Stereo out = Pull(500);
  for (std::size_t i = 0; i < 500; ++i) {
    // Scaling by 32768 restores the exact int16 that Channel divided, so the mix output must match
    // it to the sample.
    ASSERT_EQ(out.left[i], std::lround(decodedLeft[i] * 32768.0)) << i;
    ASSERT_EQ(out.right[i], std::lround(decodedRight[i] * 32768.0)) << i;
  }
}

TEST_F(OggDecoderTest, ReadStopsAtTheEndUnlessItLoops) {
  OpenOgg ogg(EncodeOgg(1, 22050, 3000, Sine(500.0, 0.4, 22050)));
  ASSERT_NE(ogg.state(), nullptr);
  EXPECT_EQ(OggChannels(ogg.state()), 1);
  EXPECT_EQ(OggRate(ogg.state()), 22050);
  EXPECT_EQ(OggLength(ogg.state()), 3000);

  const Bytes once = ogg.Read(100000, 0);
  // 3000 mono frames make 6000 bytes; the 100000-byte request ends at the end of the stream.
  EXPECT_EQ(once.size(), 6000u);
  EXPECT_EQ(ogg.Read(100000, 0).size(), 0u);  // at the end already

  // Looping fills the whole length, starting again from the beginning each time.
  OggRewind(ogg.state());
  // 30002 bytes are five full passes of 6000 plus one sample. Passes 1 to 4 are compared with the
  // first decode.
  const Bytes looped = ogg.Read(15001 * 2, kDecodeLooping);
  ASSERT_EQ(looped.size(), 30002u);
  for (std::size_t pass = 1; pass < 5; ++pass) {
    const Bytes again(looped.begin() + static_cast<std::ptrdiff_t>(pass * 6000),
                      looped.begin() + static_cast<std::ptrdiff_t>(pass * 6000 + 6000));
    EXPECT_GT(Correlation(Channel(again, 1, 0), Channel(once, 1, 0)), 0.99) << pass;
  }
}

TEST_F(OggDecoderTest, ReadOfAnEmptyStreamEndsEvenWhenLooping) {
  const Bytes empty = EncodeOgg(1, 22050, 0, Sine(1.0, 0.0, 22050));
  ASSERT_FALSE(empty.empty());
  OpenOgg ogg(empty);
  ASSERT_NE(ogg.state(), nullptr);
  EXPECT_EQ(OggLength(ogg.state()), 0);
  // Looping over a stream of zero frames must return 0 rather than restart forever.
  EXPECT_EQ(ogg.Read(8192, kDecodeLooping).size(), 0u);
  EXPECT_EQ(ogg.Read(8192, 0).size(), 0u);
  EXPECT_EQ(Load(0, empty), 0);
}

TEST_F(OggDecoderTest, ReadEndsWhenVorbisfileKeepsFailing) {
  // A state vorbisfile never opened: every ov_read fails at once.
  OggState unopened{};
  // Two channels give a nonzero 4-byte frame size. The state's header member is what OggRead
  // receives as its DecoderState.
  unopened.channels = 2;
  Bytes buffer(16384);
  EXPECT_EQ(OggRead(&unopened.header, buffer.data(), 16384, 0, 0), 0);
  EXPECT_EQ(OggRead(&unopened.header, buffer.data(), 16384, 0, kDecodeLooping), 0);
}

TEST_F(OggDecoderTest, ReadKeepsToWholeFramesOfTheLengthAskedFor) {
  OpenOgg ogg(EncodeOgg(2, 22050, 3000, Sine(500.0, 0.4, 22050)));
  ASSERT_NE(ogg.state(), nullptr);
  // Stereo frames are 4 bytes, so 4097 is trimmed to 4096, and 3 bytes hold no whole frame.
  EXPECT_EQ(ogg.Read(4097, 0).size(), 4096u);
  EXPECT_EQ(ogg.Read(3, 0).size(), 0u);
}

TEST_F(OggDecoderTest, NonOggDataIsRefusedWithoutKeepingMemory) {
  const std::string text = "plain text is not a sound\n";
  const Bytes image(text.begin(), text.end());
  const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
  EXPECT_EQ(OggOpen(nullptr, image.data(), image.size(), 0), nullptr);
  EXPECT_EQ(OggOpen(nullptr, nullptr, 0, 0), nullptr);
  // Both refused opens must leave the main heap's live-block count as it was.
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
}

TEST_F(OggDecoderTest, StreamSourceDecodesAsTheMemorySourceDoes) {
  TempFiles files;
  const Bytes image = EncodeOgg(1, 22050, 4000, Sine(700.0, 0.3, 22050));
  const std::string path = files.Write("stream.ogg", image);
  OpenOgg fromMemory(image);
  const Bytes expected = fromMemory.Read(8000, 0);

  std::FILE* stream = crt::fopen(path.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  DecoderState* state = OggOpen(stream, nullptr, 0, 0);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(OggLength(state), 4000);
  Bytes decoded(8000);
  // 4000 mono frames are exactly 8000 bytes.
  EXPECT_EQ(OggRead(state, decoded.data(), 8000, 0, 0), 8000);
  EXPECT_EQ(decoded, expected);
  OggClose(state);  // closes the stream

  // A stream that is not Ogg stays the caller's to close.
  const std::string textPath = files.Write("text.ogg", Bytes(300, 'x'));
  std::FILE* text = crt::fopen(textPath.c_str(), "rb");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(OggOpen(text, nullptr, 0, 0), nullptr);
  // A successful fclose shows the stream was still open after the refused OggOpen.
  EXPECT_EQ(std::fclose(text), 0);
}

struct SeekCase {
  const char* name;
  std::int32_t start;
  ogg_int64_t offset;
  int whence;
  std::int32_t position;  // after the seek
  std::size_t readable;   // what a read of 100 bytes then copies
};

// The block holds block[i] = i, so the first copied byte reveals the position read from. Readable
// bytes are 64 minus the position when that lies inside the block, and 0 otherwise. An offset of
// 2^32 + 5 lands at 5. 0x7FFFFFF0 + 0x20 wraps to a negative position, and an unknown whence
// leaves the position at 10.
TEST(OggMemoryTest, SeeksMoveThePositionAndReadsStayInsideTheBlock) {
  const SeekCase cases[] = {
      {"to the end", 10, 0, SEEK_END, 64, 0},
      {"before the end", 10, -4, SEEK_END, 60, 4},
      {"from the start", 10, 30, SEEK_SET, 30, 34},
      {"from the position", 10, 20, SEEK_CUR, 30, 34},
      {"back before the start", 10, -20, SEEK_CUR, -10, 0},
      {"past the end", 10, 1000, SEEK_SET, 1000, 0},
      {"only the low 32 bits count", 0, (ogg_int64_t{1} << 32) + 5, SEEK_SET, 5, 59},
      {"wrapping around", 0x7FFFFFF0, 0x20, SEEK_CUR, static_cast<std::int32_t>(0x80000010u), 0},
      {"unknown whence", 10, 5, 7, 10, 54},
  };
  Bytes block(64);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
  for (const SeekCase& test : cases) {
    SCOPED_TRACE(test.name);
    OggState state{};
    state.block = block.data();
    state.blockSize = static_cast<std::int32_t>(block.size());
    state.position = test.start;
    // Every case expects 0, including an unknown whence and positions outside the block.
    EXPECT_EQ(MemorySeek(&state, test.offset, test.whence), 0);
    EXPECT_EQ(state.position, test.position);
    EXPECT_EQ(MemoryTell(&state), test.position);
    Bytes out(100, 0xEE);
    const std::size_t copied = MemoryRead(out.data(), 1, 100, &state);
    EXPECT_EQ(copied, test.readable);
    if (copied > 0) {
      EXPECT_EQ(out[0], block[static_cast<std::size_t>(test.position)]);
    }
    // The byte just past the copied ones must still be 0xEE, so nothing is written beyond the
    // count returned.
    EXPECT_EQ(out[copied], 0xEE);
  }
}

TEST(OggMemoryTest, CloseGoesBackToTheStart) {
  Bytes block(8, 1);
  OggState state{};
  state.block = block.data();
  state.blockSize = 8;
  state.position = 6;
  // Close returns 0 and sets the position back to 0; the block stays readable afterwards.
  EXPECT_EQ(MemoryClose(&state), 0);
  EXPECT_EQ(MemoryTell(&state), 0);
  Bytes out(8);
  // An element size of 0 copies nothing, while size 1 with count 8 copies all 8 bytes.
  EXPECT_EQ(MemoryRead(out.data(), 0, 8, &state), 0u);
  EXPECT_EQ(MemoryRead(out.data(), 1, 8, &state), 8u);
}

}  // namespace
}  // namespace sound_test
