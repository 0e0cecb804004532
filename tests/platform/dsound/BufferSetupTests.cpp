// Making secondary buffers: the formats and descriptions accepted and refused, a new buffer's
// defaults, its format, and which controls it offers.
#include "SoundFixture.h"

namespace dsound_test {
namespace {

using BufferSetupTest = SoundTest;

// A valid 16-bit mono 22050 Hz PCM format with only the tag changed, so a refusal can come only
// from the tag.
WAVEFORMATEX Tagged(WORD tag) {
  WAVEFORMATEX format = Pcm(1, 16, 22050);
  format.wFormatTag = tag;
  return format;
}

WAVEFORMATEX MisalignedBlock() {
  WAVEFORMATEX format = Pcm(2, 16, 22050);
  // Two 16-bit channels take 4 bytes per frame, so a block align of 2 disagrees with the other
  // fields.
  format.nBlockAlign = 2;
  return format;
}

TEST_F(BufferSetupTest, FormatsAreAcceptedOrRefused) {
  struct Case {
    const char* name;
    WAVEFORMATEX format;
    HRESULT expected;
  };
  // Rates from 100 to 200000 are accepted, as the boundary rows show at each end and one past it.
  // Only 8 or 16 bits and 1 or 2 channels are accepted.
  const Case cases[] = {
      {"8-bit mono", Pcm(1, 8, 11025), DS_OK},
      {"8-bit stereo", Pcm(2, 8, 22050), DS_OK},
      {"16-bit mono", Pcm(1, 16, 44100), DS_OK},
      {"16-bit stereo", Pcm(2, 16, 48000), DS_OK},
      {"lowest rate", Pcm(1, 16, 100), DS_OK},
      {"highest rate", Pcm(2, 8, 200000), DS_OK},
      {"rate too low", Pcm(1, 16, 99), DSERR_BADFORMAT},
      {"rate too high", Pcm(1, 16, 200001), DSERR_BADFORMAT},
      {"rate 0", Pcm(1, 16, 0), DSERR_BADFORMAT},
      {"ADPCM", Tagged(2), DSERR_BADFORMAT},
      {"float", Tagged(3), DSERR_BADFORMAT},
      {"extensible", Tagged(0xFFFE), DSERR_BADFORMAT},
      {"24-bit", Pcm(2, 24, 44100), DSERR_BADFORMAT},
      {"4-bit", Pcm(1, 4, 44100), DSERR_BADFORMAT},
      {"no channels", Pcm(0, 16, 44100), DSERR_BADFORMAT},
      {"3 channels", Pcm(3, 16, 44100), DSERR_BADFORMAT},
      {"block too small", MisalignedBlock(), DSERR_BADFORMAT},
  };
  for (const Case& c : cases) {
    // 1200 bytes is a whole number of frames for every format here: 1200 / 4 = 300 for 16-bit
    // stereo and 1200 / 6 = 200 for 24-bit stereo. Any refusal therefore comes from the format,
    // not the size.
    DSBUFFERDESC desc = Description(kRuntimeFlags, 1200, &c.format);
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound_->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected) << c.name;
    // The out pointer starts null and must be filled only when creation succeeds.
    EXPECT_EQ(buffer != nullptr, c.expected == DS_OK) << c.name;
    if (buffer) buffer->Release();
  }
}

TEST_F(BufferSetupTest, DescriptionsAreChecked) {
  const WAVEFORMATEX stereo = Pcm(2, 16, 22050);
  const WAVEFORMATEX mono8 = Pcm(1, 8, 22050);
  struct Case {
    const char* name;
    DSBUFFERDESC desc;
    HRESULT expected;
  };
  DSBUFFERDESC wrongSize = Description(kRuntimeFlags, 400, &stereo);
  // Overwrites the record size that Description filled, so this row tests the size field alone.
  wrongSize.dwSize = 36;
  // 3D, position notification and hardware placement are all refused. For sizes, 402 bytes is
  // 100.5 stereo frames. The below-minimum row uses 8-bit mono, where every byte count is whole
  // frames, so only the minimum is tested. The last row shows that flags without DSBCAPS_STATIC
  // are accepted.
  const Case cases[] = {
      {"record size", wrongSize, DSERR_INVALIDPARAM},
      {"no format", Description(kRuntimeFlags, 400, nullptr), DSERR_INVALIDPARAM},
      {"3D", Description(DSBCAPS_CTRL3D, 400, &stereo), DSERR_INVALIDPARAM},
      {"notifications", Description(DSBCAPS_CTRLPOSITIONNOTIFY, 400, &stereo), DSERR_INVALIDPARAM},
      {"hardware", Description(DSBCAPS_LOCHARDWARE, 400, &stereo), DSERR_INVALIDPARAM},
      {"no bytes", Description(0, 0, &stereo), DSERR_INVALIDPARAM},
      {"under the minimum", Description(0, DSBSIZE_MIN - 1, &mono8), DSERR_INVALIDPARAM},
      {"half a frame", Description(0, 402, &stereo), DSERR_INVALIDPARAM},
      {"over the maximum", Description(0, DSBSIZE_MAX + 1, &stereo), DSERR_INVALIDPARAM},
      {"minimum", Description(0, DSBSIZE_MIN, &stereo), DS_OK},
      {"not static", Description(DSBCAPS_CTRLVOLUME, 400, &stereo), DS_OK},
  };
  for (const Case& c : cases) {
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound_->CreateSoundBuffer(&c.desc, &buffer, nullptr), c.expected) << c.name;
    if (buffer) buffer->Release();
  }
  DSBUFFERDESC good = Description(0, 400, &stereo);
  // A null description is refused whether or not an out pointer is given.
  EXPECT_EQ(sound_->CreateSoundBuffer(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
  IDirectSoundBuffer* buffer = nullptr;
  EXPECT_EQ(sound_->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
  int outer = 0;
  // Any non-null outer pointer gives DSERR_NOAGGREGATION, and the out pointer stays null.
  EXPECT_EQ(sound_->CreateSoundBuffer(&good, &buffer, &outer), DSERR_NOAGGREGATION);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(BufferSetupTest, ShortFormatChunkIsReadWithoutItsMissingTail) {
  // A 16-byte format chunk ends where cbSize would start; the buffer reads only what PCM needs.
  const WAVEFORMATEX full = Pcm(1, 16, 22050);
  // Exactly 16 bytes are allocated, so any read of cbSize would fall past the end of the chunk.
  auto chunk = std::make_unique<BYTE[]>(16);
  std::memcpy(chunk.get(), &full, 16);
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(chunk.get());
  // The truncated chunk is passed where a full WAVEFORMATEX is expected.
  DSBUFFERDESC desc = Description(kRuntimeFlags, 200, format);
  IDirectSoundBuffer* created = nullptr;
  ASSERT_EQ(sound_->CreateSoundBuffer(&desc, &created, nullptr), DS_OK);
  Buffer buffer(created);
  WAVEFORMATEX reported{};
  ASSERT_EQ(buffer->GetFormat(&reported, sizeof reported, nullptr), DS_OK);
  EXPECT_EQ(reported.nSamplesPerSec, 22050u);
  // The reported format always comes back whole, with cbSize 0 even though the caller never
  // supplied it.
  EXPECT_EQ(reported.cbSize, 0);
}

TEST_F(BufferSetupTest, NewBufferStartsAtDefaults) {
  WAVEFORMATEX format = Pcm(2, 16, 22050);
  format.nAvgBytesPerSec = 12345;  // a wrong byte rate is not a reason to refuse a sound
  format.cbSize = 0;
  // Create's default caps must include volume, pan and frequency, since all three getters below
  // succeed.
  Buffer buffer = Create(format, 4000);
  ASSERT_TRUE(buffer);
  LONG volume = 1, pan = 1;
  DWORD frequency = 0;
  ASSERT_EQ(buffer->GetVolume(&volume), DS_OK);
  ASSERT_EQ(buffer->GetPan(&pan), DS_OK);
  ASSERT_EQ(buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(pan, 0);
  // The starting frequency is the format's nSamplesPerSec.
  EXPECT_EQ(frequency, 22050u);
  EXPECT_EQ(Status(buffer.get()), 0u);
  EXPECT_EQ(Cursor(buffer.get()), 0u);

  WAVEFORMATEX reported{};
  DWORD written = 0;
  // With no target and size 0, GetFormat only reports the size it needs.
  EXPECT_EQ(buffer->GetFormat(nullptr, 0, &written), DS_OK);
  EXPECT_EQ(written, sizeof(WAVEFORMATEX));
  // One byte short of a full WAVEFORMATEX is refused rather than partly filled.
  EXPECT_EQ(buffer->GetFormat(&reported, sizeof reported - 1, &written), DSERR_INVALIDPARAM);
  ASSERT_EQ(buffer->GetFormat(&reported, sizeof reported, &written), DS_OK);
  EXPECT_EQ(reported.nChannels, 2);
  EXPECT_EQ(reported.nBlockAlign, 4);
  // The byte rate is recomputed as 22050 × 4 = 88200, not copied from the 12345 that was passed
  // in.
  EXPECT_EQ(reported.nAvgBytesPerSec, 88200u);
  // A secondary buffer's format is fixed once it is made.
  EXPECT_EQ(buffer->SetFormat(&format), DSERR_INVALIDCALL);
}

TEST_F(BufferSetupTest, ControlsAnswerOnlyWhenTheBufferWasMadeWithThem) {
  // The cases are no controls, each control alone, and all of them, so every control is checked
  // both present and absent.
  for (DWORD caps : {DWORD{0}, DSBCAPS_CTRLVOLUME, DSBCAPS_CTRLPAN, DSBCAPS_CTRLFREQUENCY, kAllControls}) {
    Buffer buffer = Create(Pcm(1, 16, 22050), 200, caps);
    ASSERT_TRUE(buffer);
    // For example, with caps = DSBCAPS_CTRLPAN, the pan calls return DS_OK and the volume and
    // frequency calls return DSERR_CONTROLUNAVAIL.
    auto expected = [caps](DWORD control) { return (caps & control) ? DS_OK : DSERR_CONTROLUNAVAIL; };
    LONG value = 0;
    DWORD frequency = 0;
    EXPECT_EQ(buffer->SetVolume(-100), expected(DSBCAPS_CTRLVOLUME)) << caps;
    EXPECT_EQ(buffer->GetVolume(&value), expected(DSBCAPS_CTRLVOLUME)) << caps;
    EXPECT_EQ(buffer->SetPan(100), expected(DSBCAPS_CTRLPAN)) << caps;
    EXPECT_EQ(buffer->GetPan(&value), expected(DSBCAPS_CTRLPAN)) << caps;
    EXPECT_EQ(buffer->SetFrequency(11025), expected(DSBCAPS_CTRLFREQUENCY)) << caps;
    EXPECT_EQ(buffer->GetFrequency(&frequency), expected(DSBCAPS_CTRLFREQUENCY)) << caps;
  }
}

TEST_F(BufferSetupTest, ControlValuesAreRangeChecked) {
  Buffer buffer = Create(Pcm(1, 16, 22050), 200);
  ASSERT_TRUE(buffer);
  struct Case {
    const char* name;
    HRESULT result;
    HRESULT expected;
  };
  // The calls run as the array is built, in row order. The last accepted value for each control is
  // what the reads below find.
  const Case cases[] = {
      {"volume above max", buffer->SetVolume(1), DSERR_INVALIDPARAM},
      {"volume below min", buffer->SetVolume(-10001), DSERR_INVALIDPARAM},
      {"volume min", buffer->SetVolume(DSBVOLUME_MIN), DS_OK},
      {"pan past left", buffer->SetPan(-10001), DSERR_INVALIDPARAM},
      {"pan past right", buffer->SetPan(10001), DSERR_INVALIDPARAM},
      {"pan right", buffer->SetPan(DSBPAN_RIGHT), DS_OK},
      {"frequency too low", buffer->SetFrequency(99), DSERR_INVALIDPARAM},
      {"frequency too high", buffer->SetFrequency(200001), DSERR_INVALIDPARAM},
      {"frequency max", buffer->SetFrequency(DSBFREQUENCY_MAX), DS_OK},
      {"null volume", buffer->GetVolume(nullptr), DSERR_INVALIDPARAM},
      {"null pan", buffer->GetPan(nullptr), DSERR_INVALIDPARAM},
      {"null frequency", buffer->GetFrequency(nullptr), DSERR_INVALIDPARAM},
      {"null status", buffer->GetStatus(nullptr), DSERR_INVALIDPARAM},
  };
  // Results are compared only after all the calls have run, so a failure points to the row by
  // name.
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;

  // Refused values changed nothing; DSBFREQUENCY_ORIGINAL goes back to the format's rate.
  LONG volume = 0, pan = 0;
  DWORD frequency = 0;
  ASSERT_EQ(buffer->GetVolume(&volume), DS_OK);
  ASSERT_EQ(buffer->GetPan(&pan), DS_OK);
  ASSERT_EQ(buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(volume, DSBVOLUME_MIN);
  EXPECT_EQ(pan, DSBPAN_RIGHT);
  EXPECT_EQ(frequency, DSBFREQUENCY_MAX);
  // DSBFREQUENCY_ORIGINAL restores the rate from the buffer's format, 22050 here, not the last
  // value set.
  ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  ASSERT_EQ(buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(frequency, 22050u);
}

TEST_F(BufferSetupTest, InventedBufferIsRefusedWithoutBeingRead) {
  // An address never returned by CreateSoundBuffer, used to call buffer methods directly.
  auto* invented = reinterpret_cast<IDirectSoundBuffer*>(std::uintptr_t{0xDEAD0});
  DWORD status = 0;
  LONG volume = 0;
  void* part = nullptr;
  DWORD bytes = 0;
  // Reference counting through it reports 0 both ways instead of counting.
  EXPECT_EQ(invented->AddRef(), 0u);
  EXPECT_EQ(invented->Release(), 0u);
  EXPECT_EQ(invented->GetStatus(&status), DSERR_INVALIDCALL);
  EXPECT_EQ(invented->SetVolume(0), DSERR_INVALIDCALL);
  EXPECT_EQ(invented->GetVolume(&volume), DSERR_INVALIDCALL);
  EXPECT_EQ(invented->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  EXPECT_EQ(invented->Play(0, 0, 0), DSERR_INVALIDCALL);
  EXPECT_EQ(invented->Restore(), DSERR_INVALIDCALL);
  IDirectSoundBuffer* duplicate = nullptr;
  // Passed as an argument rather than called through, it is refused as a bad parameter, and the
  // out pointer stays null.
  EXPECT_EQ(sound_->DuplicateSoundBuffer(invented, &duplicate), DSERR_INVALIDPARAM);
  EXPECT_EQ(duplicate, nullptr);
}

}  // namespace
}  // namespace dsound_test
