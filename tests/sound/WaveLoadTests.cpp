// WAV files: the file's own format, samples played exactly as stored, and the chunk layouts
// writers produce around the format and the data.
#include "SoundFixture.h"
#include "TempFiles.h"

namespace sound_test {
namespace {

using WaveLoadTest = SoundTest;

TEST_F(WaveLoadTest, Mono16FromAFilePlaysItsSamplesOnceOnBothSides) {
  TempFiles files;
  const std::vector<std::int16_t> samples = {1000, -2000, 32767, -32768, 0, 7, -7, 12345};
  // Write returns the Windows-style path, so the loader is exercised on the spelling the program
  // uses.
  const std::intptr_t result = LoadSoundFile(3, files.Write("mono.wav", Mono16(samples)).c_str());
  ASSERT_NE(result, 0);
  ASSERT_NE(Record(3), nullptr);
  // A successful load answers the pointer of the record's buffer.
  EXPECT_EQ(result, reinterpret_cast<std::intptr_t>(Record(3)->buffer));

  ASSERT_EQ(PlaySoundObject(3, 0), 1);
  const Stereo out = Pull(12);
  std::vector<int> expected(samples.begin(), samples.end());
  // The 8 samples, then 4 silent frames of the 12 pulled; a mono sound feeds both sides equally.
  expected.insert(expected.end(), 4, 0);
  EXPECT_EQ(out.left, expected);
  EXPECT_EQ(out.right, expected);
  // A zero status shows the sound stopped by itself at its end.
  EXPECT_EQ(Status(Record(3)->buffer), 0u);
}

TEST_F(WaveLoadTest, Stereo16KeepsItsChannelsApart) {
  std::vector<std::int16_t> interleaved;
  for (int i = 0; i < 40; ++i) {
    // Left runs -6000, -5700, …; right runs 0, -37, -74, …, so a swap or a mix of the sides would
    // show.
    interleaved.push_back(static_cast<std::int16_t>(i * 300 - 6000));
    interleaved.push_back(static_cast<std::int16_t>(-i * 37));
  }
  ASSERT_NE(Load(0, Wave(2, kOutputRate, 16, Samples16(interleaved))), 0);
  const WAVEFORMATEX format = SoundFormat(0);
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.wBitsPerSample, 16);

  ASSERT_EQ(PlaySoundObject(0, 0), 1);
  const Stereo out = Pull(40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(out.left[i], i * 300 - 6000) << i;
    EXPECT_EQ(out.right[i], -i * 37) << i;
  }
}

TEST_F(WaveLoadTest, EightBitSamplesAreUnsignedAroundMiddle) {
  const Bytes bytes = {0, 1, 64, 127, 128, 129, 192, 255};
  ASSERT_NE(Load(0, Wave(1, kOutputRate, 8, bytes)), 0);
  ASSERT_EQ(PlaySoundObject(0, 0), 1);
  const Stereo out = Pull(static_cast<int>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // 8-bit samples are unsigned with 128 as zero and are scaled by 256: 0 becomes -32768, 128
    // becomes 0, and 255 becomes 32512.
    EXPECT_EQ(out.left[i], (bytes[i] - 128) * 256) << i;
    EXPECT_EQ(out.right[i], out.left[i]) << i;
  }
}

TEST_F(WaveLoadTest, TheFilesOwnRateSetsThePace) {
  // 11025 Hz: every frame lasts four output frames.
  ASSERT_NE(Load(0, Wave(1, 11025, 8, Bytes(25, 200))), 0);
  DWORD frequency = 0;
  ASSERT_EQ(Record(0)->buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(frequency, 11025u);
  EXPECT_EQ(Record(0)->frequency, 11025u);
  EXPECT_EQ(SoundFormat(0).nSamplesPerSec, 11025u);

  ASSERT_EQ(PlaySoundObject(0, 0), 1);
  const Stereo out = Pull(110);
  // 25 frames at a quarter of the output rate fill 100 output frames at (200 - 128) * 256 = 18432;
  // the other 10 pulled frames are silent.
  std::vector<int> expected = Repeat((200 - 128) * 256, 100);
  expected.insert(expected.end(), 10, 0);
  EXPECT_EQ(out.left, expected);
}

// The name is fed to SCOPED_TRACE, so a failure points to the layout it happened on.
struct Layout {
  const char* name;
  Bytes image;
};

// Every layout holds the same 16-bit mono samples.
std::vector<std::int16_t> LayoutSamples() { return {11, -22, 333, -4444, 5555, -6666}; }

std::vector<Layout> Layouts() {
  const Bytes format = FormatBody(1, 1, kOutputRate, 16);
  const Bytes data = Samples16(LayoutSamples());
  // The 16-byte PCM body plus a zero cbSize makes an 18-byte format chunk.
  Bytes withCbSize = format;
  PutLe16(withCbSize, 0);
  Bytes longFormat = format;
  // 24 bytes of 0xEE follow the PCM fields, which the loader must step over.
  longFormat.resize(40, 0xEE);
  return {
      {"plain", Riff({Chunk("fmt ", format), Chunk("data", data)})},
      {"junk before the format", Riff({Chunk("JUNK", Bytes(28, 0)), Chunk("fmt ", format), Chunk("data", data)})},
      {"padded odd chunk before the format",
       Riff({Chunk("bext", Bytes(9, 'b'), true), Chunk("fmt ", format), Chunk("data", data)})},
      {"padded odd LIST chunk before the data",
       Riff({Chunk("fmt ", format), Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}, true), Chunk("data", data)})},
      {"unpadded odd LIST chunk before the data",
       Riff({Chunk("fmt ", format), Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}), Chunk("data", data)})},
      {"even LIST and fact chunks", Riff({Chunk("fmt ", format), Chunk("fact", Bytes{6, 0, 0, 0}),
                                          Chunk("LIST", Bytes(12, 'i')), Chunk("data", data)})},
      {"format with cbSize", Riff({Chunk("fmt ", withCbSize), Chunk("data", data)})},
      {"format with extra bytes", Riff({Chunk("fmt ", longFormat), Chunk("data", data)})},
      {"a chunk after the data", Riff({Chunk("fmt ", format), Chunk("data", data), Chunk("LIST", Bytes(8, 'z'))})},
      {"data before the format is skipped",
       Riff({Chunk("data", Bytes(4, 0x7F)), Chunk("fmt ", format), Chunk("data", data)})},
  };
}

TEST_F(WaveLoadTest, ChunkLayoutsAroundFormatAndDataAllLoad) {
  const std::vector<std::int16_t> samples = LayoutSamples();
  const Bytes expected = Samples16(samples);
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    // Each layout is loaded over number 1, replacing the sound the previous layout left there.
    ASSERT_NE(Load(1, layout.image), 0);
    // The buffer must hold exactly the samples and nothing from JUNK, LIST, pads or the early data
    // chunk.
    EXPECT_EQ(SoundBytes(1), expected);
    ASSERT_EQ(PlaySoundObject(1, 0), 1);
    // Exactly the six samples are pulled, so each layout plays through to its end before the next
    // replaces it.
    const Stereo out = Pull(6);
    EXPECT_EQ(out.left, std::vector<int>(samples.begin(), samples.end()));
  }
}

TEST_F(WaveLoadTest, MissingFilesAndFoldersDoNotLoad) {
  TempFiles files;
  files.Write("present.wav", Constant16(5, 8));
  // An absent file, the folder itself, an empty path and a null path all fail and leave number 0
  // empty.
  EXPECT_EQ(LoadSoundFile(0, files.Windows("absent.wav").c_str()), 0);
  EXPECT_EQ(LoadSoundFile(0, files.Windows("").c_str()), 0);
  EXPECT_EQ(LoadSoundFile(0, ""), 0);
  EXPECT_EQ(LoadSoundFile(0, nullptr), 0);
  EXPECT_EQ(Record(0), nullptr);
  // The file that does exist loads from the same folder, so the failures above come from the paths
  // and not from the folder.
  EXPECT_NE(LoadSoundFile(0, files.Windows("present.wav").c_str()), 0);
}

}  // namespace
}  // namespace sound_test
