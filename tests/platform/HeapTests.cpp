// Heaps: zeroed and resized blocks, live counts, foreign blocks, destruction, limits, and a
// serialised heap shared by several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/Heap.h"

namespace {

// Compares byte by byte with std::all_of, so an empty range (size 0) counts as true whatever the
// value.
bool AllBytesAre(const void* block, std::size_t size, unsigned char value) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  return std::all_of(bytes, bytes + size, [value](unsigned char b) { return b == value; });
}

// (live blocks, live bytes), in a form the test framework compares and prints.
using Counts = std::pair<std::int64_t, std::int64_t>;

Counts CountsOf(const platform::HeapCounts& counts) { return {counts.liveBlocks, counts.liveBytes}; }
// Reads the counts through platform::HeapCountsOf, which the bad-handle test expects to answer {0,
// 0} for a handle that names no heap.
Counts CountsOf(HANDLE heap) { return CountsOf(platform::HeapCountsOf(heap)); }

// heap_ is created by the member initialiser before SetUp runs, so SetUp can only assert on it.
// TearDown destroys it only while platform::IsHeap still accepts it, so a handle that is no longer
// a heap is never passed to HeapDestroy.
class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(heap_, nullptr); }
  void TearDown() override {
    if (platform::IsHeap(heap_)) HeapDestroy(heap_);
  }
  // A maximum size of 0 leaves heap_ uncapped, which is why the 3,000,000-byte and 100,000-byte
  // cases below can succeed on it.
  HANDLE heap_ = HeapCreate(0, 0, 0);
};

class ZeroFillTest : public HeapTest, public ::testing::WithParamInterface<SIZE_T> {};

TEST_P(ZeroFillTest, ZeroMemoryClearsTheBlock) {
  SIZE_T size = GetParam();
  // Leave garbage where the next block may land, so a cleared block means something.
  void* dirty = HeapAlloc(heap_, 0, size);
  ASSERT_NE(dirty, nullptr);
  // Fills the block with 0xA5 so a block that reuses this memory only reads as zero if
  // HEAP_ZERO_MEMORY actually cleared it.
  std::memset(dirty, 0xA5, size);
  ASSERT_EQ(HeapFree(heap_, 0, dirty), TRUE);

  void* block = HeapAlloc(heap_, HEAP_ZERO_MEMORY, size);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllBytesAre(block, size, 0));
  EXPECT_EQ(HeapFree(heap_, 0, block), TRUE);
}

// The sizes sit on and around 16 (15, 16, 17) and reach well past a page, so both small and large
// blocks are checked.
INSTANTIATE_TEST_SUITE_P(Sizes, ZeroFillTest, ::testing::Values(1, 15, 16, 17, 4096, 100'000, 3'000'000));

TEST_F(HeapTest, CountsFollowAllocationsAndFrees) {
  EXPECT_EQ(CountsOf(heap_), (Counts{0, 0}));
  void* a = HeapAlloc(heap_, 0, 10);
  void* b = HeapAlloc(heap_, 0, 20);
  // A zero-byte request still yields a live block, which adds one to the block count but nothing
  // to the byte count: 10 + 20 + 0 gives {3, 30}.
  void* c = HeapAlloc(heap_, HEAP_ZERO_MEMORY, 0);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(CountsOf(heap_), (Counts{3, 30}));
  EXPECT_EQ(HeapFree(heap_, 0, b), TRUE);
  EXPECT_EQ(CountsOf(heap_), (Counts{2, 10}));
  EXPECT_EQ(HeapFree(heap_, 0, a), TRUE);
  EXPECT_EQ(HeapFree(heap_, 0, c), TRUE);
  EXPECT_EQ(CountsOf(heap_), (Counts{0, 0}));
  // Freeing a null pointer succeeds and leaves the counts at zero.
  EXPECT_EQ(HeapFree(heap_, 0, nullptr), TRUE);
}

TEST_F(HeapTest, AllocationsCountEveryGrantedRequest) {
  platform::SetHeapLimit(heap_, 100);
  void* a = HeapAlloc(heap_, 0, 10);
  void* b = HeapAlloc(heap_, HEAP_ZERO_MEMORY, 20);
  ASSERT_TRUE(a && b);
  // A granted resize counts as an allocation of its own, so a, b and this resize make 3.
  a = HeapReAlloc(heap_, 0, a, 40);
  ASSERT_NE(a, nullptr);
  // Refused requests and frees leave the count alone.
  EXPECT_EQ(HeapAlloc(heap_, 0, 41), nullptr);
  // Growing b to 61 replaces its 20 bytes, giving 40 + 61 = 101, which is still over the limit.
  EXPECT_EQ(HeapReAlloc(heap_, 0, b, 61), nullptr);
  EXPECT_EQ(HeapFree(heap_, 0, b), TRUE);
  EXPECT_EQ(platform::HeapCountsOf(heap_).allocations, 3);
  EXPECT_EQ(platform::HeapCountsOf(heap_).liveBlocks, 1);

  // AllHeapCounts sums over every heap, so the single allocation in other moves the total by
  // exactly one.
  const std::int64_t allHeaps = platform::AllHeapCounts().allocations;
  HANDLE other = HeapCreate(0, 0, 0);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(HeapAlloc(other, 0, 1), nullptr);
  EXPECT_EQ(platform::AllHeapCounts().allocations, allHeaps + 1);
  // A heap made in a destroyed one's place starts from zero.
  HeapDestroy(other);
  other = HeapCreate(0, 0, 0);
  EXPECT_EQ(platform::HeapCountsOf(other).allocations, 0);
  HeapDestroy(other);
}

struct ResizeCase {
  SIZE_T from;
  SIZE_T to;
  DWORD flags;
};

class ReAllocTest : public HeapTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ReAllocTest, KeepsTheContentsAndClearsAGrownTailOnRequest) {
  const ResizeCase& c = GetParam();
  auto* block = static_cast<unsigned char*>(HeapAlloc(heap_, 0, c.from));
  ASSERT_NE(block, nullptr);
  // Each byte holds i * 7 + 1 truncated to eight bits (i = 37 gives 260, stored as 4), so a byte
  // copied from the wrong offset shows up as a mismatch.
  for (SIZE_T i = 0; i < c.from; ++i) block[i] = static_cast<unsigned char>(i * 7 + 1);

  auto* resized = static_cast<unsigned char*>(HeapReAlloc(heap_, c.flags, block, c.to));
  ASSERT_NE(resized, nullptr);
  SIZE_T kept = std::min(c.from, c.to);
  for (SIZE_T i = 0; i < kept; ++i) ASSERT_EQ(resized[i], static_cast<unsigned char>(i * 7 + 1)) << i;
  // The new tail can only be checked when the block grew and zeroing was requested. A shrink has
  // no tail, and without the flag the tail's contents are unspecified.
  if ((c.flags & HEAP_ZERO_MEMORY) && c.to > c.from) {
    EXPECT_TRUE(AllBytesAre(resized + c.from, c.to - c.from, 0));
  }
  // After the resize exactly one block is live, holding c.to bytes. For {100, 0, 0} that gives {1,
  // 0}: a resize to zero keeps the block alive.
  EXPECT_EQ(CountsOf(heap_), (Counts{1, static_cast<std::int64_t>(c.to)}));
  EXPECT_EQ(HeapFree(heap_, 0, resized), TRUE);
}

INSTANTIATE_TEST_SUITE_P(Resizes, ReAllocTest, ::testing::Values(
    ResizeCase{16, 64, HEAP_ZERO_MEMORY},
    ResizeCase{1, 100'000, HEAP_ZERO_MEMORY},
    ResizeCase{4000, 4001, HEAP_ZERO_MEMORY},
    ResizeCase{16, 64, 0},
    ResizeCase{64, 16, HEAP_ZERO_MEMORY},
    ResizeCase{64, 16, 0},
    ResizeCase{100, 100, HEAP_ZERO_MEMORY},
    ResizeCase{100, 0, 0}));

TEST_F(HeapTest, AForeignBlockIsRefused) {
  HANDLE other = HeapCreate(0, 0, 0);
  ASSERT_NE(other, nullptr);
  void* foreign = HeapAlloc(other, 0, 32);
  ASSERT_NE(foreign, nullptr);
  // Both calls on the wrong heap must fail and leave both heaps' counts untouched, as the two
  // checks after them confirm.
  EXPECT_EQ(HeapFree(heap_, 0, foreign), FALSE);
  EXPECT_EQ(HeapReAlloc(heap_, 0, foreign, 64), nullptr);
  EXPECT_EQ(CountsOf(other), (Counts{1, 32}));
  EXPECT_EQ(CountsOf(heap_), (Counts{0, 0}));
  EXPECT_EQ(HeapFree(other, 0, foreign), TRUE);
  EXPECT_EQ(HeapDestroy(other), TRUE);
}

TEST_F(HeapTest, DestroyReleasesEveryLiveBlock) {
  platform::HeapCounts before = platform::AllHeapCounts();
  HANDLE doomed = HeapCreate(0, 0, 0);
  ASSERT_NE(doomed, nullptr);
  std::int64_t bytes = 0;
  // The six sizes sum to 111,111 bytes, which must appear both in doomed's own counts and as the
  // rise in the totals across all heaps.
  for (SIZE_T size : {1, 10, 100, 1000, 10'000, 100'000}) {
    ASSERT_NE(HeapAlloc(doomed, 0, size), nullptr);
    bytes += static_cast<std::int64_t>(size);
  }
  EXPECT_EQ(CountsOf(doomed), (Counts{6, bytes}));
  platform::HeapCounts during = platform::AllHeapCounts();
  EXPECT_EQ(during.liveBlocks, before.liveBlocks + 6);
  EXPECT_EQ(during.liveBytes, before.liveBytes + bytes);

  EXPECT_EQ(HeapDestroy(doomed), TRUE);
  // The leak checker of the sanitised build sees whether the blocks were really freed.
  EXPECT_EQ(CountsOf(platform::AllHeapCounts()), CountsOf(before));
  // Once destroyed, the handle reads as {0, 0}, is no heap, refuses allocation and cannot be
  // destroyed a second time.
  EXPECT_EQ(CountsOf(doomed), (Counts{0, 0}));
  EXPECT_FALSE(platform::IsHeap(doomed));
  EXPECT_EQ(HeapAlloc(doomed, 0, 8), nullptr);
  EXPECT_EQ(HeapDestroy(doomed), FALSE);
}

TEST_F(HeapTest, ALimitMakesAllocationsFail) {
  platform::SetHeapLimit(heap_, 100);
  // Fills the block with 0x5A so that the refused resize further down can be shown to have left
  // its bytes unchanged.
  auto* big = static_cast<unsigned char*>(HeapAlloc(heap_, 0, 60));
  ASSERT_NE(big, nullptr);
  std::memset(big, 0x5A, 60);
  // 60 + 41 = 101 goes over the limit of 100, while 60 + 40 = 100 fits exactly.
  EXPECT_EQ(HeapAlloc(heap_, 0, 41), nullptr);
  void* fits = HeapAlloc(heap_, 0, 40);
  EXPECT_NE(fits, nullptr);
  // A refused resize leaves the old block as it was.
  EXPECT_EQ(HeapReAlloc(heap_, 0, big, 61), nullptr);
  EXPECT_TRUE(AllBytesAre(big, 60, 0x5A));
  EXPECT_EQ(CountsOf(heap_), (Counts{2, 100}));
  // Shrinking is always allowed.
  big = static_cast<unsigned char*>(HeapReAlloc(heap_, 0, big, 30));
  ASSERT_NE(big, nullptr);
  EXPECT_NE(HeapAlloc(heap_, 0, 30), nullptr);

  // A limit of 0 removes the cap, so a million bytes are granted on top of what is already live.
  platform::SetHeapLimit(heap_, 0);
  EXPECT_NE(HeapAlloc(heap_, 0, 1'000'000), nullptr);
}

TEST(HeapCreateTest, MaximumSizeCapsTheHeap) {
  HANDLE heap = HeapCreate(0, 0, 64);
  ASSERT_NE(heap, nullptr);
  // Under a maximum of 64, a request for 64 is granted. Once it is held, even one more byte is
  // refused, and a single 65-byte request is refused from the start.
  EXPECT_EQ(HeapAlloc(heap, 0, 65), nullptr);
  EXPECT_NE(HeapAlloc(heap, 0, 64), nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 1), nullptr);
  EXPECT_EQ(HeapDestroy(heap), TRUE);
}

TEST(HeapCreateTest, AnUnserialisedHeapWorks) {
  HANDLE heap = HeapCreate(HEAP_NO_SERIALIZE, 4096, 0);
  ASSERT_NE(heap, nullptr);
  void* block = HeapAlloc(heap, HEAP_ZERO_MEMORY, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllBytesAre(block, 100, 0));
  // Growing with HEAP_ZERO_MEMORY clears the new 100 bytes. The first 100 were already zero from
  // the allocation, so all 200 must read as zero.
  block = HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, 200);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllBytesAre(block, 200, 0));
  EXPECT_EQ(CountsOf(heap), (Counts{1, 200}));
  EXPECT_EQ(HeapFree(heap, HEAP_NO_SERIALIZE, block), TRUE);
  EXPECT_EQ(CountsOf(heap), (Counts{0, 0}));
  EXPECT_EQ(HeapDestroy(heap), TRUE);
}

TEST(HeapCreateTest, HeapsAreSeparate) {
  HANDLE a = HeapCreate(0, 0, 0);
  HANDLE b = HeapCreate(0, 0, 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  ASSERT_NE(HeapAlloc(a, 0, 5), nullptr);
  EXPECT_EQ(CountsOf(a), (Counts{1, 5}));
  EXPECT_EQ(CountsOf(b), (Counts{0, 0}));
  EXPECT_EQ(HeapDestroy(a), TRUE);
  EXPECT_EQ(HeapDestroy(b), TRUE);
}

TEST(HeapCreateTest, HandlesThatNameNoHeapAreRefused) {
  HANDLE destroyed = HeapCreate(0, 0, 0);
  ASSERT_NE(destroyed, nullptr);
  ASSERT_EQ(HeapDestroy(destroyed), TRUE);
  int local = 0;
  // The candidates are a null handle, an invented address, the address of a stack variable, an
  // address one byte inside a destroyed heap's handle, and that destroyed handle itself. None of
  // them may be accepted as a heap.
  for (HANDLE bad : {HANDLE{nullptr}, reinterpret_cast<HANDLE>(0x1234), static_cast<HANDLE>(&local),
                     static_cast<HANDLE>(static_cast<char*>(destroyed) + 1), destroyed}) {
    EXPECT_EQ(HeapAlloc(bad, 0, 8), nullptr) << bad;
    EXPECT_EQ(HeapReAlloc(bad, 0, nullptr, 8), nullptr) << bad;
    EXPECT_EQ(HeapFree(bad, 0, nullptr), FALSE) << bad;
    EXPECT_EQ(HeapDestroy(bad), FALSE) << bad;
    EXPECT_FALSE(platform::IsHeap(bad)) << bad;
    EXPECT_EQ(CountsOf(bad), (Counts{0, 0})) << bad;
    // Called only to show that setting a limit on a bad handle returns without harm.
    platform::SetHeapLimit(bad, 10);  // ignored
  }
}

TEST(HeapThreadTest, ASerialisedHeapKeepsItsCountsUnderSeveralThreads) {
  HANDLE heap = HeapCreate(0, 0, 0);
  ASSERT_NE(heap, nullptr);
  constexpr int kThreads = 4;
  constexpr int kRounds = 5000;
  // kept is sized before any thread starts, and each thread pushes only to its own entry, so no
  // two threads ever touch the same vector.
  std::vector<std::vector<void*>> kept(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        // Sizes cycle through 1 to 64. Rounds with i divisible by 3 double the block through
        // HeapReAlloc, and rounds with i divisible by 4 keep it while all other rounds free it.
        auto size = static_cast<SIZE_T>(i % 64 + 1);
        void* block = HeapAlloc(heap, HEAP_ZERO_MEMORY, size);
        if (!block) continue;
        if (i % 3 == 0) block = HeapReAlloc(heap, 0, block, size * 2);
        if (i % 4 == 0) kept[static_cast<std::size_t>(t)].push_back(block);
        else HeapFree(heap, 0, block);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::int64_t blocks = 0, bytes = 0;
  // Repeats the threads' arithmetic for the kept rounds only (i = 0, 4, 8, …). For example i = 0
  // keeps 1 * 2 = 2 bytes, i = 4 keeps 5 bytes and i = 12 keeps 13 * 2 = 26 bytes, and the
  // per-thread result is then multiplied by kThreads.
  for (int i = 0; i < kRounds; i += 4) {
    blocks += 1;
    bytes += (i % 64 + 1) * (i % 3 == 0 ? 2 : 1);
  }
  EXPECT_EQ(CountsOf(heap), (Counts{blocks * kThreads, bytes * kThreads}));

  threads.clear();
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Frees the kept blocks from several threads at once, so the frees are also run concurrently
      // before the counts must return to zero.
      for (void* block : kept[static_cast<std::size_t>(t)]) HeapFree(heap, 0, block);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(CountsOf(heap), (Counts{0, 0}));
  EXPECT_EQ(HeapDestroy(heap), TRUE);
}

}  // namespace
