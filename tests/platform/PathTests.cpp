// Windows-style paths: their host spelling, mapped drives, drive types, paths of any length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kernel/File.h"
#include "tests/platform/TempFolder.h"

namespace {

struct PathCase {
  const char* path;
  const char* host;  // "" when the path names nothing here
};

class HostPathOfTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(HostPathOfTest, MapsToTheHostPath) {
  const PathCase& c = GetParam();
  // Prints "(null)" in place of a null path, so the failure message never reads through a null
  // pointer.
  EXPECT_EQ(platform::HostPathOf(c.path), c.host) << "path: " << (c.path ? c.path : "(null)");
}

// Drive C, in either case, maps to the host root. Backslashes and slashes both become "/", runs of
// them collapse to one, and a trailing one is kept. Relative names stay relative. Unmapped drives
// and network paths give "". A first character that is not an ASCII letter, such as "1" or the
// byte "\xC4", is not read as a drive, so the name stays relative.
INSTANTIATE_TEST_SUITE_P(Paths, HostPathOfTest, ::testing::Values(
    PathCase{"C:\\", "/"},
    PathCase{"c:\\", "/"},
    PathCase{"C:", "/"},
    PathCase{"C:/", "/"},
    PathCase{"C:\\tmp\\x.png", "/tmp/x.png"},
    PathCase{"c:/tmp/x.png", "/tmp/x.png"},
    PathCase{"C:\\tmp/a\\b/c", "/tmp/a/b/c"},          // mixed separators
    PathCase{"C:tmp\\x", "/tmp/x"},                   // no working folder per drive
    PathCase{"C:\\\\tmp\\/\\x", "/tmp/x"},            // runs of separators
    PathCase{"C:\\tmp\\", "/tmp/"},                   // a trailing separator stays
    PathCase{"C:\\Tmp\\X.PNG", "/Tmp/X.PNG"},         // case is kept: host names are case-sensitive
    PathCase{"\\tmp\\x", "/tmp/x"},                   // root of the current drive
    PathCase{"/tmp/x", "/tmp/x"},
    PathCase{"Data\\Cars\\Player.png", "Data/Cars/Player.png"},
    PathCase{"Data/GUI\\PB.png", "Data/GUI/PB.png"},
    PathCase{"..\\up\\x", "../up/x"},
    PathCase{".\\x", "./x"},
    PathCase{"x", "x"},
    PathCase{"Data\\", "Data/"},
    PathCase{"C:\\*.png", "/*.png"},                  // wildcards pass through to the search
    PathCase{"D:\\x", ""},                            // not mapped
    PathCase{"z:", ""},
    PathCase{"\\\\server\\share\\x", ""},             // network paths
    PathCase{"//server/share/x", ""},
    PathCase{"\\/server\\share", ""},
    PathCase{"\\\\", ""},
    PathCase{"", ""},
    PathCase{nullptr, ""},
    PathCase{"1:\\x", "1:/x"},                        // not a drive letter: a relative name
    PathCase{"\xC4:\\x", "\xC4:/x"}));

// Inherits TempFolderTest, whose TearDown unmaps D through Z, so no mapping made in these tests
// outlives them.
class MappedDriveTest : public TempFolderTest {};

TEST_F(MappedDriveTest, MappedLettersStandForTheirFolders) {
  platform::MapDrive('D', "/srv/data");
  // Mapped with a lowercase letter and trailing slashes, yet "E:\a" must come out as "/srv/e/a":
  // the letter's case is ignored and the separator runs collapse.
  platform::MapDrive('e', "/srv/e//");
  platform::MapDrive('F', "/");
  platform::MapDrive('G', "relative/folder");
  struct {
    const char* path;
    const char* host;
  } const cases[] = {
      {"D:\\x\\y.png", "/srv/data/x/y.png"},
      {"d:/x", "/srv/data/x"},
      {"D:x", "/srv/data/x"},
      {"D:\\", "/srv/data/"},
      {"D:", "/srv/data/"},
      {"E:\\a", "/srv/e/a"},
      {"e:a", "/srv/e/a"},
      {"F:\\a", "/a"},
      {"F:", "/"},
      {"G:\\a", "relative/folder/a"},
      {"H:\\a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::HostPathOf(c.path), c.host) << c.path;
}

TEST_F(MappedDriveTest, AnEmptyFolderUnmaps) {
  platform::MapDrive('D', "/srv/data");
  ASSERT_EQ(platform::HostPathOf("D:\\x"), "/srv/data/x");
  // An empty folder removes the mapping, even when given with a lowercase letter, and the drive
  // then reports no root.
  platform::MapDrive('d', "");
  EXPECT_EQ(platform::HostPathOf("D:\\x"), "");
  EXPECT_EQ(GetDriveTypeA("D:\\"), DRIVE_NO_ROOT_DIR);
}

TEST_F(MappedDriveTest, MappingAgainReplacesTheFolder) {
  platform::MapDrive('D', "/first");
  platform::MapDrive('D', "/second");
  EXPECT_EQ(platform::HostPathOf("D:\\x"), "/second/x");
}

TEST_F(MappedDriveTest, DriveCAndNonLettersCannotBeMapped) {
  // Attempts to remap C, in either case, and to map "1" or a zero character are all ignored. C
  // keeps mapping to the root and "1:" remains a relative name.
  platform::MapDrive('C', "/elsewhere");
  platform::MapDrive('c', "/elsewhere");
  platform::MapDrive('1', "/elsewhere");
  platform::MapDrive('\0', "/elsewhere");
  EXPECT_EQ(platform::HostPathOf("C:\\x"), "/x");
  EXPECT_EQ(platform::HostPathOf("1:\\x"), "1:/x");
}

TEST_F(MappedDriveTest, FilesAreReachedThroughAMappedDrive) {
  MakeFile("inside.txt", "abc");
  // Maps T to the real temporary folder, so the file calls reach the file made just above through
  // the drive letter.
  platform::MapDrive('T', folder_);
  EXPECT_EQ(GetFileAttributesA("T:\\inside.txt"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA("T:\\"), FILE_ATTRIBUTE_DIRECTORY);
  // A lowercase drive letter with no separator after the colon still opens the file, and its size
  // reads as the 3 bytes written.
  HANDLE file = CreateFileA("t:inside.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 3u);
  EXPECT_EQ(CloseHandle(file), TRUE);
}

struct DriveCase {
  const char* root;
  UINT type;
};

class DriveTypeTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveTypeTest, AnswersTheDriveType) {
  const DriveCase& c = GetParam();
  // Prints "(null)" in place of a null root, so the failure message stays readable.
  EXPECT_EQ(GetDriveTypeA(c.root), c.type) << (c.root ? c.root : "(null)");
}

// Only a bare root counts: "C:", "C:\" or "C:/", or null for the current drive. Anything longer, a
// doubled separator, an unmapped or non-letter drive, and network roots all give
// DRIVE_NO_ROOT_DIR.
INSTANTIATE_TEST_SUITE_P(Roots, DriveTypeTest, ::testing::Values(
    DriveCase{nullptr, DRIVE_FIXED},  // the current drive
    DriveCase{"C:\\", DRIVE_FIXED},
    DriveCase{"c:\\", DRIVE_FIXED},
    DriveCase{"C:", DRIVE_FIXED},
    DriveCase{"C:/", DRIVE_FIXED},
    DriveCase{"D:\\", DRIVE_NO_ROOT_DIR},
    DriveCase{"z:", DRIVE_NO_ROOT_DIR},
    DriveCase{"C:\\tmp", DRIVE_NO_ROOT_DIR},
    DriveCase{"C:\\\\", DRIVE_NO_ROOT_DIR},
    DriveCase{"C:tmp", DRIVE_NO_ROOT_DIR},
    DriveCase{"\\", DRIVE_NO_ROOT_DIR},
    DriveCase{"\\\\server\\share\\", DRIVE_NO_ROOT_DIR},
    DriveCase{"", DRIVE_NO_ROOT_DIR},
    DriveCase{"C", DRIVE_NO_ROOT_DIR},
    DriveCase{"1:\\", DRIVE_NO_ROOT_DIR},
    DriveCase{"CC:\\", DRIVE_NO_ROOT_DIR}));

TEST_F(MappedDriveTest, MappedDrivesAreFixed) {
  // Mapping D to a real folder makes it report as fixed, while E stays unmapped and reports no
  // root.
  platform::MapDrive('D', folder_);
  EXPECT_EQ(GetDriveTypeA("D:\\"), DRIVE_FIXED);
  EXPECT_EQ(GetDriveTypeA("d:"), DRIVE_FIXED);
  EXPECT_EQ(GetDriveTypeA("E:\\"), DRIVE_NO_ROOT_DIR);
}

class LongPathTest : public TempFolderTest {};

TEST_F(LongPathTest, AVeryLongPathIsMappedWhole) {
  std::string path = "C:\\" + std::string(100'000, 'a') + "\\b";
  std::string host = platform::HostPathOf(path.c_str());
  // "C:\" becomes "/" (1 character), followed by the 100,000 characters and "/b" (2 characters),
  // for 100,003 in total with nothing cut off.
  EXPECT_EQ(host.size(), 100'003u);
  EXPECT_EQ(host.substr(host.size() - 2), "/b");
}

TEST_F(LongPathTest, NamesTooLongForTheHostNameNothing) {
  // A single 10,000-character name inside the temporary folder. Creating it, reading its
  // attributes, searching for it or inside it, and opening it through crt::fopen all fail.
  std::string path = Windows(std::string(10'000, 'n'));
  EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  WIN32_FIND_DATAA found;
  EXPECT_EQ(FindFirstFileA(path.c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA((path + "\\*").c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(crt::fopen(path.c_str(), "rb"), nullptr);
}

TEST_F(LongPathTest, PathsBeyondMaxPathWork) {
  std::string relative;
  // Builds five nested folders of 90 characters each, creating each level before the next, because
  // MakeFolder does not create parent folders. Together with "file.bin" the relative part alone is
  // 5 * 91 + 8 = 463 characters.
  for (int depth = 0; depth < 5; ++depth) {
    relative += std::string(90, static_cast<char>('a' + depth));
    MakeFolder(relative);
    relative += '/';
  }
  relative += "file.bin";
  std::string path = Windows(relative);
  // The whole path must be longer than MAX_PATH, so the file calls below are shown to work past
  // that length.
  ASSERT_GT(path.size(), std::size_t{MAX_PATH});

  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_EQ(WriteFile(file, "1234", 4, &written, nullptr), TRUE);
  EXPECT_EQ(CloseHandle(file), TRUE);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_NORMAL);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The search returns only the last component of the path as the name, with the 4 bytes written
  // above as its size.
  EXPECT_STREQ(found.cFileName, "file.bin");
  EXPECT_EQ(found.nFileSizeLow, 4u);
  EXPECT_EQ(FindClose(search), TRUE);
}

}  // namespace
