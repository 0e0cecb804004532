// Starting and ending the sound library: without an audio device or without DSOUND.DLL every
// operation is safe and answers 0; a second start keeps the sounds; the end lets the device go.
#include "SoundFixture.h"
#include "TempFiles.h"
#include "runtime/display/Display.h"

namespace sound_test {
namespace {

// Starts nothing itself: each test sets up the host and module it means to start on.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EndSound();
    headless::SetAudioAvailable(true);
    headless::SetAudioFormat({kOutputRate, 2});
  }
  void TearDown() override {
    EndSound();
    platform::RestoreModules();
    headless::SetAudioAvailable(true);
  }
};

// Everything the game may call after a failed start: nothing plays, nothing breaks.
void ExpectEverythingIsInert() {
  TempFiles files;
  const std::string path = files.Write("tone.wav", Constant16(1000, 64));
  EXPECT_EQ(LoadSoundFile(0, path.c_str()), 0);
  EXPECT_EQ(LoadSoundFile(AnyNumber, path.c_str()), 0);
  const Bytes image = Constant16(1000, 64);
  EXPECT_EQ(LoadSoundFromMemory(1, image.data(), image.size()), 0);
  EXPECT_EQ(PlaySoundObject(0, kSoundLoop), 0);
  EXPECT_EQ(PlaySoundObject(0, kSoundOverlap), 0);
  StopSoundObject(0);
  StopSoundObject(-1);
  FreeSoundObject(0);
  EndSound();
  EXPECT_FALSE(headless::IsAudioOpen());
  EXPECT_EQ(platform::ModuleReferences("DSOUND.DLL"), 0);
}

TEST_F(SoundSystemTest, WithoutAnAudioDeviceEverythingReturnsZero) {
  headless::SetAudioAvailable(false);
  EXPECT_EQ(InitSoundSystem(), nullptr);
  ExpectEverythingIsInert();
}

TEST_F(SoundSystemTest, WithoutDirectSoundEverythingReturnsZero) {
  platform::WithdrawModule("DSOUND.DLL");
  EXPECT_EQ(InitSoundSystem(), nullptr);
  ExpectEverythingIsInert();

  platform::RestoreModules();
  platform::WithdrawEntry("DSOUND.DLL", "DirectSoundCreate");
  EXPECT_EQ(InitSoundSystem(), nullptr);
  ExpectEverythingIsInert();
}

TEST_F(SoundSystemTest, AFailedStartCanBeRetried) {
  headless::SetAudioAvailable(false);
  ASSERT_EQ(InitSoundSystem(), nullptr);
  headless::SetAudioAvailable(true);
  ASSERT_NE(InitSoundSystem(), nullptr);
  EXPECT_TRUE(headless::IsAudioOpen());
  EXPECT_EQ(platform::ModuleReferences("DSOUND.DLL"), 1);
  EXPECT_NE(Display.screenWindow, nullptr);
}

TEST_F(SoundSystemTest, ASecondStartKeepsTheSoundsAndTheDevice) {
  ObjectTable* table = InitSoundSystem();
  ASSERT_NE(table, nullptr);
  const Bytes image = Constant16(1000, 64);
  ASSERT_NE(LoadSoundFromMemory(0, image.data(), image.size()), 0);
  ASSERT_EQ(PlaySoundObject(0, kSoundLoop), 1);
  EXPECT_EQ(InitSoundSystem(), table);
  EXPECT_EQ(platform::ModuleReferences("DSOUND.DLL"), 1);
  EXPECT_EQ(headless::PullAudio(4), std::vector<std::int16_t>(8, 1000));
}

TEST_F(SoundSystemTest, EndFreesEverySoundAndLetsTheDeviceGo) {
  ASSERT_NE(InitSoundSystem(), nullptr);
  const Bytes image = Constant16(1000, 64);
  ASSERT_NE(LoadSoundFromMemory(0, image.data(), image.size()), 0);
  const std::intptr_t handle = LoadSoundFromMemory(AnyNumber, image.data(), image.size());
  ASSERT_NE(handle, 0);
  ASSERT_EQ(PlaySoundObject(0, kSoundLoop), 1);
  ASSERT_NE(PlaySoundObject(handle, kSoundOverlap | kSoundLoop), 0);

  EndSound();
  EXPECT_FALSE(headless::IsAudioOpen());
  EXPECT_EQ(platform::ModuleReferences("DSOUND.DLL"), 0);
  EXPECT_EQ(PlaySoundObject(0, 0), 0);
  EXPECT_EQ(PlaySoundObject(handle, 0), 0);
  EndSound();  // a second end finds nothing to do

  // The next start makes a new device.
  ASSERT_NE(InitSoundSystem(), nullptr);
  EXPECT_TRUE(headless::IsAudioOpen());
  ASSERT_NE(LoadSoundFromMemory(0, image.data(), image.size()), 0);
  ASSERT_EQ(PlaySoundObject(0, 0), 1);
  EXPECT_EQ(headless::PullAudio(2), std::vector<std::int16_t>(4, 1000));
}

}  // namespace
}  // namespace sound_test
