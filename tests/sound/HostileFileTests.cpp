// Hostile and damaged files: every load is bounded by the real size of the image, fails with 0
// or keeps what can be played, and leaves no memory behind.
#include <string>

#include "OggImages.h"
#include "SoundFixture.h"
#include "TempFiles.h"
#include "platform/kernel/Heap.h"
#include "runtime/core/Heaps.h"

namespace sound_test {
namespace {

using HostileFileTest = SoundTest;

// One hostile input and its expected outcome: a nonzero bufferBytes is the exact size the loaded
// sound must hold, while 0 means the load must return 0 and leave the main heap's live-block count
// unchanged.
struct HostileCase {
  const char* name;
  Bytes image;
  std::size_t bufferBytes;  // 0: the load fails
};

// Copies only the characters; std::string iterators stop before the terminating null, so no
// trailing zero byte enters the image.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Takes the first image by value so it can append to that copy and return it, leaving the caller's
// bytes untouched.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Both wave tests share this list; the by-path test keeps only the cases whose bufferBytes is 0.
std::vector<HostileCase> HostileWaves() {
  const Bytes format = FormatBody(1, 2, kOutputRate, 16);
  const Bytes data(64, 0x21);
  const Bytes plain = Riff({Chunk("fmt ", format), Chunk("data", data)});
  Bytes truncatedFormat = Riff({Chunk("fmt ", format)});
  // Keeps 30 bytes: the 12-byte RIFF/WAVE header, the 8-byte chunk header and the first 10 bytes
  // of the format body.
  truncatedFormat.resize(12 + 8 + 10);
  // Some worked sizes: "RIFF header only" keeps 12 bytes and "half a chunk header" keeps 16, which
  // is the chunk id without its length. Frames are 4 bytes (2 channels of 16 bits), so 63 data
  // bytes keep 15 frames, or 60 bytes. The data chunk that claims 0xFFFFFFFF bytes keeps the 64
  // that are really there.
  return {
      {"empty", {}, 0},
      {"RIFF only", Text("RIFF"), 0},
      {"RIFF header only", Bytes(plain.begin(), plain.begin() + 12), 0},
      {"half a chunk header", Bytes(plain.begin(), plain.begin() + 16), 0},
      {"format chunk too short", Riff({Chunk("fmt ", Bytes(format.begin(), format.begin() + 8)), Chunk("data", data)}),
       0},
      {"two-byte format chunk", Riff({Chunk("fmt ", Bytes(format.begin(), format.begin() + 2)), Chunk("data", data)}),
       0},
      {"format chunk cut by the end of the file", truncatedFormat, 0},
      {"format chunk longer than the file", Riff({Chunk("fmt ", format, false, 0x7FFFFFF0)}), 0},
      {"no data chunk", Riff({Chunk("fmt ", format), Chunk("LIST", Bytes(10, 1))}), 0},
      {"data chunk only", Riff({Chunk("data", data)}), 0},
      {"chunk of length 0xFFFFFFFF before the data",
       Riff({Chunk("fmt ", format), Chunk("JUNK", Bytes(4, 0), false, 0xFFFFFFFF), Chunk("data", data)}), 0},
      {"chunk running past the end before the data",
       Riff({Chunk("fmt ", format), Chunk("JUNK", Bytes(4, 0), false, 1000), Chunk("data", data)}), 0},
      {"empty data chunk", Riff({Chunk("fmt ", format), Chunk("data", {})}), 0},
      {"data shorter than one frame", Riff({Chunk("fmt ", format), Chunk("data", Bytes(3, 1))}), 0},
      {"data chunk longer than the file keeps what is there",
       Riff({Chunk("fmt ", format), Chunk("data", data, false, 0xFFFFFFFF)}), 64},
      {"odd data length keeps whole frames", Riff({Chunk("fmt ", format), Chunk("data", Bytes(63, 1))}), 60},
      {"float samples", Riff({Chunk("fmt ", FormatBody(3, 2, kOutputRate, 32)), Chunk("data", data)}), 0},
      {"24-bit samples", Riff({Chunk("fmt ", FormatBody(1, 2, kOutputRate, 24)), Chunk("data", Bytes(60, 1))}), 0},
      {"no channels", Riff({Chunk("fmt ", FormatBody(1, 0, kOutputRate, 16)), Chunk("data", data)}), 0},
      {"six channels", Riff({Chunk("fmt ", FormatBody(1, 6, kOutputRate, 16)), Chunk("data", Bytes(60, 1))}), 0},
      {"rate 0", Riff({Chunk("fmt ", FormatBody(1, 2, 0, 16)), Chunk("data", data)}), 0},
      {"a text file", Text("These are not the sounds you are looking for.\r\n"), 0},
      {"RIFF and garbage", Concat(Text("RIFF"), Bytes(100, 0xFF)), 0},
  };
}

TEST_F(HostileFileTest, HostileWavesFailOrKeepWhatTheyHold) {
  for (const HostileCase& test : HostileWaves()) {
    SCOPED_TRACE(test.name);
    // Counts the heap before each load so a failed load can be checked for blocks it left behind.
    const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
    const std::intptr_t result = Load(AnyNumber, test.image);
    if (test.bufferBytes == 0) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
      continue;
    }
    // Stops the test here, because the size check and the free below need a sound that exists.
    ASSERT_NE(result, 0);
    EXPECT_EQ(SoundBytes(result).size(), test.bufferBytes);
    // Freed before the next case so its heap count starts from the same baseline.
    FreeSoundObject(result);
  }
}

TEST_F(HostileFileTest, HostileFilesReadByPathFailToo) {
  TempFiles files;
  for (const HostileCase& test : HostileWaves()) {
    if (test.bufferBytes != 0) continue;
    SCOPED_TRACE(test.name);
    EXPECT_EQ(LoadSoundFile(0, files.Write("hostile.wav", test.image).c_str()), 0);
  }
  // None of the refused path loads may leave a record in slot 0.
  EXPECT_EQ(Record(0), nullptr);
}

// A 16-bit stereo file with a LIST chunk, cut after every byte: the cut inside the samples
// keeps their whole frames; a cut before them fails.
TEST_F(HostileFileTest, TruncatedWaveKeepsTheWholeFramesItHolds) {
  std::vector<std::int16_t> samples;
  // The 64 values run from -16000 to 16193 in steps of 511, so they fit in int16 and differ from
  // one another, which makes any shifted or misplaced byte show.
  for (int i = 0; i < 64; ++i) samples.push_back(static_cast<std::int16_t>(i * 511 - 16000));
  const Bytes data = Samples16(samples);
  const Bytes image = Riff(
      {Chunk("fmt ", FormatBody(1, 2, kOutputRate, 16)), Chunk("LIST", Bytes(13, 'L'), true), Chunk("data", data)});
  // The data chunk is last, so its samples start exactly this many bytes before the end of the
  // image.
  const std::size_t dataStart = image.size() - data.size();
  for (std::size_t cut = 0; cut <= image.size(); ++cut) {
    SCOPED_TRACE(cut);
    const Bytes prefix(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
    // Whole 4-byte stereo frames past the start of the samples: a cut 7 bytes into them holds 4
    // bytes, and a cut at or before dataStart holds 0, so the load must fail.
    const std::size_t held = cut > dataStart ? (cut - dataStart) / 4 * 4 : 0;
    const std::intptr_t result = Load(0, prefix);
    if (held == 0) {
      EXPECT_EQ(result, 0);
      continue;
    }
    ASSERT_NE(result, 0);
    EXPECT_EQ(SoundBytes(0), Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(held)));
  }
}

// The Ogg image is encoded once per suite into the static image_. Each test's SetUp decodes it in
// full into full_, which serves as the reference for the cut and damaged copies.
class HostileOggTest : public SoundTest {
 protected:
  // One second of mono audio at 22050 Hz.
  static constexpr int kFrames = 22050;

  static void SetUpTestSuite() {
    // A page per packet, so that most cuts keep some audio pages whole.
    const Signal tone = Sine(330.0, 0.4, 22050);
    const Signal overtone = Sine(2710.0, 0.2, 22050);
    image_ = EncodeOgg(
        1, 22050, kFrames, [&](int, int frame) { return tone(0, frame) + overtone(0, frame); }, true);
  }

  // The full decode, for comparison.
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_FALSE(image_.empty());
    ASSERT_NE(Load(0, image_), 0);
    full_ = SoundBytes(0);
    // One channel of 16-bit samples: 22050 frames give 44100 bytes.
    ASSERT_EQ(full_.size(), kFrames * 2u);
    // Freed so every test starts with slot 0 empty.
    FreeSoundObject(0);
  }

  // A load that either fails or holds whole frames of what the full file decodes to; the
  // bytes it holds.
  std::size_t ExpectFailsOrPlaysWhatItCan(const Bytes& image, bool prefixOfFull) {
    const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
    const std::intptr_t result = Load(AnyNumber, image);
    if (result == 0) {
      EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
      return 0;
    }
    const Bytes loaded = SoundBytes(result);
    // Mono 16-bit frames are 2 bytes, so an odd size would mean a half frame.
    EXPECT_EQ(loaded.size() % 2, 0u);
    EXPECT_LE(loaded.size(), full_.size());
    // Only a truncated image must decode to a prefix of the full signal; a damaged one may decode
    // to different samples and is held only to the size rules.
    if (prefixOfFull) {
      EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), full_.begin()));
    }
    FreeSoundObject(result);
    return loaded.size();
  }

  static Bytes image_;
  Bytes full_;
};

Bytes HostileOggTest::image_;

TEST_F(HostileOggTest, TruncatedOggFailsOrPlaysTheSamplesBeforeTheCut) {
  std::size_t lastHeld = 0;
  int loads = 0;
  // Steps 7 bytes through the first 200 bytes and 53 bytes after them, for example 0, 7, …, 196,
  // 203, 256. The whole image is never loaded here, because cut stays below its size.
  for (std::size_t cut = 0; cut < image_.size(); cut += cut < 200 ? 7 : 53) {
    SCOPED_TRACE(cut);
    const std::size_t held =
        ExpectFailsOrPlaysWhatItCan(Bytes(image_.begin(), image_.begin() + static_cast<std::ptrdiff_t>(cut)), true);
    // A longer piece of the file never plays less.
    EXPECT_GE(held, lastHeld);
    lastHeld = held;
    loads += held > 0 ? 1 : 0;
  }
  EXPECT_GT(loads, 10);
  // The last cut lies within 53 bytes of the end, so it must keep more than 39690 of the 44100
  // bytes.
  EXPECT_GT(lastHeld, full_.size() * 9 / 10);
}

TEST_F(HostileOggTest, DamagedOggFailsOrPlaysWhatItCan) {
  int loads = 0;
  // Each case damages a fresh copy at every 41st byte; XOR with 0x5A flips four bits of that byte.
  for (std::size_t at = 0; at < image_.size(); at += 41) {
    SCOPED_TRACE(at);
    Bytes damaged = image_;
    damaged[at] ^= 0x5A;
    loads += ExpectFailsOrPlaysWhatItCan(damaged, false) > 0 ? 1 : 0;
  }
  // Damage to an audio page costs that page only.
  EXPECT_GT(loads, 10);
  // A run of garbage over the middle of the stream.
  Bytes smeared = image_;
  // Overwrites the second sixth of the image, from one third to one half, with the low byte of i *
  // 131.
  for (std::size_t i = smeared.size() / 3; i < smeared.size() / 2; ++i) smeared[i] = static_cast<std::uint8_t>(i * 131);
  // Its size is not counted: the helper's heap and size checks are the whole requirement here.
  ExpectFailsOrPlaysWhatItCan(smeared, false);
}

TEST_F(HostileOggTest, StreamsWithoutPagesDoNotLoad) {
  const std::vector<Bytes> images = {
      {},
      Text("OggS"),
      Concat(Text("OggS"), Bytes(200, 0)),
      Bytes(4096, 0),
      Text("just some text, not a sound at all\n"),
      Bytes(image_.begin(), image_.begin() + 58),  // the first page only: no setup headers
  };
  for (const Bytes& image : images) {
    SCOPED_TRACE(image.size());
    EXPECT_EQ(Load(0, image), 0);
  }
  // No refused image may leave a record in slot 0.
  EXPECT_EQ(Record(0), nullptr);
}

}  // namespace
}  // namespace sound_test
