// Searches: wildcards in the last component, "." and ".." first, byte order of names, what
// each match says about its entry, and the life of a search handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel/File.h"
#include "tests/platform/TempFolder.h"

namespace {

// Every name a search yields, in order; empty when FindFirstFileA finds nothing.
std::vector<std::string> FindAll(const std::string& pattern) {
  // Starts empty and comes back unchanged when FindFirstFileA finds nothing, so on that path there
  // is no handle to close.
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  // A do-while, because FindFirstFileA already filled the first match before FindNextFileA is
  // called.
  do names.emplace_back(found.cFileName);
  while (FindNextFileA(search, &found));
  EXPECT_EQ(FindClose(search), TRUE);
  return names;
}

using Names = std::vector<std::string>;

class FindTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Each file holds its own name as contents, so its size equals the name's length; "!bang",
    // "C.txt" and "_x" test ordering around "." and between upper and lower case.
    for (const char* name : {"b.png", "readme", "a.png", "C.txt", "_x", "!bang", "ab.png"}) MakeFile(name, name);
    MakeFolder("dir");
    MakeFile("dir/inner.txt", "inner");
  }
};

struct PatternCase {
  const char* pattern;  // inside the test's folder
  Names names;
};

class PatternTest : public FindTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, FindsTheMatchingNamesInOrder) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FindAll(Windows(c.pattern)), c.names) << c.pattern;
}

// Ten entries: the two dot entries, seven files and dir, whose inner.txt is not listed at this
// level.
const Names kEverything = {".", "..", "!bang", "C.txt", "_x", "a.png", "ab.png", "b.png", "dir", "readme"};

INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest, ::testing::Values(
    // "." and ".." come first although "!" sorts before ".", then byte order: upper case first.
    PatternCase{"*", kEverything},
    PatternCase{"*.*", kEverything},  // a trailing ".*" also takes names without a dot
    PatternCase{"*.png", {"a.png", "ab.png", "b.png"}},
    PatternCase{"?.png", {"a.png", "b.png"}},
    PatternCase{"??.png", {"ab.png"}},
    PatternCase{"a*", {"a.png", "ab.png"}},
    PatternCase{"*x*", {"C.txt", "_x"}},
    PatternCase{"d?r", {"dir"}},
    PatternCase{"readme.*", {"readme"}},
    PatternCase{".*", {".", ".."}},
    PatternCase{"?", {"."}},
    PatternCase{"??", {"..", "_x"}},
    PatternCase{"*.PNG", {}},  // names are case-sensitive
    PatternCase{"*.none", {}},
    PatternCase{"dir\\*", {".", "..", "inner.txt"}},
    PatternCase{"dir/*.txt", {"inner.txt"}},
    // Without wildcards: the entry itself.
    PatternCase{"a.png", {"a.png"}},
    PatternCase{"dir", {"dir"}},
    PatternCase{"dir\\inner.txt", {"inner.txt"}},
    PatternCase{"A.png", {}},
    PatternCase{"missing", {}},
    // Wildcards stand only in the last component; a trailing separator names no entry.
    PatternCase{"d*\\inner.txt", {}},
    PatternCase{"d?r\\*", {}},
    PatternCase{"dir\\", {}}));

TEST_F(FindTest, MatchesDescribeTheirEntries) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(Windows("*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  int seen = 0;
  do {
    std::string name = found.cFileName;
    ++seen;
    // Folders, dot entries included, report size 0; a file's size is the length of its name, 6 for
    // readme.
    if (name == "." || name == ".." || name == "dir") {
      EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY) << name;
      EXPECT_EQ(found.nFileSizeLow, 0u) << name;
    } else {
      EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_NORMAL) << name;
      EXPECT_EQ(found.nFileSizeLow, name.size()) << name;  // each file holds its own name
    }
    EXPECT_EQ(found.nFileSizeHigh, 0u) << name;
    // A nonzero high date word shows that a real timestamp was filled in.
    EXPECT_NE(found.ftLastWriteTime.dwHighDateTime, 0u) << name;
  } while (FindNextFileA(search, &found));
  // Seven files, dir and the two dot entries make 10.
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(FindClose(search), TRUE);
}

TEST_F(FindTest, AReadOnlyFileSaysSo) {
  std::filesystem::permissions(Host("a.png"), std::filesystem::perms::owner_read);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(Windows("a.png").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(FindClose(search), TRUE);
}

TEST_F(FindTest, ASearchEndsAndClosesOnce) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(Windows("*.png").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // FindFirstFileA gave a.png; these two calls give ab.png and b.png, the last of the three
  // matches.
  EXPECT_EQ(FindNextFileA(search, &found), TRUE);
  EXPECT_EQ(FindNextFileA(search, &found), TRUE);
  EXPECT_STREQ(found.cFileName, "b.png");
  EXPECT_EQ(FindNextFileA(search, &found), FALSE);
  EXPECT_EQ(FindNextFileA(search, &found), FALSE);
  EXPECT_STREQ(found.cFileName, "b.png");  // untouched when nothing more is found
  EXPECT_EQ(FindNextFileA(search, nullptr), FALSE);
  EXPECT_EQ(FindClose(search), TRUE);
  // The second FindClose and any later FindNextFileA fail because the search is gone.
  EXPECT_EQ(FindClose(search), FALSE);
  EXPECT_EQ(FindNextFileA(search, &found), FALSE);
}

TEST_F(FindTest, CloseHandleAlsoEndsASearch) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(Windows("*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // CloseHandle ends a search as FindClose does, after which both search calls refuse the handle.
  EXPECT_EQ(CloseHandle(search), TRUE);
  EXPECT_EQ(FindNextFileA(search, &found), FALSE);
  EXPECT_EQ(FindClose(search), FALSE);
}

TEST_F(FindTest, FindCloseRefusesWhatIsNoSearch) {
  HANDLE file = CreateFileA(Windows("a.png").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  WIN32_FIND_DATAA found;
  EXPECT_EQ(FindNextFileA(file, &found), FALSE);
  // FindClose refuses a file handle without closing it; the size of 5 is the length of "a.png",
  // its contents.
  EXPECT_EQ(FindClose(file), FALSE);
  EXPECT_EQ(GetFileSize(file, nullptr), 5u);  // still open
  EXPECT_EQ(CloseHandle(file), TRUE);
  for (HANDLE bad : {HANDLE{nullptr}, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x40001000)}) {
    EXPECT_EQ(FindNextFileA(bad, &found), FALSE);
    EXPECT_EQ(FindClose(bad), FALSE);
  }
}

TEST_F(FindTest, NothingFoundGivesNoHandle) {
  WIN32_FIND_DATAA found;
  // Roots without a wildcard list nothing here, though GetFileAttributesA reports them as folders;
  // UNC paths, the unmapped drive Q and the empty pattern fail too.
  for (const char* pattern : {"C:\\", "C:", "c:/", "\\", "\\\\server\\share\\*", "\\\\server\\share", "Q:\\*", ""})
    EXPECT_EQ(FindFirstFileA(pattern, &found), INVALID_HANDLE_VALUE) << pattern;
  EXPECT_EQ(FindFirstFileA(nullptr, &found), INVALID_HANDLE_VALUE);
  // A null output pointer is refused even for a pattern that matches.
  EXPECT_EQ(FindFirstFileA(Windows("*").c_str(), nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(FindTest, RelativePatternsSearchTheWorkingFolder) {
  // Patterns with no drive and no leading separator resolve against the working folder set here.
  std::filesystem::current_path(folder_);
  EXPECT_EQ(FindAll("*.png"), (Names{"a.png", "ab.png", "b.png"}));
  EXPECT_EQ(FindAll("dir\\*"), (Names{".", "..", "inner.txt"}));
  EXPECT_EQ(FindAll("readme"), Names{"readme"});
  EXPECT_EQ(FindAll(".\\dir"), Names{"dir"});
}

TEST_F(FindTest, DriveRootsListNoDots) {
  platform::MapDrive('T', folder_);
  const Names withoutDots(kEverything.begin() + 2, kEverything.end());
  // A mapped drive's root lists the folder's entries without "." and ".."; "t:*" shows that the
  // letter's case does not matter and that no separator is needed, and a subfolder keeps its dot
  // entries.
  EXPECT_EQ(FindAll("T:\\*"), withoutDots);
  EXPECT_EQ(FindAll("t:*"), withoutDots);
  EXPECT_EQ(FindAll("T:\\dir\\*"), (Names{".", "..", "inner.txt"}));

  // The real C: root is only checked for shape: nonempty, no dot entry first, sorted, and the same
  // as the bare \* root.
  Names root = FindAll("C:\\*");
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.front(), ".");
  EXPECT_TRUE(std::is_sorted(root.begin(), root.end()));
  EXPECT_EQ(FindAll("\\*"), root);
}

}  // namespace
