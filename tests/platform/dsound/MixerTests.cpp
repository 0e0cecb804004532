// What the mixer makes of simple signals: gains of the volume and pan laws, sample formats,
// sums and clipping, resampling, the output's channels and the primary buffer's controls.
#include "SoundFixture.h"

namespace dsound_test {
namespace {

using MixerTest = SoundTest;

std::vector<int> Repeat(int value, int count) { return std::vector<int>(static_cast<std::size_t>(count), value); }

// Constant16 makes 64 frames, so with looping the 300-frame pull wraps the buffer several times.
// At volume 0 and centre pan every sample, even a negative one, must come out exactly as written
// on both channels.
TEST_F(MixerTest, ConstantAtFullVolumeComesOutUnchangedOnBothChannels) {
  Buffer buffer = Constant16(-12345);
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  Stereo out = Pull(300);
  EXPECT_EQ(out.left, Repeat(-12345, 300));
  EXPECT_EQ(out.right, Repeat(-12345, 300));
}

// Both controls are in hundredths of a decibel, and a pan turns down only the far channel. For
// example, pan -600 leaves left at 10000 and gives right 10000 * 10^(-600/2000) = 5012. Volume
// -600 with pan -600 adds up to -1200 on the right, giving 2512. At -9999 the gain is 10000 *
// 10^(-9999/2000) ≈ 0.1, which rounds to 0.
TEST_F(MixerTest, VolumeAndPanAttenuateInHundredthsOfADecibel) {
  struct Case {
    LONG volume;
    LONG pan;
    int left;
    int right;
  };
  // 10000 * 10^(-600/2000) = 5011.9; 10000 * 10^(-1200/2000) = 2511.9.
  const Case cases[] = {
      {0, 0, 10000, 10000},        {-600, 0, 5012, 5012},    {0, DSBPAN_LEFT, 10000, 0},
      {0, DSBPAN_RIGHT, 0, 10000}, {0, -600, 10000, 5012},   {0, 600, 5012, 10000},
      {-600, -600, 5012, 2512},    {DSBVOLUME_MIN, 0, 0, 0}, {-9999, 0, 0, 0},
  };
  Buffer buffer = Constant16(10000);
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // One looping buffer serves every case: the settings change before each 4-frame pull, so each
  // pull shows only that case's gains.
  for (const Case& c : cases) {
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
    Stereo out = Pull(4);
    EXPECT_EQ(out.left, Repeat(c.left, 4)) << "volume " << c.volume << " pan " << c.pan;
    EXPECT_EQ(out.right, Repeat(c.right, 4)) << "volume " << c.volume << " pan " << c.pan;
  }
}

// An 8-bit sample is heard as (sample - 128) * 256. For example, 255 gives 127 * 256 = 32512, 0
// gives -32768 and 129 gives 256.
TEST_F(MixerTest, EightBitSamplesAreUnsignedAroundTheMiddle) {
  struct Case {
    BYTE sample;
    int expected;
  };
  for (Case c : {Case{128, 0}, Case{255, 32512}, Case{0, -32768}, Case{129, 256}}) {
    // 16 bytes are 16 mono frames at the output rate, played once, so the 16-frame pull covers
    // exactly the whole sound.
    Buffer buffer = Create(Pcm(1, 8, kOutputRate), 16);
    ASSERT_TRUE(buffer);
    std::vector<BYTE> bytes(16, c.sample);
    Write(buffer.get(), 0, bytes.data(), 16);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Stereo out = Pull(16);
    EXPECT_EQ(out.left, Repeat(c.expected, 16)) << int{c.sample};
    EXPECT_EQ(out.right, Repeat(c.expected, 16)) << int{c.sample};
  }
}

// Each buffer holds 2 stereo frames. The 8-bit frame (129, 126) becomes (256, -512), and added to
// (1000, -2000) that gives (1256, -2512). The third frame is 0 because both one-shot buffers have
// ended.
TEST_F(MixerTest, StereoChannelsStayApart) {
  Buffer sixteen = Samples16({1000, -2000, 1000, -2000}, 2);
  Buffer eight = Create(Pcm(2, 8, kOutputRate), 4);
  ASSERT_TRUE(sixteen && eight);
  BYTE bytes[4] = {128 + 1, 128 - 2, 128 + 1, 128 - 2};
  Write(eight.get(), 0, bytes, 4);
  ASSERT_EQ(sixteen->Play(0, 0, 0), DS_OK);
  ASSERT_EQ(eight->Play(0, 0, 0), DS_OK);
  Stereo out = Pull(3);
  EXPECT_EQ(out.left, (std::vector<int>{1256, 1256, 0}));
  EXPECT_EQ(out.right, (std::vector<int>{-2512, -2512, 0}));
}

// Buffers add first and the total is then clipped to 16 bits. For example, 20000 + 20000 = 40000
// becomes 32767, while 32767 + -32768 = -1 needs no clipping.
TEST_F(MixerTest, BuffersSumAndTheSumIsClipped) {
  struct Case {
    std::int16_t a;
    std::int16_t b;
    int expected;
  };
  for (Case c :
       {Case{1000, 2000, 3000}, Case{20000, 20000, 32767}, Case{-20000, -20000, -32768}, Case{32767, -32768, -1}}) {
    Buffer first = Constant16(c.a, 8);
    Buffer second = Constant16(c.b, 8);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    Stereo out = Pull(8);
    EXPECT_EQ(out.left, Repeat(c.expected, 8)) << c.a << " + " << c.b;
    EXPECT_EQ(out.right, Repeat(c.expected, 8)) << c.a << " + " << c.b;
  }
}

// At half the output rate each source frame spans two output frames, and the odd ones are
// midpoints. For example, between 2000 and -2000 the midpoint is 0, and between -2000 and the
// looped-back 0 it is -1000.
TEST_F(MixerTest, HalfRateBufferIsStretchedByLinearInterpolation) {
  Buffer buffer = Samples16({0, 1000, 2000, -2000}, 1, kOutputRate / 2);
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  // The last frame is held for its second half; then the sound has ended.
  EXPECT_EQ(Pull(10).left, (std::vector<int>{0, 500, 1000, 1500, 2000, 0, -2000, -2000, 0, 0}));

  // Looping, the last frame leads back to the first.
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // The one-shot play above ended with the cursor back at zero, so this play starts again from the
  // first frame.
  EXPECT_EQ(Pull(10).left, (std::vector<int>{0, 500, 1000, 1500, 2000, 0, -2000, -1000, 0, 500}));
}

// At double rate every other frame is skipped, so 4 output frames use up all 8 and the sound ends.
// At a quarter rate each step of 100 is spread over four frames in steps of 25, starting again
// from frame 0.
TEST_F(MixerTest, FrequencyChangesThePitch) {
  Buffer buffer = Samples16({0, 100, 200, 300, 400, 500, 600, 700});
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->SetFrequency(2 * kOutputRate), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(6).left, (std::vector<int>{0, 200, 400, 600, 0, 0}));
  EXPECT_EQ(Status(buffer.get()), 0u);

  ASSERT_EQ(buffer->SetFrequency(kOutputRate / 4), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Pull(6).left, (std::vector<int>{0, 25, 50, 75, 100, 125}));
}

// The output is mono here, so PullAudio gives one sample per frame and is read directly instead of
// through Pull, which splits pairs. The buffer rate equals the output rate, so there is no
// resampling: (1000 + 3000) / 2 = 2000.
TEST_F(MixerTest, MonoOutputTakesTheMiddleOfBothChannels) {
  platform::headless::SetAudioFormat({22050, 1});
  OpenDevice();
  Buffer buffer = Samples16({1000, 3000, 1000, 3000}, 2, 22050);
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(platform::headless::PullAudio(3), (std::vector<std::int16_t>{2000, 2000, 0}));
}

// The primary buffer is created with zero bytes and no format. Its volume and pan act on the
// summed 6000 + 4000 = 10000: -600 gives 5012, and a full left pan silences the right.
TEST_F(MixerTest, PrimaryVolumeAndPanApplyToTheWholeMix) {
  DSBUFFERDESC desc = Description(DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN, 0, nullptr);
  IDirectSoundBuffer* made = nullptr;
  ASSERT_EQ(sound_->CreateSoundBuffer(&desc, &made, nullptr), DS_OK);
  Buffer primary(made);
  Buffer first = Constant16(6000);
  Buffer second = Constant16(4000);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(second->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(primary->SetVolume(-600), DS_OK);
  ASSERT_EQ(primary->SetPan(DSBPAN_LEFT), DS_OK);
  Stereo out = Pull(2);
  EXPECT_EQ(out.left, Repeat(5012, 2));
  EXPECT_EQ(out.right, Repeat(0, 2));
  // The mix is no longer turned down once the primary buffer is gone.
  primary.reset();
  EXPECT_EQ(Pull(2).left, Repeat(10000, 2));
}

}  // namespace
}  // namespace dsound_test
