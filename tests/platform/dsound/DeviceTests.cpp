// The sound device: creation on the host's audio output, its release, the cooperative level
// and the primary buffer.
#include "SoundFixture.h"

namespace dsound_test {
namespace {

using DeviceTest = SoundTest;

TEST_F(DeviceTest, WithoutAnAudioDeviceCreationFailsAndNothingOpens) {
  // The fixture's device is dropped first, so the output is closed before the no-device attempt.
  sound_.reset();
  ASSERT_FALSE(platform::headless::IsAudioOpen());
  platform::headless::SetAudioAvailable(false);
  // The out pointer starts non-null to show that a failed create writes nullptr into it.
  IDirectSound* sound = reinterpret_cast<IDirectSound*>(std::uintptr_t{0x1234});
  EXPECT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(sound, nullptr);
  EXPECT_FALSE(platform::headless::IsAudioOpen());
  // The failed attempt left nothing behind that would hold the output.
  platform::headless::SetAudioAvailable(true);
  // A create that works again after the failure shows nothing was left holding the output.
  OpenDevice();
  EXPECT_TRUE(platform::headless::IsAudioOpen());
}

TEST_F(DeviceTest, CreationArgumentsAreChecked) {
  EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
  int outer = 0;
  IDirectSound* sound = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &sound, &outer), DSERR_NOAGGREGATION);
  // An arbitrary GUID that matches no output device.
  GUID device{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(DirectSoundCreate(&device, &sound, nullptr), DSERR_NODRIVER);
  // The fixture's device holds the output.
  EXPECT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DSERR_ALLOCATED);
  EXPECT_EQ(sound, nullptr);
  EXPECT_TRUE(platform::headless::IsAudioOpen());
}

TEST_F(DeviceTest, LastReleaseClosesTheOutputAndFreesTheBuffers) {
  Buffer buffer = Constant16(1000);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Taking the device from the fixture lets the test make the final Release itself.
  IDirectSound* sound = sound_.release();
  // AddRef returning 2 shows the fixture held exactly one reference. The creation of a buffer did
  // not add one.
  EXPECT_EQ(sound->AddRef(), 2u);
  EXPECT_EQ(sound->Release(), 1u);
  EXPECT_TRUE(platform::headless::IsAudioOpen());
  EXPECT_EQ(sound->Release(), 0u);
  // The output closes only on the release that brings the count to 0.
  EXPECT_FALSE(platform::headless::IsAudioOpen());
  // The looping buffer no longer reaches the mix, so eight pulled frames are all silence.
  EXPECT_EQ(Pull(8).left, std::vector<int>(8, 0));

  // Neither the device nor its buffer is alive any more.
  EXPECT_EQ(sound->Release(), 0u);
  // After destruction, reference counting reports 0 and other methods return DSERR_INVALIDCALL.
  EXPECT_EQ(sound->AddRef(), 0u);
  EXPECT_EQ(sound->SetCooperativeLevel(window_, DSSCL_NORMAL), DSERR_INVALIDCALL);
  DWORD status = 0;
  EXPECT_EQ(buffer->GetStatus(&status), DSERR_INVALIDCALL);
  EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_INVALIDCALL);
  EXPECT_EQ(buffer->Release(), 0u);
  // The buffer went with its device, so the wrapper lets go of the pointer without one more call.
  buffer.release();
}

TEST_F(DeviceTest, CooperativeLevelNeedsAWindowAndAKnownLevel) {
  HWND invented = reinterpret_cast<HWND>(std::uintptr_t{0xBAD0});
  // A null or made-up window is refused even with a level that is valid.
  EXPECT_EQ(sound_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
  EXPECT_EQ(sound_->SetCooperativeLevel(invented, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
  struct Case {
    DWORD level;
    HRESULT expected;
  };
  // Normal, priority and exclusive are accepted. 0, DSSCL_WRITEPRIMARY and 5 are refused.
  for (Case c :
       {Case{DSSCL_NORMAL, DS_OK}, Case{DSSCL_PRIORITY, DS_OK}, Case{DSSCL_EXCLUSIVE, DS_OK},
        Case{0, DSERR_INVALIDPARAM}, Case{DSSCL_WRITEPRIMARY, DSERR_INVALIDPARAM}, Case{5, DSERR_INVALIDPARAM}})
    EXPECT_EQ(sound_->SetCooperativeLevel(window_, c.level), c.expected) << "level " << c.level;

  HWND gone = CreateWindowExA(0, "SoundTestWindow", "gone", 0, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(DestroyWindow(gone));
  // A handle to a destroyed window is refused like one that never existed.
  EXPECT_EQ(sound_->SetCooperativeLevel(gone, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
}

TEST_F(DeviceTest, BuffersNeedACooperativeLevel) {
  sound_.reset();
  IDirectSound* sound = nullptr;
  // This new device has never had SetCooperativeLevel called, unlike the fixture's.
  ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
  sound_.reset(sound);
  WAVEFORMATEX format = Pcm(1, 16, 22050);
  DSBUFFERDESC desc = Description(kRuntimeFlags, 1000, &format);
  IDirectSoundBuffer* buffer = nullptr;
  // Without a level, creating a buffer fails and leaves the out pointer null.
  EXPECT_EQ(sound_->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_PRIOLEVELNEEDED);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(DeviceTest, PrimaryBufferIsSharedAndReportsTheOutputFormat) {
  DSBUFFERDESC desc = Description(DSBCAPS_PRIMARYBUFFER, 0, nullptr);
  IDirectSoundBuffer* first = nullptr;
  IDirectSoundBuffer* second = nullptr;
  ASSERT_EQ(sound_->CreateSoundBuffer(&desc, &first, nullptr), DS_OK);
  ASSERT_EQ(sound_->CreateSoundBuffer(&desc, &second, nullptr), DS_OK);
  // Both requests return the same object, and each request adds a reference.
  EXPECT_EQ(first, second);
  // The second request's reference is dropped, leaving the one that primary will own.
  EXPECT_EQ(second->Release(), 1u);
  Buffer primary(first);

  WAVEFORMATEX format{};
  DWORD written = 0;
  ASSERT_EQ(primary->GetFormat(&format, sizeof format, &written), DS_OK);
  EXPECT_EQ(written, sizeof(WAVEFORMATEX));
  EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.nSamplesPerSec, 44100u);
  EXPECT_EQ(format.wBitsPerSample, 16);
  EXPECT_EQ(format.nBlockAlign, 4);
  // The byte rate is 44100 × 4 = 176400 for 16-bit stereo.
  EXPECT_EQ(format.nAvgBytesPerSec, 176400u);

  // A new format is accepted but the output keeps its own.
  WAVEFORMATEX wanted = Pcm(2, 16, 22050);
  // SetFormat reports success, yet GetFormat still shows 44100 afterwards.
  EXPECT_EQ(primary->SetFormat(&wanted), DS_OK);
  ASSERT_EQ(primary->GetFormat(&format, sizeof format, nullptr), DS_OK);
  EXPECT_EQ(format.nSamplesPerSec, 44100u);
  WAVEFORMATEX bad = Pcm(2, 24, 22050);
  EXPECT_EQ(primary->SetFormat(&bad), DSERR_BADFORMAT);
  EXPECT_EQ(primary->SetFormat(nullptr), DSERR_INVALIDPARAM);
  ASSERT_EQ(sound_->SetCooperativeLevel(window_, DSSCL_NORMAL), DS_OK);
  // The earlier SetFormat calls worked at the fixture's level. After dropping to DSSCL_NORMAL, the
  // same call needs a higher level.
  EXPECT_EQ(primary->SetFormat(&wanted), DSERR_PRIOLEVELNEEDED);
}

TEST_F(DeviceTest, PrimaryBufferOffersOnlyItsOwnSubset) {
  WAVEFORMATEX format = Pcm(2, 16, 44100);
  IDirectSoundBuffer* buffer = nullptr;
  DSBUFFERDESC sized = Description(DSBCAPS_PRIMARYBUFFER, 4096, nullptr);
  // A primary description must give size 0, no format and no frequency control. Each of these
  // three breaks one of those rules.
  EXPECT_EQ(sound_->CreateSoundBuffer(&sized, &buffer, nullptr), DSERR_INVALIDPARAM);
  DSBUFFERDESC formatted = Description(DSBCAPS_PRIMARYBUFFER, 0, &format);
  EXPECT_EQ(sound_->CreateSoundBuffer(&formatted, &buffer, nullptr), DSERR_INVALIDPARAM);
  DSBUFFERDESC pitched = Description(DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLFREQUENCY, 0, nullptr);
  EXPECT_EQ(sound_->CreateSoundBuffer(&pitched, &buffer, nullptr), DSERR_INVALIDPARAM);

  DSBUFFERDESC desc = Description(DSBCAPS_PRIMARYBUFFER, 0, nullptr);
  ASSERT_EQ(sound_->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  Buffer primary(buffer);
  void* part = nullptr;
  DWORD bytes = 0;
  // Locking the primary is refused at this level, and the DSSCL_WRITEPRIMARY level is itself
  // refused by SetCooperativeLevel.
  EXPECT_EQ(primary->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_PRIOLEVELNEEDED);
  EXPECT_EQ(part, nullptr);
  EXPECT_EQ(primary->SetCurrentPosition(0), DSERR_INVALIDCALL);
  DWORD cursor = 0;
  EXPECT_EQ(primary->GetCurrentPosition(&cursor, nullptr), DSERR_INVALIDCALL);
  LONG volume = 0;
  // The primary is made without volume or frequency controls, so both reads report
  // DSERR_CONTROLUNAVAIL.
  EXPECT_EQ(primary->GetVolume(&volume), DSERR_CONTROLUNAVAIL);
  DWORD frequency = 0;
  EXPECT_EQ(primary->GetFrequency(&frequency), DSERR_CONTROLUNAVAIL);
  IDirectSoundBuffer* duplicate = nullptr;
  // Only a secondary buffer can be duplicated.
  EXPECT_EQ(sound_->DuplicateSoundBuffer(primary.get(), &duplicate), DSERR_INVALIDCALL);
  EXPECT_EQ(duplicate, nullptr);

  // The output only ever plays on, looping.
  EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Status(primary.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // Stop is accepted and clears the status, even though the output keeps its own format and
  // timing.
  EXPECT_EQ(primary->Stop(), DS_OK);
  EXPECT_EQ(Status(primary.get()), 0u);
  EXPECT_EQ(primary->Restore(), DS_OK);
}

}  // namespace
}  // namespace dsound_test
