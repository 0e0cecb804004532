// What the sound tests share: a window, a sound device on the headless audio output at
// 44100 Hz stereo, buffers that release themselves, and helpers to fill buffers and pull sound.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/dsound/DirectSound.h"
#include "platform/kernel/Module.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

namespace dsound_test {

struct Releaser {
  template <typename Interface>
  void operator()(Interface* object) const {
    object->Release();
  }
};
template <typename Interface>
using Ref = std::unique_ptr<Interface, Releaser>;
using Buffer = Ref<IDirectSoundBuffer>;

constexpr int kOutputRate = 44100;
constexpr DWORD kAllControls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
// The flags the runtime makes its sound buffers with.
constexpr DWORD kRuntimeFlags = DSBCAPS_STATIC | kAllControls | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;

// A PCM format with a consistent block and byte rate.
inline WAVEFORMATEX Pcm(WORD channels, WORD bits, DWORD rate) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  format.wBitsPerSample = bits;
  return format;
}

inline DSBUFFERDESC Description(DWORD flags, DWORD bytes, const WAVEFORMATEX* format) {
  return DSBUFFERDESC{sizeof(DSBUFFERDESC), flags, bytes, 0, format};
}

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::headless::SetAudioAvailable(true);
    platform::headless::SetAudioFormat({kOutputRate, 2});
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SoundTestWindow";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    window_ = CreateWindowExA(0, "SoundTestWindow", "sound", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    OpenDevice();
  }

  void TearDown() override {
    sound_.reset();
    platform::headless::SetAudioAvailable(true);
    platform::headless::SetAudioFormat({kOutputRate, 2});
    platform::ResetWindowSystem();
  }

  // A new device at the priority level on the output format in force (the old one released).
  void OpenDevice() {
    sound_.reset();
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    sound_.reset(sound);
    ASSERT_EQ(sound_->SetCooperativeLevel(window_, DSSCL_PRIORITY), DS_OK);
  }

  // A secondary buffer, or null when creation failed (with the failure reported).
  Buffer Create(const WAVEFORMATEX& format, DWORD bytes, DWORD flags = kRuntimeFlags) {
    DSBUFFERDESC desc = Description(flags, bytes, &format);
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound_->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    return Buffer(buffer);
  }

  // Copies bytes into a buffer at an offset through Lock and Unlock.
  static void Write(IDirectSoundBuffer* buffer, DWORD offset, const void* bytes, DWORD size) {
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    ASSERT_EQ(buffer->Lock(offset, size, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    ASSERT_EQ(bytes1 + bytes2, size);
    std::memcpy(part1, bytes, bytes1);
    if (bytes2) std::memcpy(part2, static_cast<const BYTE*>(bytes) + bytes1, bytes2);
    ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
  }

  // A 16-bit buffer holding these samples (interleaved when stereo).
  Buffer Samples16(const std::vector<std::int16_t>& samples, WORD channels = 1, DWORD rate = kOutputRate,
                   DWORD flags = kRuntimeFlags) {
    const auto size = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
    Buffer buffer = Create(Pcm(channels, 16, rate), size, flags);
    if (buffer) Write(buffer.get(), 0, samples.data(), size);
    return buffer;
  }

  // A mono 16-bit buffer at the output rate holding `frames` copies of one value.
  Buffer Constant16(std::int16_t value, int frames = 64) {
    return Samples16(std::vector<std::int16_t>(static_cast<std::size_t>(frames), value));
  }

  // Pulls stereo frames from the output and splits them into the two channels.
  struct Stereo {
    std::vector<int> left;
    std::vector<int> right;
  };
  static Stereo Pull(int frames) {
    std::vector<std::int16_t> samples = platform::headless::PullAudio(frames);
    Stereo stereo;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
      stereo.left.push_back(samples[i]);
      stereo.right.push_back(samples[i + 1]);
    }
    return stereo;
  }

  static DWORD Status(IDirectSoundBuffer* buffer) {
    DWORD status = 0xFFFFFFFF;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return status;
  }

  static DWORD Cursor(IDirectSoundBuffer* buffer) {
    DWORD play = 0xFFFFFFFF, write = 0xFFFFFFFF;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, write);
    return play;
  }

  HWND window_ = nullptr;
  Ref<IDirectSound> sound_;
};

}  // namespace dsound_test
