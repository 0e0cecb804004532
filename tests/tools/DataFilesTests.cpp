// The generator's files as a whole: all nine written where the game looks for them, each in
// its format and size, and the same bytes on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Decoders.h"
#include "tools/data/GameData.h"

namespace {

enum class Format { Png, Jpeg, Ogg };

// Each row describes one generated file: its path relative to the output folder and what its
// decoded form must show. Width and height are ignored for Ogg, and alpha is checked only when the
// flag is true.
struct Expected {
  const char* path;
  Format format;
  int width, height;  // pictures only
  bool alpha;         // PNGs that must carry an alpha channel
};

// There are nine rows, matching the count of regular files the first test expects WriteGameData to
// leave in the folder. Adding a generated file means adding a row here, or that count check fails.
const Expected kExpected[] = {
    {"Data/Cars/Player.png", Format::Png, 80, 148, true},     {"Data/Cars/Player_Stop.png", Format::Png, 80, 148, true},
    {"Data/Cars/1.png", Format::Png, 80, 148, true},          {"Data/Cars/2.png", Format::Png, 80, 148, true},
    {"Data/Sprites/Road.jpg", Format::Jpeg, 824, 768, false}, {"Data/GUI/Panel.jpg", Format::Jpeg, 200, 768, false},
    {"Data/GUI/PB.png", Format::Png, 160, 10, false},         {"Data/GUI/PBf.png", Format::Png, 160, 10, false},
    {"Data/Music/1.ogg", Format::Ogg, 0, 0, false},
};

// Reads the whole file as bytes. A missing file yields an empty result, which the size test
// catches with its emptiness assertion rather than failing here.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own temporary folder named after the test, cleared before and after, so files
// left by another test or an earlier run cannot add to the count.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("lanes-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removing before the test also clears a folder left by a run that ended before TearDown.
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(DataFolder, WritesNineFilesInTheirFormatsAndSizes) {
  WriteGameData(folder_);
  size_t count = 0;
  // Counts regular files at any depth, so the subfolders themselves are not counted.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) count += entry.is_regular_file();
  EXPECT_EQ(count, std::size(kExpected));
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.path);
    Bytes file = ReadFile(folder_ / expected.path);
    ASSERT_FALSE(file.empty());
    // The ASSERTs inside the switch stop the test at the first file with the wrong signature.
    // Decoding such a file would only give an empty picture or sound.
    switch (expected.format) {
      case Format::Png: {
        ASSERT_TRUE(IsPng(file));
        Picture picture = DecodePng(file);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        // The bar PNGs are listed without this requirement. A PNG without its own alpha still
        // decodes as RGBA with alpha 255.
        if (expected.alpha) {
          EXPECT_TRUE(picture.hasAlpha);
        }
        break;
      }
      case Format::Jpeg: {
        ASSERT_TRUE(IsJpeg(file));
        Picture picture = DecodeJpeg(file);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        break;
      }
      case Format::Ogg: {
        ASSERT_TRUE(IsOgg(file));
        Sound sound = DecodeOggVorbis(file);
        EXPECT_EQ(sound.channels, 2);
        EXPECT_EQ(sound.sampleRate, 44100);
        break;
      }
    }
  }
}

// Compares what was written to disk with a second, in-memory generation of each file, so output
// that differs between runs shows as a mismatch.
TEST_F(DataFolder, TwoRunsMakeIdenticalBytes) {
  WriteGameData(folder_);
  for (const DataFile& file : GameDataFiles()) {
    SCOPED_TRACE(file.path);
    EXPECT_TRUE(ReadFile(folder_ / file.path) == file.make());
  }
}

}  // namespace
