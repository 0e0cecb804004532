// File objects and the size probe, on real files and folders in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Files.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder from mkdtemp. TearDown unmaps drive Q and removes the folder, so
// no mapping or file carries over to the next test.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "files-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern ends up holding the name of the folder it
    // made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    platform::MapDrive('Q', "");
    fs::remove_all(folder);
  }

  // The Windows-style path of a name inside the temporary folder.
  std::string PathOf(const std::string& name) const { return folder + "\\" + name; }

  void MakeFile(const std::string& name, std::size_t bytes) {
    std::ofstream(fs::path(folder) / name, std::ios::binary) << std::string(bytes, 'x');
  }

  // Binary mode keeps the CR LF pairs exactly as written.
  std::string Contents(const std::string& name) const {
    std::ifstream in(fs::path(folder) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string folder;
};

// FileSizeOf gives a file's byte count, -2 for a folder and -1 for anything not found. Trailing
// backslashes are ignored. A wildcard uses the first entry it matches, and drive letters match
// without regard to case.
TEST_F(FilesTest, SizeProbeTellsFilesFoldersAndMissingPaths) {
  MakeFile("empty.bin", 0);
  MakeFile("five.bin", 5);
  fs::create_directory(fs::path(folder) / "sub");
  // Mapping Q to the temporary folder lets "Q:\five.bin" reach five.bin, while R stays unmapped.
  platform::MapDrive('Q', folder);

  struct Case {
    std::string path;
    std::int64_t size;
  };
  const Case cases[] = {
      {"", -1},
      {PathOf("missing.bin"), -1},
      {PathOf("empty.bin"), 0},
      {PathOf("five.bin"), 5},
      {PathOf("sub"), -2},
      {PathOf("sub\\"), -2},
      {PathOf("sub\\\\\\"), -2},
      {PathOf("f*.bin"), 5},
      {PathOf("fiv?.bin"), 5},
      {PathOf("*"), -2},  // the folder's "." comes first
      {PathOf("nothing*"), -1},
      {"C:", -2},
      {"C:\\", -2},
      {"c:", -2},
      {"Q:", -2},
      {"Q:\\five.bin", 5},
      {"R:", -1},
      {"R:\\", -1},
      {"R:\\five.bin", -1},
      {"\\\\server\\share", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSizeOf(c.path.c_str()), c.size) << c.path;
  EXPECT_EQ(FileSizeOf(nullptr), -1);
}

TEST_F(FilesTest, SizeProbeCutsLongPathsInsteadOfOverrunning) {
  MakeFile("a", 3);
  std::string path = PathOf("a");
  // The path is padded with backslashes to 300 characters before "tail". Cutting at 260 keeps the
  // real path plus backslashes, so "tail" is never read.
  std::string padded = path + std::string(300 - path.size(), '\\') + "tail";
  // Cut at 260 characters, the rest is backslashes that the probe strips.
  EXPECT_EQ(FileSizeOf(padded.c_str()), 3);
  std::string endless(100000, 'x');
  // A 100000-character name that cannot exist gives -1.
  EXPECT_EQ(FileSizeOf(endless.c_str()), -1);
}

TEST_F(FilesTest, LinesAreBufferedUntilCloseAndEndInCrLf) {
  std::string path = PathOf("log.txt");
  ASSERT_NE(CreateFileObject(3, path.c_str()), 0);
  EXPECT_TRUE(IsFileObject(3));
  // The count includes the CR LF, so "hello" gives 7, and an empty or null line gives 2.
  EXPECT_EQ(WriteTextLine(3, "hello"), 7);
  EXPECT_EQ(WriteTextLine(3, ""), 2);
  EXPECT_EQ(WriteTextLine(3, nullptr), 2);
  EXPECT_EQ(Contents("log.txt"), "") << "nothing is written before the buffer fills";
  CloseFileObject(3);
  EXPECT_FALSE(IsFileObject(3));
  EXPECT_EQ(Contents("log.txt"), "hello\r\n\r\n\r\n");
}

TEST_F(FilesTest, AWriteThatDoesNotFitFlushesFirstAndABigOneBypassesTheBuffer) {
  std::string path = PathOf("big.txt");
  ObjectNumber file = CreateFileObject(AnyNumber, path.c_str());
  ASSERT_NE(file, 0);
  // The sizes show a 4096-byte buffer: 4000 bytes are buffered, 96 remain, and the next 100-byte
  // line forces the first 4000 out.
  std::string first(3998, 'a');  // with its CR LF: 4000 bytes in the buffer
  EXPECT_EQ(WriteTextLine(file, first.c_str()), 4000);
  EXPECT_EQ(Contents("big.txt"), "");
  std::string second(98, 'b');  // 100 bytes no longer fit in the 96 left
  EXPECT_EQ(WriteTextLine(file, second.c_str()), 100);
  EXPECT_EQ(Contents("big.txt"), first + "\r\n") << "the 4000 bytes went out, the new line is buffered";

  std::string huge(5000, 'c');
  // The 5000-byte text is larger than the buffer. It follows the buffered line straight into the
  // file, and only its CR LF waits for the close.
  EXPECT_EQ(WriteTextLine(file, huge.c_str()), 5002);
  EXPECT_EQ(Contents("big.txt"), first + "\r\n" + second + "\r\n" + huge);
  CloseFileObject(file);
  EXPECT_EQ(Contents("big.txt"), first + "\r\n" + second + "\r\n" + huge + "\r\n");
}

TEST_F(FilesTest, AWriteThatWouldExactlyFillTheBufferFlushesFirst) {
  std::string path = PathOf("exact.txt");
  ASSERT_NE(CreateFileObject(0, path.c_str()), 0);
  std::string line(4094, 'z');
  // 4094 characters plus CR LF would fill the buffer to exactly 4096, so the text goes out at once
  // and only the CR LF stays buffered.
  EXPECT_EQ(WriteTextLine(0, line.c_str()), 4096);
  EXPECT_EQ(Contents("exact.txt"), line);
  CloseFileObject(0);
  EXPECT_EQ(Contents("exact.txt"), line + "\r\n");
}

TEST_F(FilesTest, OpeningModesAndFailures) {
  MakeFile("existing.txt", 4);
  std::string existing = PathOf("existing.txt");
  std::string missing = PathOf("missing.txt");

  // Mode 1 opens only a file that already exists and fails on a missing one without claiming the
  // number.
  EXPECT_EQ(OpenFileObject(1, missing.c_str(), 1), 0);
  EXPECT_FALSE(IsFileObject(1));
  EXPECT_NE(OpenFileObject(1, existing.c_str(), 1), 0);
  CloseFileObject(1);
  EXPECT_EQ(Contents("existing.txt"), "xxxx") << "mode 1 leaves the file as it was";

  // Mode 2 creates the file if it does not exist.
  EXPECT_NE(OpenFileObject(2, missing.c_str(), 2), 0);
  CloseFileObject(2);
  EXPECT_TRUE(fs::exists(fs::path(folder) / "missing.txt"));

  EXPECT_NE(CreateFileObject(2, existing.c_str()), 0);
  CloseFileObject(2);
  EXPECT_EQ(Contents("existing.txt"), "") << "creating empties the file";

  std::string inMissingFolder = PathOf("no\\such\\file.txt");
  // A path whose folders do not exist cannot be created, and a null path with no handle to adopt
  // fails.
  EXPECT_EQ(CreateFileObject(AnyNumber, inMissingFolder.c_str()), 0);
  EXPECT_EQ(OpenFileObject(4, nullptr, 3), 0);
  EXPECT_EQ(OpenFileObject(4, nullptr, 9, INVALID_HANDLE_VALUE), 0);
  EXPECT_FALSE(IsFileObject(4));
}

TEST_F(FilesTest, AnAdoptedHandleIsWrittenAndClosedLikeAnyFile) {
  std::string path = PathOf("adopted.txt");
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  // Adopting a handle returns the handle's value, and the file object takes it over. After
  // CloseFileObject, a second CloseHandle fails.
  EXPECT_EQ(OpenFileObject(6, nullptr, 0, handle), reinterpret_cast<std::intptr_t>(handle));
  WriteTextLine(6, "adopted");
  CloseFileObject(6);
  EXPECT_EQ(Contents("adopted.txt"), "adopted\r\n");
  EXPECT_FALSE(CloseHandle(handle)) << "the file object closed it";
}

// Reusing number 7 flushes and closes first.txt before second.txt takes the number.
TEST_F(FilesTest, ReopeningANumberClosesAndFlushesTheOldFile) {
  std::string first = PathOf("first.txt");
  std::string second = PathOf("second.txt");
  ASSERT_NE(CreateFileObject(7, first.c_str()), 0);
  WriteTextLine(7, "one");
  ASSERT_NE(CreateFileObject(7, second.c_str()), 0);
  EXPECT_EQ(Contents("first.txt"), "one\r\n");
  CloseFileObject(7);
}

TEST_F(FilesTest, ClosingAnUnwrittenFileLeavesItEmptyAndUnknownNumbersDoNothing) {
  std::string path = PathOf("untouched.txt");
  ObjectNumber file = CreateFileObject(AnyNumber, path.c_str());
  ASSERT_NE(file, 0);
  CloseFileObject(file);
  EXPECT_TRUE(fs::exists(fs::path(folder) / "untouched.txt"));
  EXPECT_EQ(fs::file_size(fs::path(folder) / "untouched.txt"), 0u);

  // Once closed, the number writes nothing. Closing it again, closing AnyNumber, or writing to a
  // number that was never opened all do nothing.
  EXPECT_FALSE(IsFileObject(file));
  EXPECT_EQ(WriteTextLine(file, "late"), 0);
  CloseFileObject(file);
  CloseFileObject(AnyNumber);
  EXPECT_EQ(WriteTextLine(12345, "nobody"), 0);
}

TEST_F(FilesTest, EndFilesFlushesEveryOpenFile) {
  std::string a = PathOf("a.txt");
  std::string b = PathOf("b.txt");
  CreateFileObject(0, a.c_str());
  ObjectNumber handle = CreateFileObject(AnyNumber, b.c_str());
  WriteTextLine(0, "A");
  WriteTextLine(handle, "B");
  // EndFiles flushes and closes every open file object, whether it was opened under a fixed number
  // or under AnyNumber.
  EndFiles();
  EXPECT_EQ(Contents("a.txt"), "A\r\n");
  EXPECT_EQ(Contents("b.txt"), "B\r\n");
  EXPECT_FALSE(IsFileObject(0));
  EXPECT_FALSE(IsFileObject(handle));
}

}  // namespace
