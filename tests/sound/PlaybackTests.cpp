// Playing sounds: restarts, looping, overlapping copies and their pruning, stopping one sound
// or all, freeing and reloading, and numbers that name no sound.
#include "SoundFixture.h"

namespace sound_test {
namespace {

using PlaybackTest = SoundTest;

// The ints the mixer should output for Ramp with the same step, starting at index `from`:
// RampValues(0, 3) is {0, 10, 20}.
std::vector<int> RampValues(int from, int count, int step = 10) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back((from + i) * step);
  return values;
}

TEST_F(PlaybackTest, LoopingRestartsAtTheEndAndPlayRestartsFromTheBeginning) {
  // Mono16 is at the output rate, so each sample becomes exactly one output frame on the left
  // side.
  ASSERT_NE(Load(0, Mono16(Ramp(50))), 0);
  ASSERT_EQ(PlaySoundObject(0, kSoundLoop), 1);
  EXPECT_EQ(Status(Record(0)->buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // 80 frames of a looping 50-frame sound: the whole ramp, then its first 30 frames again.
  std::vector<int> expected = RampValues(0, 50);
  const std::vector<int> second = RampValues(0, 30);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Pull(80).left, expected);

  // Playing a playing sound starts it again from its first frame.
  ASSERT_EQ(PlaySoundObject(0, kSoundLoop), 1);
  // The replay shows as the ramp's first values again, not as frame 80 of the loop.
  EXPECT_EQ(Pull(5).left, RampValues(0, 5));
  // And without the loop flag it plays to its end once.
  ASSERT_EQ(PlaySoundObject(0, 0), 1);
  // Played once: the 50 ramp values, then silence for the other 10 pulled frames.
  expected = RampValues(0, 50);
  expected.insert(expected.end(), 10, 0);
  EXPECT_EQ(Pull(60).left, expected);
}

TEST_F(PlaybackTest, OverlappingCopiesAddUpAndFinishedOnesArePruned) {
  ASSERT_NE(Load(0, Constant16(1000, 100)), 0);
  // An overlap play returns the copy's own pointer as its handle, which is why it can be looked up
  // in the instance chain below.
  const std::intptr_t first = PlaySoundObject(0, kSoundOverlap);
  const std::intptr_t second = PlaySoundObject(0, kSoundOverlap);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  SoundRecord* record = Record(0);
  EXPECT_EQ(ChainFind(record->instances, reinterpret_cast<void*>(first)), reinterpret_cast<void*>(first));
  EXPECT_EQ(ChainFind(record->instances, reinterpret_cast<void*>(second)), reinterpret_cast<void*>(second));
  EXPECT_EQ(Status(record->buffer), 0u);  // copies leave the sound's own buffer alone

  // Two copies of 1000 add up to 2000 for the sound's 100 frames, and the last 20 of the 120
  // pulled frames are silent.
  std::vector<int> expected = Repeat(2000, 100);
  expected.insert(expected.end(), 20, 0);
  EXPECT_EQ(Pull(120).left, expected);

  // Both have finished: the next copy lets them go.
  const std::intptr_t third = PlaySoundObject(0, kSoundOverlap);
  ASSERT_NE(third, 0);
  // A count of 1 shows that playing the third copy removed the two finished ones.
  EXPECT_EQ(InstanceCount(0), 1);
  EXPECT_EQ(ChainFind(record->instances, reinterpret_cast<void*>(third)), reinterpret_cast<void*>(third));
  EXPECT_EQ(Pull(10).left, Repeat(1000, 10));
}

TEST_F(PlaybackTest, CopiesStillPlayingOnceAreKeptAndLoopingOnesLetGo) {
  ASSERT_NE(Load(0, Constant16(1000, 100)), 0);
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap), 0);
  // After 50 of its 100 frames, the first copy is still playing when the second starts.
  Pull(50);
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap), 0);
  // Neither copy is pruned, because the first one still reports plain playing.
  EXPECT_EQ(InstanceCount(0), 2);
  EXPECT_EQ(Pull(10).left, Repeat(2000, 10));

  // A looping copy reports more than "playing" and goes at the next copy.
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap | kSoundLoop), 0);
  // The looping copy joins the two playing ones; the next overlap play drops it and adds a new
  // copy, so the count stays at 3.
  EXPECT_EQ(InstanceCount(0), 3);
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap), 0);
  EXPECT_EQ(InstanceCount(0), 3);
  // 3000 is the first copy, the second and the newest at 1000 each; the looping copy no longer
  // plays.
  EXPECT_EQ(Pull(10).left, Repeat(3000, 10));
}

TEST_F(PlaybackTest, CopiesTakeTheControlsTheSoundWasLoadedWith) {
  // The sound uses 22050 Hz, a rate unlike the output rate, so the frequency check shows the copy
  // took the sound's own rate.
  ASSERT_NE(Load(0, Wave(1, 22050, 16, Samples16(std::vector<std::int16_t>(10, 500)))), 0);
  auto* instance = reinterpret_cast<SoundInstance*>(PlaySoundObject(0, kSoundOverlap | kSoundLoop));
  ASSERT_NE(instance, nullptr);
  DWORD frequency = 0;
  LONG volume = 1, pan = 1;
  EXPECT_EQ(instance->buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(instance->buffer->GetVolume(&volume), DS_OK);
  EXPECT_EQ(instance->buffer->GetPan(&pan), DS_OK);
  EXPECT_EQ(frequency, 22050u);
  EXPECT_EQ(volume, DSBVOLUME_MAX);
  EXPECT_EQ(pan, DSBPAN_CENTER);
  EXPECT_EQ(Status(instance->buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(PlaybackTest, StopHaltsTheSoundButNotItsCopies) {
  ASSERT_NE(Load(0, Constant16(1000, 400)), 0);
  ASSERT_EQ(PlaySoundObject(0, kSoundLoop), 1);
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap | kSoundLoop), 0);
  // The sound's own buffer plus one looping copy sum to 2000.
  EXPECT_EQ(Pull(10).left, Repeat(2000, 10));

  StopSoundObject(0);
  EXPECT_EQ(Status(Record(0)->buffer), 0u);
  // Stopping also rewinds the play cursor to the start, not only the status.
  EXPECT_EQ(Cursor(Record(0)->buffer), 0u);
  // The looping copy plays on alone at 1000.
  EXPECT_EQ(Pull(10).left, Repeat(1000, 10));
}

TEST_F(PlaybackTest, StopMinusOneStopsEverySound) {
  ASSERT_NE(Load(0, Constant16(100, 400)), 0);
  ASSERT_NE(Load(7, Constant16(200, 400)), 0);
  // An AnyNumber load returns a handle, and that handle then serves as the sound's number in the
  // calls below.
  const std::intptr_t handle = Load(AnyNumber, Constant16(400, 400));
  ASSERT_NE(handle, 0);
  for (ObjectNumber number : {ObjectNumber{0}, ObjectNumber{7}, handle})
    ASSERT_EQ(PlaySoundObject(number, kSoundLoop), 1);
  // 100 + 200 + 400 = 700 while all three loop.
  EXPECT_EQ(Pull(10).left, Repeat(700, 10));

  // -1 is the number that means every sound.
  StopSoundObject(-1);
  EXPECT_EQ(Pull(10).left, Repeat(0, 10));
  for (ObjectNumber number : {ObjectNumber{0}, ObjectNumber{7}, handle}) {
    EXPECT_EQ(Status(Record(number)->buffer), 0u);
    EXPECT_EQ(Cursor(Record(number)->buffer), 0u);
  }
}

TEST_F(PlaybackTest, FreeWhilePlayingSilencesTheSoundAndItsCopies) {
  ASSERT_NE(Load(0, Constant16(1000, 400)), 0);
  ASSERT_EQ(PlaySoundObject(0, kSoundLoop), 1);
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap | kSoundLoop), 0);
  ASSERT_NE(PlaySoundObject(0, kSoundOverlap), 0);
  Pull(10);
  FreeSoundObject(0);
  EXPECT_EQ(Record(0), nullptr);
  // Freeing silences the sound's own buffer and both copies, including the looping one.
  EXPECT_EQ(Pull(10).left, Repeat(0, 10));
  // The freed number no longer names a sound, so playing it answers 0.
  EXPECT_EQ(PlaySoundObject(0, 0), 0);
  FreeSoundObject(0);  // twice is harmless
}

TEST_F(PlaybackTest, LoadingOverANumberFreesTheOldSoundAndItsCopies) {
  ASSERT_NE(Load(5, Constant16(1000, 400)), 0);
  ASSERT_EQ(PlaySoundObject(5, kSoundLoop), 1);
  ASSERT_NE(PlaySoundObject(5, kSoundOverlap | kSoundLoop), 0);
  // Loading over number 5 returns the new buffer's pointer and frees the old copies: none are
  // counted and nothing sounds.
  const std::intptr_t result = Load(5, Constant16(-300, 400));
  ASSERT_NE(result, 0);
  EXPECT_EQ(result, reinterpret_cast<std::intptr_t>(Record(5)->buffer));
  EXPECT_EQ(InstanceCount(5), 0);
  EXPECT_EQ(Pull(10).left, Repeat(0, 10));
  ASSERT_EQ(PlaySoundObject(5, 0), 1);
  EXPECT_EQ(Pull(10).left, Repeat(-300, 10));

  // A load that fails leaves the sound under the number as it was.
  EXPECT_EQ(Load(5, Bytes{'R', 'I', 'F', 'F'}), 0);
  // A bare "RIFF" tag fails to load, and the record already under 5 stays.
  EXPECT_NE(Record(5), nullptr);
}

TEST_F(PlaybackTest, HandlesNameTheirSoundUntilItIsFreed) {
  const std::intptr_t first = Load(AnyNumber, Constant16(10, 40));
  const std::intptr_t second = Load(AnyNumber, Constant16(20, 40));
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  ASSERT_EQ(PlaySoundObject(second, 0), 1);
  EXPECT_EQ(Pull(5).left, Repeat(20, 5));
  FreeSoundObject(second);
  // The freed handle answers 0, while the other handle still plays.
  EXPECT_EQ(PlaySoundObject(second, 0), 0);
  EXPECT_EQ(PlaySoundObject(first, 0), 1);
}

TEST_F(PlaybackTest, NumbersThatNameNoSoundDoNothing) {
  const std::intptr_t handle = Load(AnyNumber, Constant16(10, 40));
  ASSERT_NE(handle, 0);
  ASSERT_NE(Load(2, Constant16(10, 40)), 0);
  // Each value is either an empty slot, a negative number, or a value close to the valid handle or
  // far from it; none may act on the two loaded sounds.
  for (ObjectNumber number : {ObjectNumber{0}, ObjectNumber{1}, ObjectNumber{3}, ObjectNumber{100000}, ObjectNumber{-2},
                              handle + 1, handle ^ (ObjectNumber{1} << 30), ObjectNumber{1} << 62}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(PlaySoundObject(number, 0), 0);
    EXPECT_EQ(PlaySoundObject(number, kSoundOverlap | kSoundLoop), 0);
    StopSoundObject(number);
    FreeSoundObject(number);
  }
  // Silence plus both records still present show that none of the bad numbers touched a sound.
  EXPECT_EQ(Pull(5).left, Repeat(0, 5));
  EXPECT_NE(Record(2), nullptr);
  EXPECT_NE(Record(handle), nullptr);
  // Loads under numbers that can never name a slot fail.
  EXPECT_EQ(Load(-2, Constant16(10, 40)), 0);
  EXPECT_EQ(Load(handle, Constant16(10, 40)), 0);
}

}  // namespace
}  // namespace sound_test
