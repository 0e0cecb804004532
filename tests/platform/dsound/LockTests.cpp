// Lending sound data: the ranges Lock hands out, with the wrap-around part, and the checks of
// Unlock.
#include "SoundFixture.h"

namespace dsound_test {
namespace {

using LockTest = SoundTest;

// With 8-bit mono, each byte is one frame, so offsets and byte counts match frame counts.
constexpr DWORD kSize = 100;

TEST_F(LockTest, RangesWrapAroundOrAreRefused) {
  struct Case {
    const char* name;
    DWORD offset;
    DWORD bytes;
    DWORD flags;
    bool secondPart;  // a place for the wrap-around part is given
    HRESULT expected;
    // The expected first-part offset and the two part sizes, checked only when expected is DS_OK.
    DWORD offset1, bytes1, bytes2;
  };
  // Here "wraps" turns 90 + 20 into 10 bytes at the end and 10 at the start. With no second part,
  // the same lock stops at 10. Locking the entire buffer from 50 gives 50 and 50. From the write
  // cursor the offset is 40, the position set below.
  const Case cases[] = {
      {"whole", 0, 100, 0, true, DS_OK, 0, 100, 0},
      {"inside", 10, 20, 0, true, DS_OK, 10, 20, 0},
      {"up to the end", 60, 40, 0, true, DS_OK, 60, 40, 0},
      {"wraps", 90, 20, 0, true, DS_OK, 90, 10, 10},
      {"wraps to just before the offset", 1, 100, 0, true, DS_OK, 1, 99, 1},
      {"no second part: stops at the end", 90, 20, 0, false, DS_OK, 90, 10, 0},
      {"entire buffer ignores bytes", 50, 7, DSBLOCK_ENTIREBUFFER, true, DS_OK, 50, 50, 50},
      {"from the write cursor ignores offset", 99, 10, DSBLOCK_FROMWRITECURSOR, true, DS_OK, 40, 10, 0},
      {"no bytes", 0, 0, 0, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"offset at the end", 100, 1, 0, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"offset far out", 0xFFFFFFF0, 32, 0, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"more than the buffer", 0, 101, 0, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"most bytes there are", 10, 0xFFFFFFFF, 0, true, DSERR_INVALIDPARAM, 0, 0, 0},
      {"unknown flag", 0, 10, 4, true, DSERR_INVALIDPARAM, 0, 0, 0},
  };
  Buffer buffer = Create(Pcm(1, 8, 22050), kSize);
  ASSERT_TRUE(buffer);
  // The DSBLOCK_FROMWRITECURSOR row relies on this position of 40 on a buffer that is not playing.
  ASSERT_EQ(buffer->SetCurrentPosition(40), DS_OK);
  void* base = nullptr;
  DWORD whole = 0;
  // This lock gives the buffer's base address, which every expected part pointer is computed from.
  ASSERT_EQ(buffer->Lock(0, kSize, &base, &whole, nullptr, nullptr, 0), DS_OK);
  ASSERT_EQ(buffer->Unlock(base, whole, nullptr, 0), DS_OK);

  for (const Case& c : cases) {
    void* part1 = base;
    void* part2 = base;
    // Both pointers and sizes start non-null and non-zero, so the checks show what Lock wrote.
    DWORD bytes1 = 1234, bytes2 = 1234;
    HRESULT result = buffer->Lock(c.offset, c.bytes, &part1, &bytes1, c.secondPart ? &part2 : nullptr,
                                  c.secondPart ? &bytes2 : nullptr, c.flags);
    ASSERT_EQ(result, c.expected) << c.name;
    // A refused lock must clear the first part's pointer and size.
    if (result != DS_OK) {
      EXPECT_EQ(part1, nullptr) << c.name;
      EXPECT_EQ(bytes1, 0u) << c.name;
      continue;
    }
    EXPECT_EQ(part1, static_cast<BYTE*>(base) + c.offset1) << c.name;
    EXPECT_EQ(bytes1, c.bytes1) << c.name;
    if (c.secondPart) {
      EXPECT_EQ(bytes2, c.bytes2) << c.name;
      // The second part starts at the buffer's base when the lock wraps, and is null when it does
      // not.
      EXPECT_EQ(part2, c.bytes2 ? base : nullptr) << c.name;
    }
    // Each lock is given back in full before the next row, as a second lock over the same bytes
    // may not be allowed.
    EXPECT_EQ(buffer->Unlock(part1, bytes1, c.secondPart ? part2 : nullptr, bytes2), DS_OK) << c.name;
  }
}

TEST_F(LockTest, WrappedWriteLandsAtBothEnds) {
  Buffer buffer = Create(Pcm(1, 8, 22050), kSize);
  ASSERT_TRUE(buffer);
  std::vector<BYTE> bytes(20);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i + 1);
  // Writes values 1 to 20 starting at offset 90 of a 100-byte buffer.
  Write(buffer.get(), 90, bytes.data(), 20);

  void* part = nullptr;
  DWORD size = 0;
  ASSERT_EQ(buffer->Lock(0, kSize, &part, &size, nullptr, nullptr, 0), DS_OK);
  const BYTE* data = static_cast<const BYTE*>(part);
  EXPECT_EQ(data[90], 1);
  EXPECT_EQ(data[99], 10);
  EXPECT_EQ(data[0], 11);
  EXPECT_EQ(data[9], 20);
  // Bytes 10 to 89 were never written. They still hold 128, the 8-bit silence value.
  EXPECT_EQ(data[10], 128);  // the rest is still 8-bit silence
  EXPECT_EQ(buffer->Unlock(part, size, nullptr, 0), DS_OK);
}

TEST_F(LockTest, UnlockTakesBackOnlyWhatWasLent) {
  Buffer buffer = Create(Pcm(1, 8, 22050), kSize);
  Buffer other = Create(Pcm(1, 8, 22050), kSize);
  ASSERT_TRUE(buffer && other);
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  // From 90 with 20 bytes, part1 is 10 bytes at offset 90 and part2 is 10 bytes at the buffer's
  // start.
  ASSERT_EQ(buffer->Lock(90, 20, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
  BYTE* start = static_cast<BYTE*>(part2);

  EXPECT_EQ(buffer->Unlock(nullptr, 0, nullptr, 0), DSERR_INVALIDPARAM);
  // The pointer lies in the buffer but was never lent.
  EXPECT_EQ(buffer->Unlock(start + 50, 10, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(part1, bytes1 + 1, part2, bytes2), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2 + 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, start + 1, bytes2), DSERR_INVALIDPARAM);
  // The same pointers are refused by a buffer that did not lend them.
  EXPECT_EQ(other->Unlock(part1, bytes1, part2, bytes2), DSERR_INVALIDPARAM);
  // Fewer bytes than lent: what was written.
  EXPECT_EQ(buffer->Unlock(part1, 5, part2, 0), DS_OK);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DSERR_INVALIDPARAM);

  // A lock that did not wrap has no second part to give back.
  ASSERT_EQ(buffer->Lock(0, 10, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
  // A non-null second part is refused when the lock handed out none.
  EXPECT_EQ(buffer->Unlock(part1, bytes1, start, 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
}

TEST_F(LockTest, LockNeedsItsFirstPart) {
  Buffer buffer = Create(Pcm(1, 8, 22050), kSize);
  ASSERT_TRUE(buffer);
  void* part = nullptr;
  DWORD bytes = 0;
  EXPECT_EQ(buffer->Lock(0, 10, nullptr, &bytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 10, &part, nullptr, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
  // A second-part pointer with no place for its size is refused, and part stays null.
  EXPECT_EQ(buffer->Lock(0, 10, &part, &bytes, &part, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(part, nullptr);
}

TEST_F(LockTest, LockedDataPlaysSilenceWhileTimeGoesOn) {
  Buffer buffer = Constant16(1000, 16);
  ASSERT_TRUE(buffer);
  void* part = nullptr;
  DWORD bytes = 0;
  // Locks the first 8 bytes, which are 4 frames of 16-bit mono.
  ASSERT_EQ(buffer->Lock(0, 8, &part, &bytes, nullptr, nullptr, 0), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Playback moves past the locked frames but sends silence for them. The cursor advances 4 frames
  // × 2 bytes = 8.
  EXPECT_EQ(Pull(4).left, std::vector<int>(4, 0));
  EXPECT_EQ(Cursor(buffer.get()), 8u);
  std::int16_t loud[4] = {2000, 2000, 2000, 2000};
  std::memcpy(part, loud, sizeof loud);
  ASSERT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);
  // Frames 4..15 hold 1000, then the loop comes back to what was written.
  std::vector<int> expected(12, 1000);
  expected.insert(expected.end(), 4, 2000);
  // After 12 frames, the loop wraps the 16-frame buffer back to frames 0 to 3, which now hold
  // 2000.
  EXPECT_EQ(Pull(16).left, expected);
}

}  // namespace
}  // namespace dsound_test
