// Playing buffers: play and stop, the cursor, the status, the end of a one-shot sound, looping,
// duplicates and releases while playing.
#include <numeric>

#include "SoundFixture.h"

namespace dsound_test {
namespace {

using PlaybackTest = SoundTest;

// Samples 1, 2, 3, ... : each output frame shows which frame of the buffer was playing.
std::vector<std::int16_t> Ramp(int frames) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  std::iota(samples.begin(), samples.end(), std::int16_t{1});
  return samples;
}

std::vector<int> Ints(std::initializer_list<int> values) { return values; }

TEST_F(PlaybackTest, PlayStopAndStatus) {
  Buffer buffer = Samples16(Ramp(8));
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->Play(1, 0, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Play(0, 1, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Play(0, 0, 2), DSERR_INVALIDPARAM);
  EXPECT_EQ(Status(buffer.get()), 0u);

  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(Pull(3).left, Ints({1, 2, 3}));
  // Playing again replaces the flags and keeps the cursor.
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING);
  EXPECT_EQ(Cursor(buffer.get()), 6u);
  EXPECT_EQ(Pull(2).left, Ints({4, 5}));

  // Stop keeps the cursor; nothing plays and nothing moves until the next Play.
  ASSERT_EQ(buffer->Stop(), DS_OK);
  EXPECT_EQ(Status(buffer.get()), 0u);
  EXPECT_EQ(Pull(4).left, Ints({0, 0, 0, 0}));
  EXPECT_EQ(Cursor(buffer.get()), 10u);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(2).left, Ints({6, 7}));
}

TEST_F(PlaybackTest, CurrentPositionMovesTheCursorByWholeFrames) {
  Buffer buffer = Samples16(Ramp(8), 2);  // 4 stereo frames of 4 bytes
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->SetCurrentPosition(7), DS_OK);
  EXPECT_EQ(Cursor(buffer.get()), 4u);
  EXPECT_EQ(buffer->SetCurrentPosition(16), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetCurrentPosition(0xFFFFFFFF), DSERR_INVALIDPARAM);
  EXPECT_EQ(Cursor(buffer.get()), 4u);
  DWORD play = 0;
  EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 4u);
  EXPECT_EQ(buffer->GetCurrentPosition(nullptr, nullptr), DS_OK);

  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  Stereo out = Pull(2);
  EXPECT_EQ(out.left, Ints({3, 5}));
  EXPECT_EQ(out.right, Ints({4, 6}));
}

TEST_F(PlaybackTest, OneShotStopsAtItsEndWithTheCursorAtZero) {
  Buffer buffer = Samples16(Ramp(4));
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(4).left, Ints({1, 2, 3, 4}));
  // It ended exactly with the pull and says so at once.
  EXPECT_EQ(Status(buffer.get()), 0u);
  EXPECT_EQ(Cursor(buffer.get()), 0u);
  EXPECT_EQ(Pull(2).left, Ints({0, 0}));

  ASSERT_EQ(buffer->SetCurrentPosition(4), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(5).left, Ints({3, 4, 0, 0, 0}));
  EXPECT_EQ(Status(buffer.get()), 0u);
  EXPECT_EQ(Cursor(buffer.get()), 0u);
}

TEST_F(PlaybackTest, LoopingWrapsAndStopsOnlyWhenTold) {
  Buffer buffer = Samples16(Ramp(3));
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Pull(7).left, Ints({1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(Cursor(buffer.get()), 2u);
  // A long pull wraps many times, across the mixer's slices.
  std::vector<int> left = Pull(3000).left;
  for (std::size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], static_cast<int>((i + 1) % 3) + 1) << i;
  EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // Dropping the looping flag lets the sound run out at its end.
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(4).left, Ints({2, 3, 0, 0}));
  EXPECT_EQ(Status(buffer.get()), 0u);
}

TEST_F(PlaybackTest, DuplicatesShareTheDataButNotTheCursor) {
  Buffer original = Samples16(Ramp(8));
  ASSERT_TRUE(original);
  ASSERT_EQ(original->SetVolume(-600), DS_OK);
  ASSERT_EQ(original->SetPan(-300), DS_OK);
  ASSERT_EQ(original->SetFrequency(22050), DS_OK);
  ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  Pull(3);

  IDirectSoundBuffer* made = nullptr;
  EXPECT_EQ(sound_->DuplicateSoundBuffer(original.get(), nullptr), DSERR_INVALIDPARAM);
  ASSERT_EQ(sound_->DuplicateSoundBuffer(original.get(), &made), DS_OK);
  Buffer duplicate(made);
  ASSERT_NE(duplicate.get(), original.get());
  EXPECT_EQ(Status(duplicate.get()), 0u);
  EXPECT_EQ(Cursor(duplicate.get()), 0u);
  LONG volume = 0, pan = 0;
  DWORD frequency = 0;
  ASSERT_EQ(duplicate->GetVolume(&volume), DS_OK);
  ASSERT_EQ(duplicate->GetPan(&pan), DS_OK);
  ASSERT_EQ(duplicate->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(volume, -600);
  EXPECT_EQ(pan, -300);
  EXPECT_EQ(frequency, 22050u);

  // Data written through one is heard through the other, which outlives the original.
  ASSERT_EQ(original->Stop(), DS_OK);
  std::int16_t loud[8] = {7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000};
  Write(original.get(), 0, loud, sizeof loud);
  original.reset();
  ASSERT_EQ(duplicate->SetVolume(0), DS_OK);
  ASSERT_EQ(duplicate->SetPan(0), DS_OK);
  ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(2).left, Ints({7000, 7000}));
  EXPECT_EQ(Cursor(duplicate.get()), 2u);  // one frame at half the output rate
}

TEST_F(PlaybackTest, ReleasingAPlayingBufferSilencesIt) {
  Buffer keeps = Constant16(100);
  Buffer goes = Constant16(1000);
  ASSERT_TRUE(keeps && goes);
  ASSERT_EQ(keeps->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(goes->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Pull(2).left, Ints({1100, 1100}));
  IDirectSoundBuffer* released = goes.get();
  EXPECT_EQ(released->AddRef(), 2u);
  EXPECT_EQ(released->Release(), 1u);
  EXPECT_EQ(Pull(1).left, Ints({1100}));
  goes.reset();
  EXPECT_EQ(Pull(2).left, Ints({100, 100}));
  DWORD status = 0;
  EXPECT_EQ(released->GetStatus(&status), DSERR_INVALIDCALL);
  EXPECT_EQ(released->Stop(), DSERR_INVALIDCALL);
  EXPECT_EQ(released->Release(), 0u);
}

}  // namespace
}  // namespace dsound_test
