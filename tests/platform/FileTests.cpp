// Files: creation dispositions, sharing between open handles, reading and writing, sizes,
// bad handles, attributes and fopen, all on real files in a fresh folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/File.h"
#include "platform/kernel/Heap.h"
#include "platform/kernel/Module.h"
#include "tests/platform/TempFolder.h"

namespace {

// Short names for the access and share masks; kShareAll leaves out FILE_SHARE_DELETE, so no case
// here shares deletion.
constexpr DWORD kRead = GENERIC_READ;
constexpr DWORD kWrite = GENERIC_WRITE;
constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

class FileTest : public TempFolderTest {
 protected:
  // Opens a name under the test's folder through the path Windows(name) gives, always with
  // FILE_ATTRIBUTE_NORMAL, no security attributes and no template; failure shows as
  // INVALID_HANDLE_VALUE.
  HANDLE Open(std::string_view name, DWORD access, DWORD share, DWORD disposition) const {
    return CreateFileA(Windows(name).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  // Makes one ReadFile call for at most 4096 bytes from the handle's current position and trims
  // the string to the count read, so a longer file comes back cut short; a failed call is reported
  // through EXPECT_EQ and does not stop the test.
  static std::string ReadAll(HANDLE file) {
    std::string contents(4096, '\0');
    DWORD read = 0;
    EXPECT_EQ(ReadFile(file, contents.data(), static_cast<DWORD>(contents.size()), &read, nullptr), TRUE);
    contents.resize(read);
    return contents;
  }
};

// --- creation dispositions --------------------------------------------------------------

struct DispositionCase {
  const char* label;
  DWORD disposition;
  DWORD access;
  bool fileExists;  // before the call, holding "hello"
  // Whether CreateFileA is expected to return a usable handle.
  bool opens;
  const char* contentsAfter;  // null: no file afterwards
};

class DispositionTest : public FileTest, public ::testing::WithParamInterface<DispositionCase> {};

// The handle is closed before the contents are checked, so the check sees the file as the call
// left it, whether the open succeeded or was refused.
TEST_P(DispositionTest, CreatesOpensOrTruncatesAsAsked) {
  const DispositionCase& c = GetParam();
  // An existing file holds "hello", so an empty result means the call truncated it and "hello"
  // means it kept the contents.
  if (c.fileExists) MakeFile("subject.txt", "hello");
  HANDLE file = Open("subject.txt", c.access, FILE_SHARE_READ, c.disposition);
  if (c.opens) {
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CloseHandle(file), TRUE);
  } else {
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  }
  if (c.contentsAfter) {
    ASSERT_TRUE(Exists("subject.txt"));
    EXPECT_EQ(Contents("subject.txt"), c.contentsAfter);
  } else {
    EXPECT_FALSE(Exists("subject.txt"));
  }
}

// CREATE_ALWAYS truncates an existing file even when only read access is asked, while
// TRUNCATE_EXISTING needs write access and leaves "hello" when refused; the two unknown
// dispositions are refused and neither touch an existing file nor create a missing one.
INSTANTIATE_TEST_SUITE_P(Dispositions, DispositionTest, ::testing::Values(
    DispositionCase{"CreateNewMissing", CREATE_NEW, kReadWrite, false, true, ""},
    DispositionCase{"CreateNewExisting", CREATE_NEW, kReadWrite, true, false, "hello"},
    DispositionCase{"CreateAlwaysMissing", CREATE_ALWAYS, kReadWrite, false, true, ""},
    DispositionCase{"CreateAlwaysExisting", CREATE_ALWAYS, kReadWrite, true, true, ""},
    DispositionCase{"CreateAlwaysExistingReadOnlyAccess", CREATE_ALWAYS, kRead, true, true, ""},
    DispositionCase{"OpenExistingMissing", OPEN_EXISTING, kRead, false, false, nullptr},
    DispositionCase{"OpenExistingExisting", OPEN_EXISTING, kReadWrite, true, true, "hello"},
    DispositionCase{"OpenAlwaysMissing", OPEN_ALWAYS, kReadWrite, false, true, ""},
    DispositionCase{"OpenAlwaysExisting", OPEN_ALWAYS, kReadWrite, true, true, "hello"},
    DispositionCase{"TruncateExistingMissing", TRUNCATE_EXISTING, kWrite, false, false, nullptr},
    DispositionCase{"TruncateExistingExisting", TRUNCATE_EXISTING, kWrite, true, true, ""},
    DispositionCase{"TruncateExistingWithoutWriteAccess", TRUNCATE_EXISTING, kRead, true, false, "hello"},
    DispositionCase{"UnknownDispositionZero", 0, kReadWrite, true, false, "hello"},
    DispositionCase{"UnknownDispositionSix", 6, kReadWrite, false, false, nullptr}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(FileTest, OpeningAFolderFails) {
  MakeFolder("folder");
  for (DWORD disposition : {CREATE_NEW, CREATE_ALWAYS, OPEN_EXISTING, OPEN_ALWAYS, TRUNCATE_EXISTING})
    EXPECT_EQ(Open("folder", kReadWrite, kShareAll, disposition), INVALID_HANDLE_VALUE) << disposition;
  EXPECT_EQ(Open("folder", kRead, kShareAll, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA("C:\\", kRead, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(FileTest, CreatingInAMissingFolderFails) {
  // CREATE_ALWAYS makes only the last component; the missing parent folder is not created along
  // the way, which Exists checks next.
  EXPECT_EQ(Open("missing\\new.txt", kWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(Exists("missing"));
}

// Paths refused before any file is touched: the empty string, a UNC share, a drive letter Q that
// is not mapped, a null pointer and names carrying * or ?, even with a creating disposition.
TEST_F(FileTest, PathsThatNameNothingFail) {
  for (const char* path : {"", "\\\\server\\share\\file.txt", "Q:\\file.txt"})
    EXPECT_EQ(CreateFileA(path, kReadWrite, 0, nullptr, OPEN_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE) << path;
  EXPECT_EQ(CreateFileA(nullptr, kRead, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open("wild*.txt", kReadWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open("wild?.txt", kReadWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  // The refused create must not leave a file under the literal wildcard name behind.
  EXPECT_FALSE(Exists("wild*.txt"));
}

TEST_F(FileTest, NamesAreCaseSensitive) {
  MakeFile("Name.txt", "x");
  EXPECT_EQ(Open("name.txt", kRead, kShareAll, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  HANDLE file = Open("Name.txt", kRead, kShareAll, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CloseHandle(file), TRUE);
}

TEST_F(FileTest, RelativePathsStartAtTheWorkingFolder) {
  MakeFolder("Data");
  MakeFile("Data/inside.txt", "relative");
  // Moves the process's working folder into the test folder, so the relative path below resolves
  // against it.
  std::filesystem::current_path(folder_);
  HANDLE file = CreateFileA("Data\\inside.txt", kRead, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAll(file), "relative");
  EXPECT_EQ(CloseHandle(file), TRUE);
}

TEST_F(FileTest, AFileNobodyMayWriteOpensOnlyForReading) {
  MakeFile("locked.txt", "keep");
  // No write bit remains for anyone, so a handle with write access cannot be granted.
  std::filesystem::permissions(Host("locked.txt"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(Open("locked.txt", kWrite, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS is refused even with read access alone, because it would truncate a file nobody
  // may write; the contents check after it confirms nothing was truncated.
  EXPECT_EQ(Open("locked.txt", kRead, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Contents("locked.txt"), "keep");
  HANDLE file = Open("locked.txt", kRead, 0, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CloseHandle(file), TRUE);
}

// --- sharing -----------------------------------------------------------------------------

struct ShareCase {
  const char* label;
  DWORD firstAccess;
  DWORD firstShare;
  DWORD secondAccess;
  DWORD secondShare;
  bool secondOpens;
};

class ShareTest : public FileTest, public ::testing::WithParamInterface<ShareCase> {};

// Both opens use OPEN_EXISTING on a file holding "data"; only the second handle's success is
// compared against the case.
TEST_P(ShareTest, SecondOpenFollowsTheSharingRules) {
  const ShareCase& c = GetParam();
  MakeFile("shared.txt", "data");
  HANDLE first = Open("shared.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  HANDLE second = Open("shared.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
  EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
  // The second handle is closed only if it opened, and before the first, so the reopen below
  // starts with no other handle on the file.
  if (second != INVALID_HANDLE_VALUE) {
    EXPECT_EQ(CloseHandle(second), TRUE);
  }
  EXPECT_EQ(CloseHandle(first), TRUE);
  // Once the first handle is closed nothing stands in the way.
  HANDLE again = Open("shared.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  if (again != INVALID_HANDLE_VALUE) {
    EXPECT_EQ(CloseHandle(again), TRUE);
  }
}

// Each handle's access must be within the other's share mask, checked both ways: a writer sharing
// reading admits a reader only if that reader shares writing (true in
// ReaderSharingWritingBesideWriter, false in ReaderNotSharingWritingBesideWriter). A handle opened
// with no access takes no part in either direction, so its share mask of 0 blocks nobody and
// nobody's share mask blocks it.
INSTANTIATE_TEST_SUITE_P(Sharing, ShareTest, ::testing::Values(
    ShareCase{"ReadersSharingReading", kRead, FILE_SHARE_READ, kRead, FILE_SHARE_READ, true},
    ShareCase{"WriterBesideReaderSharingOnlyReading", kRead, FILE_SHARE_READ, kWrite, kShareAll, false},
    ShareCase{"WriterBesideReaderSharingWriting", kRead, kShareAll, kWrite, FILE_SHARE_READ, true},
    ShareCase{"ReaderBesideHandleSharingNothing", kRead, 0, kRead, kShareAll, false},
    ShareCase{"ReaderSharingNothingBesideReader", kRead, FILE_SHARE_READ, kRead, 0, false},
    ShareCase{"ReaderSharingWritingBesideWriter", kWrite, FILE_SHARE_READ, kRead, FILE_SHARE_WRITE, true},
    ShareCase{"ReaderNotSharingWritingBesideWriter", kWrite, FILE_SHARE_READ, kRead, FILE_SHARE_READ, false},
    ShareCase{"ReadWritersSharingBoth", kReadWrite, kShareAll, kReadWrite, kShareAll, true},
    ShareCase{"ReadWriterBesideReaderSharingOnlyReading", kRead, FILE_SHARE_READ, kReadWrite, kShareAll, false},
    ShareCase{"WritersSharingWriting", kWrite, FILE_SHARE_WRITE, kWrite, FILE_SHARE_WRITE, true},
    ShareCase{"WritersNotSharingWriting", kWrite, FILE_SHARE_READ, kWrite, kShareAll, false},
    ShareCase{"NoAccessTakesNoPartAsFirst", 0, 0, kReadWrite, 0, true},
    ShareCase{"NoAccessTakesNoPartAsSecond", kReadWrite, 0, 0, 0, true}),
    [](const auto& test) { return std::string(test.param.label); });

// Sharing follows the file, not the spelling: with the first handle sharing nothing, the same file
// named with forward slashes or through drive S, mapped to the test folder, is still refused.
TEST_F(FileTest, SharingHoldsAcrossSpellingsOfOnePath) {
  MakeFile("shared.txt", "data");
  platform::MapDrive('S', folder_);
  HANDLE first = Open("shared.txt", kRead, 0, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  std::string mixed = Windows("shared.txt");
  std::replace(mixed.begin(), mixed.end(), '\\', '/');
  EXPECT_EQ(CreateFileA(mixed.c_str(), kRead, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA("S:\\shared.txt", kRead, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CloseHandle(first), TRUE);
}

// A create or truncate refused by sharing must fail before emptying the file; the reader shares
// only reading, so both opens asking for write access are refused and the contents stay whole.
TEST_F(FileTest, ARefusedCreateAlwaysLeavesTheFileAlone) {
  MakeFile("busy.txt", "contents");
  HANDLE reader = Open("busy.txt", kRead, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open("busy.txt", kReadWrite, kShareAll, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open("busy.txt", kWrite, kShareAll, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Contents("busy.txt"), "contents");
  EXPECT_EQ(CloseHandle(reader), TRUE);
}

// Share mode 0 on one file blocks nothing on another, and two open files get distinct handles.
TEST_F(FileTest, OtherFilesDoNotInterfere) {
  MakeFile("one.txt", "1");
  MakeFile("two.txt", "2");
  HANDLE one = Open("one.txt", kReadWrite, 0, OPEN_EXISTING);
  HANDLE two = Open("two.txt", kReadWrite, 0, OPEN_EXISTING);
  EXPECT_NE(one, INVALID_HANDLE_VALUE);
  EXPECT_NE(two, INVALID_HANDLE_VALUE);
  EXPECT_NE(one, two);
  EXPECT_EQ(CloseHandle(one), TRUE);
  EXPECT_EQ(CloseHandle(two), TRUE);
}

// --- reading, writing, sizes ---------------------------------------------------------------

TEST_F(FileTest, WhatIsWrittenReadsBack) {
  HANDLE file = Open("round.bin", kWrite, 0, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Starts at 99 so the checks after each WriteFile show the count was actually stored.
  DWORD written = 99;
  EXPECT_EQ(WriteFile(file, "hello ", 6, &written, nullptr), TRUE);
  EXPECT_EQ(written, 6u);
  EXPECT_EQ(WriteFile(file, "world", 5, &written, nullptr), TRUE);
  EXPECT_EQ(written, 5u);
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(CloseHandle(file), TRUE);

  file = Open("round.bin", kRead, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char buffer[32] = {};
  DWORD read = 0;
  EXPECT_EQ(ReadFile(file, buffer, 5, &read, nullptr), TRUE);
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::string(buffer, read), "hello");
  // Asks for 32 bytes with 6 left after the first five, so it gets those 6 and stops at the end.
  EXPECT_EQ(ReadFile(file, buffer, sizeof buffer, &read, nullptr), TRUE);
  EXPECT_EQ(std::string(buffer, read), " world");
  // At the end a read succeeds with nothing.
  read = 99;
  EXPECT_EQ(ReadFile(file, buffer, sizeof buffer, &read, nullptr), TRUE);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(GetFileSize(file, nullptr), 11u);
  EXPECT_EQ(CloseHandle(file), TRUE);
}

TEST_F(FileTest, ALargeBlockRoundTrips) {
  // 3 MiB plus 17 bytes, 3145745 in all, an odd count, so the file's end falls on no power-of-two
  // boundary.
  std::vector<unsigned char> data(3 * 1024 * 1024 + 17);
  // Each byte depends on its index: i * 131 repeats every 256 bytes and i >> 11 adds one every
  // 2048 bytes, so byte 0 is 0 while byte 2048 is 1 (268288 mod 256 is 0, plus 1).
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 131 + (i >> 11));
  HANDLE file = Open("large.bin", kReadWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // The whole block goes out in one WriteFile call, and the written count must equal the full
  // size.
  EXPECT_EQ(WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr), TRUE);
  EXPECT_EQ(written, data.size());
  EXPECT_EQ(CloseHandle(file), TRUE);

  file = Open("large.bin", kRead, 0, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), data.size());
  // The buffer is 100 bytes longer than the file, so the read must stop at the file's end and
  // report exactly data.size() bytes.
  std::vector<unsigned char> back(data.size() + 100);
  DWORD read = 0;
  EXPECT_EQ(ReadFile(file, back.data(), static_cast<DWORD>(back.size()), &read, nullptr), TRUE);
  ASSERT_EQ(read, data.size());
  back.resize(read);
  EXPECT_EQ(back, data);
  EXPECT_EQ(CloseHandle(file), TRUE);
}

TEST_F(FileTest, OpenAlwaysKeepsContentsAndWritesFromTheStart) {
  MakeFile("kept.txt", "abcdef");
  // OPEN_ALWAYS on an existing file keeps its bytes and puts the position at 0, so the two written
  // bytes overwrite "ab" and give "XYcdef" with the length unchanged.
  HANDLE file = Open("kept.txt", kReadWrite, 0, OPEN_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_EQ(WriteFile(file, "XY", 2, &written, nullptr), TRUE);
  EXPECT_EQ(CloseHandle(file), TRUE);
  EXPECT_EQ(Contents("kept.txt"), "XYcdef");
}

TEST_F(FileTest, AccessDecidesWhatAHandleMayDo) {
  MakeFile("access.txt", "abc");
  char buffer[8];
  DWORD count = 99;

  HANDLE reader = Open("access.txt", kRead, kShareAll, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // Writing through a read-only handle fails and sets the count to 0 rather than leaving it at 99.
  EXPECT_EQ(WriteFile(reader, "zz", 2, &count, nullptr), FALSE);
  EXPECT_EQ(count, 0u);

  HANDLE writer = Open("access.txt", kWrite, kShareAll, OPEN_EXISTING);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  count = 99;
  EXPECT_EQ(ReadFile(writer, buffer, sizeof buffer, &count, nullptr), FALSE);
  EXPECT_EQ(count, 0u);

  // A handle with no access still opens and answers GetFileSize with the 3 bytes of "abc", but
  // refuses both transfers.
  HANDLE neither = Open("access.txt", 0, kShareAll, OPEN_EXISTING);
  ASSERT_NE(neither, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadFile(neither, buffer, sizeof buffer, &count, nullptr), FALSE);
  EXPECT_EQ(WriteFile(neither, "zz", 2, &count, nullptr), FALSE);
  EXPECT_EQ(GetFileSize(neither, nullptr), 3u);

  for (HANDLE file : {reader, writer, neither}) EXPECT_EQ(CloseHandle(file), TRUE);
  // The unchanged "abc" confirms that none of the refused writes reached the file.
  EXPECT_EQ(Contents("access.txt"), "abc");
}

TEST_F(FileTest, EmptyTransfersAndMissingBuffers) {
  HANDLE file = Open("empty.bin", kReadWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD count = 99;
  // A zero-byte transfer with a null buffer succeeds and reports 0; a null buffer with a nonzero
  // length is refused in both directions.
  EXPECT_EQ(WriteFile(file, nullptr, 0, &count, nullptr), TRUE);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ReadFile(file, nullptr, 0, &count, nullptr), TRUE);
  EXPECT_EQ(WriteFile(file, nullptr, 4, &count, nullptr), FALSE);
  EXPECT_EQ(ReadFile(file, nullptr, 4, &count, nullptr), FALSE);
  // The count is optional.
  EXPECT_EQ(WriteFile(file, "abc", 3, nullptr, nullptr), TRUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 3u);
  EXPECT_EQ(CloseHandle(file), TRUE);
}

// --- bad handles ---------------------------------------------------------------------------

TEST_F(FileTest, HandlesThatNameNoFileAreRefused) {
  // Opened and then closed, so the handle value once named a file but no longer does.
  MakeFile("real.txt", "abc");
  HANDLE closed = Open("real.txt", kRead, kShareAll, OPEN_EXISTING);
  ASSERT_NE(closed, INVALID_HANDLE_VALUE);
  ASSERT_EQ(CloseHandle(closed), TRUE);
  WIN32_FIND_DATAA found;
  // A live search handle and a heap handle are real handles of other kinds, which file calls must
  // refuse.
  HANDLE search = FindFirstFileA(Windows("*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  HANDLE heap = HeapCreate(0, 0, 0);
  ASSERT_NE(heap, nullptr);
  int local = 0;
  // Makes handle values out of plain integers that no call returned.
  auto invented = [](std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); };

  // Every entry must be refused: null, INVALID_HANDLE_VALUE, the closed file, the search, the
  // heap, a stack address, the module handle and the invented values.
  const HANDLE bad[] = {nullptr, INVALID_HANDLE_VALUE, closed, search, heap, &local,
                        reinterpret_cast<HANDLE>(GetModuleHandleA(nullptr)), invented(1), invented(4),
                        invented(0x40000000), invented(0x40001000), invented(0x40001FFF),
                        invented(0x7FFFFFFF), invented(0x80000000), invented(~std::uintptr_t{1})};
  for (HANDLE handle : bad) {
    char buffer[4];
    DWORD count = 99;
    DWORD high = 99;
    // Each refusal must also set the count to 0, while GetFileSize must return INVALID_FILE_SIZE
    // and leave the high word at 99.
    EXPECT_EQ(ReadFile(handle, buffer, sizeof buffer, &count, nullptr), FALSE) << handle;
    EXPECT_EQ(count, 0u) << handle;
    EXPECT_EQ(WriteFile(handle, "x", 1, &count, nullptr), FALSE) << handle;
    EXPECT_EQ(GetFileSize(handle, &high), INVALID_FILE_SIZE) << handle;
    EXPECT_EQ(high, 99u) << handle;
    // The search is skipped because CloseHandle also ends a search, and FindClose below must still
    // find it open.
    if (handle != search) {
      EXPECT_EQ(CloseHandle(handle), FALSE) << handle;
    }
  }
  EXPECT_EQ(FindClose(search), TRUE);
  EXPECT_EQ(HeapDestroy(heap), TRUE);
}

TEST_F(FileTest, AHandleClosedTwiceIsRefusedTheSecondTime) {
  HANDLE file = Open("twice.txt", kWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CloseHandle(file), TRUE);
  EXPECT_EQ(CloseHandle(file), FALSE);
}

TEST_F(FileTest, AStaleHandleDoesNotReachTheFileThatReusedItsSlot) {
  MakeFile("old.txt", "old");
  MakeFile("new.txt", "new");
  HANDLE old = Open("old.txt", kReadWrite, kShareAll, OPEN_EXISTING);
  ASSERT_NE(old, INVALID_HANDLE_VALUE);
  ASSERT_EQ(CloseHandle(old), TRUE);
  // Fifty open and close rounds give the freed slot many chances to be reused; in each, the fresh
  // handle must differ from the stale value, and writing or closing through the stale value must
  // fail.
  for (int i = 0; i < 50; ++i) {
    HANDLE fresh = Open("new.txt", kReadWrite, kShareAll, OPEN_EXISTING);
    ASSERT_NE(fresh, INVALID_HANDLE_VALUE);
    EXPECT_NE(fresh, old);
    DWORD written = 99;
    EXPECT_EQ(WriteFile(old, "XX", 2, &written, nullptr), FALSE);
    EXPECT_EQ(CloseHandle(old), FALSE);
    EXPECT_EQ(CloseHandle(fresh), TRUE);
  }
  // Both files keep their contents, so the stale write reached neither the new file nor the old
  // one.
  EXPECT_EQ(Contents("new.txt"), "new");
  EXPECT_EQ(Contents("old.txt"), "old");
}

TEST_F(FileTest, FilesOpenAndCloseFromSeveralThreadsAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    // Each thread works on its own file with share mode 0, so only handle bookkeeping is shared;
    // failures land in the thread's own element and are read only after every join.
    threads.emplace_back([&, t] {
      std::string path = Windows("thread" + std::to_string(t) + ".txt");
      for (int round = 0; round < kRounds; ++round) {
        HANDLE file = CreateFileA(path.c_str(), kReadWrite, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        // The && chain stops at the first step that fails, so a round counts at most one failure.
        bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, "abcd", 4, &written, nullptr) == TRUE &&
                  GetFileSize(file, nullptr) == 4u && CloseHandle(file) == TRUE;
        if (!ok) ++failures[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

// --- attributes and fopen ------------------------------------------------------------------

TEST_F(FileTest, AttributesOfEntriesInTheFolder) {
  MakeFile("file.txt", "abc");
  MakeFile("readonly.txt", "abc");
  std::filesystem::permissions(Host("readonly.txt"), std::filesystem::perms::owner_read);
  MakeFolder("dir");
  struct {
    const char* name;
    DWORD attributes;
  } const cases[] = {
      {"file.txt", FILE_ATTRIBUTE_NORMAL},
      {"readonly.txt", FILE_ATTRIBUTE_READONLY},
      {"dir", FILE_ATTRIBUTE_DIRECTORY},
      {"dir\\", FILE_ATTRIBUTE_DIRECTORY},
      {"missing", INVALID_FILE_ATTRIBUTES},
      {"File.txt", INVALID_FILE_ATTRIBUTES},
      {"file.txt\\", INVALID_FILE_ATTRIBUTES},
      {"file.txt\\inner", INVALID_FILE_ATTRIBUTES},
      {"file*.txt", INVALID_FILE_ATTRIBUTES},
      {"", FILE_ATTRIBUTE_DIRECTORY},  // the folder itself
  };
  // A trailing separator is accepted after a folder but not after a file, a path through a file
  // fails, names are case-sensitive, and wildcards name no entry.
  for (const auto& c : cases) EXPECT_EQ(GetFileAttributesA(Windows(c.name).c_str()), c.attributes) << c.name;
}

TEST_F(FileTest, AttributesOfPathsOutsideTheFolder) {
  struct {
    const char* path;
    DWORD attributes;
  } const cases[] = {
      {"C:\\", FILE_ATTRIBUTE_DIRECTORY},
      {"c:", FILE_ATTRIBUTE_DIRECTORY},
      {"\\", FILE_ATTRIBUTE_DIRECTORY},
      {"\\\\server\\share", INVALID_FILE_ATTRIBUTES},
      {"\\\\server\\share\\", INVALID_FILE_ATTRIBUTES},
      {"Q:\\", INVALID_FILE_ATTRIBUTES},
      {"Q:\\tmp", INVALID_FILE_ATTRIBUTES},
      {"", INVALID_FILE_ATTRIBUTES},
  };
  // Drive roots in any spelling, including c: and a bare \, are folders; UNC paths and the
  // unmapped drive Q have no attributes, and the empty string here, unlike Windows("") above,
  // names nothing.
  for (const auto& c : cases) EXPECT_EQ(GetFileAttributesA(c.path), c.attributes) << c.path;
  EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileTest, FopenOpensTheMappedHostFile) {
  MakeFile("stream.txt", "streamed");
  // crt::fopen takes the path as the API spells it and returns a std::FILE* that the standard
  // fread, fputs and fclose then work on.
  std::FILE* stream = crt::fopen(Windows("stream.txt").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  char buffer[16] = {};
  // The 16-byte buffer starts zeroed, so after reading the 8 bytes of "streamed" it is still
  // terminated for EXPECT_STREQ.
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, stream), 8u);
  EXPECT_STREQ(buffer, "streamed");
  std::fclose(stream);

  stream = crt::fopen(Windows("written.txt").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("out", stream);
  std::fclose(stream);
  EXPECT_EQ(Contents("written.txt"), "out");
}

TEST_F(FileTest, FopenOfWhatNamesNoFileIsNull) {
  MakeFolder("dir");
  const std::string paths[] = {Windows("missing.txt"), Windows("dir"), Windows("*.txt"), "Q:\\x.txt",
                               "\\\\server\\share\\x.txt", ""};
  for (const std::string& path : paths) EXPECT_EQ(crt::fopen(path.c_str(), "rb"), nullptr) << path;
  EXPECT_EQ(crt::fopen(nullptr, "rb"), nullptr);
  MakeFile("present.txt");
  // The file exists now, so the null mode alone makes this open fail.
  EXPECT_EQ(crt::fopen(Windows("present.txt").c_str(), nullptr), nullptr);
}

}  // namespace
