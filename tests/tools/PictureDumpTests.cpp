// picture-dump run on files made here: its report line, its exit codes and the exact layout of
// the pixels it writes (top-down, packed, blue first).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/data/Encoders.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the process could not be started or did not exit normally. pixels holds
// whatever the tool left at the output path, and is empty if it wrote nothing.
struct DumpResult {
  int exitCode = -1;
  std::string output;
  Bytes pixels;
};

// A folder of this test program's own, removed when the program ends.
struct ScratchFolder {
  // The process id in the name keeps separate runs of this program from sharing a folder.
  fs::path path = fs::path(testing::TempDir()) / ("picture-dump-" + std::to_string(::getpid()));
  ScratchFolder() { fs::create_directories(path); }
  ~ScratchFolder() {
    // The error_code overload keeps removal from throwing out of a destructor at program exit.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// As a function-local static, the folder is created on first use and removed at program exit, so
// every test writes into one folder.
const fs::path& Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

// The temporary stream is destroyed at the end of the statement, which closes and flushes the file
// before the path is returned.
fs::path WriteInput(const std::string& name, const Bytes& bytes) {
  const fs::path path = Folder() / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Runs the tool through the shell with its standard output piped back, then reads the raw pixel
// file it was told to write.
DumpResult DumpPicture(const fs::path& input) {
  const fs::path out = Folder() / (input.filename().string() + ".raw");
  // Removing an older output first means a run that writes nothing leaves pixels empty, instead of
  // showing a previous run's data.
  fs::remove(out);
  // Each argument is wrapped in single quotes, so spaces in paths stay within one argument.
  const std::string command = std::string("'") + PICTURE_DUMP_PATH + "' '" + input.string() + "' '" + out.string() + "'";
  DumpResult run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, pipe)) run.output += chunk;
  const int status = ::pclose(pipe);
  // WEXITSTATUS means something only when the child exited normally. A tool ended by a signal is
  // reported as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream file(out, std::ios::binary);
  run.pixels.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return run;
}

// An odd width, so a padded row would show, and rows that differ so a flipped picture would.
constexpr int kWidth = 5, kHeight = 3;

// The RGB(A) colour of a pixel: red grows along the row, green down the picture, blue and
// alpha are fixed per row.
std::vector<std::uint8_t> Pixel(int x, int y, int channels) {
  // For y up to 2 and x up to 4 every value fits a byte: red runs 0 to 160, green 0 to 200, blue
  // 200 down to 20, and alpha 255 down to 55.
  std::vector<std::uint8_t> p = {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y),
                                 static_cast<std::uint8_t>(200 - 90 * y)};
  if (channels == 4) p.push_back(static_cast<std::uint8_t>(255 - 100 * y));
  return p;
}

// Builds packed rows, top row first, with no padding and channels bytes per pixel, the layout
// EncodePng is given here.
Bytes Picture(int channels) {
  Bytes rows;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (std::uint8_t c : Pixel(x, y, channels)) rows.push_back(c);
  return rows;
}

TEST(PictureDump, WritesPngWithAlphaAsPackedBgraRowsTopDown) {
  const DumpResult run = DumpPicture(WriteInput("alpha.png", EncodePng(Picture(4), kWidth, kHeight, 4)));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "kind 2 width 5 height 3\n");
  ASSERT_EQ(run.pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::vector<std::uint8_t> rgba = Pixel(x, y, 4);
      // Output pixel (x, y) must sit at byte (y × 5 + x) × 4, with no row padding and row 0 first.
      // Example: (1, 2) is at byte 44 and must hold blue 20, green 200, red 40 and alpha 55.
      const std::uint8_t* bgra = &run.pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
      EXPECT_EQ(bgra[0], rgba[2]) << x << "," << y;
      EXPECT_EQ(bgra[1], rgba[1]) << x << "," << y;
      EXPECT_EQ(bgra[2], rgba[0]) << x << "," << y;
      EXPECT_EQ(bgra[3], rgba[3]) << x << "," << y;
    }
}

TEST(PictureDump, WritesJpegAsPackedBgrRowsTopDown) {
  // Flat halves, top and bottom, so the lossy coding keeps each colour close.
  constexpr int width = 21, height = 16;
  Bytes rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The top eight rows are reddish and the bottom eight bluish.
      const bool top = y < height / 2;
      rows.insert(rows.end(), {static_cast<std::uint8_t>(top ? 220 : 20), 30, static_cast<std::uint8_t>(top ? 20 : 220)});
    }
  const DumpResult run = DumpPicture(WriteInput("flat.jpg", EncodeJpeg(rows, width, height, 95)));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "kind 1 width 21 height 16\n");
  ASSERT_EQ(run.pixels.size(), static_cast<std::size_t>(width * height * 3));
  // JPEG is lossy, so each channel may be off by up to 12. Only the four corners are sampled.
  const auto near = [](int got, int want) { return got >= want - 12 && got <= want + 12; };
  for (int y : {0, height - 1})
    for (int x : {0, width - 1}) {
      const std::uint8_t* bgr = &run.pixels[static_cast<std::size_t>((y * width + x) * 3)];
      // Row 0 lies in the red half and the last row in the blue half, so a picture written
      // bottom-up would swap them and fail.
      const int red = y == 0 ? 220 : 20, blue = y == 0 ? 20 : 220;
      EXPECT_TRUE(near(bgr[0], blue) && near(bgr[1], 30) && near(bgr[2], red))
          << x << "," << y << ": " << int(bgr[0]) << " " << int(bgr[1]) << " " << int(bgr[2]);
    }
}

TEST(PictureDump, SaysATextFileIsNotRecognised) {
  const std::string text = "not a picture, only words\n";
  const DumpResult run = DumpPicture(WriteInput("words.txt", Bytes(text.begin(), text.end())));
  // A file the tool does not recognise must give exit code 1 and leave no pixel file.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "not recognised\n");
  EXPECT_TRUE(run.pixels.empty());
}

TEST(PictureDump, FailsWithTwoWhenAnAcceptedPngIsCutShort) {
  Bytes png = EncodePng(Picture(4), kWidth, kHeight, 4);
  // The cut keeps the start of the file, from which the tool prints its report line, but drops the
  // rest. The tool must still report, then exit with 2.
  png.resize(png.size() / 2);
  const DumpResult run = DumpPicture(WriteInput("cut.png", png));
  EXPECT_EQ(run.exitCode, 2) << run.output;
  // rfind at position 0 checks that the output starts with the report line, whatever follows it.
  EXPECT_EQ(run.output.rfind("kind 2 width 5 height 3", 0), 0u) << run.output;
}

}  // namespace
