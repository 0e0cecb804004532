// The rendered game against its golden frames: headless-game runs as tests/golden/frames.txt
// says, and every kept frame must equal its golden PNG pixel for pixel. The renderer, the
// decoders and the font are our own deterministic code, so no tolerance is allowed.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;

struct GoldenRun {
  std::string arguments;
  std::vector<std::pair<int, std::string>> frames;  // pass, file name
};

GoldenRun ReadGoldenRun() {
  GoldenRun run;
  std::ifstream in(fs::path(GOLDEN_FOLDER) / "frames.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "args") {
      std::getline(words, run.arguments);
    } else if (kind == "frame") {
      int pass = 0;
      std::string name;
      words >> pass >> name;
      run.frames.emplace_back(pass, name);
    }
  }
  return run;
}

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgb;
};

// The PNG file as 8-bit RGB; an empty picture when it cannot be read.
Picture ReadPng(const fs::path& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb = std::move(rgb);
  return picture;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(GoldenFrameTest, TheScriptedRunDrawsTheGoldenFrames) {
  const GoldenRun run = ReadGoldenRun();
  ASSERT_FALSE(run.arguments.empty());
  ASSERT_FALSE(run.frames.empty());
  const fs::path out = game_test::FreshFolder("golden");
  std::string command =
      "cd " + Quoted(GAME_BINARY_FOLDER) + " && " + Quoted(HEADLESS_GAME_PROGRAM) + " " + run.arguments;
  for (const auto& [pass, name] : run.frames) command += " --png " + std::to_string(pass) + ":" + Quoted(out / name);
  command += " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  for (const auto& [pass, name] : run.frames) {
    const Picture golden = ReadPng(fs::path(GOLDEN_FOLDER) / name);
    const Picture rendered = ReadPng(out / name);
    ASSERT_GT(golden.width, 0u) << name;
    ASSERT_EQ(rendered.width, golden.width) << name;
    ASSERT_EQ(rendered.height, golden.height) << name;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < golden.rgb.size(); i += 3)
      if (!std::equal(golden.rgb.begin() + i, golden.rgb.begin() + i + 3, rendered.rgb.begin() + i)) ++differing;
    EXPECT_EQ(differing, 0u) << name << ": pixels differ from the golden frame";
  }
}

}  // namespace
