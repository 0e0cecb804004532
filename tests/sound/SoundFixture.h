// What the sound tests share: the sound library started afresh on the headless audio output
// at 44100 Hz stereo, loads from exactly sized blocks, and views of a loaded sound's buffer
// and of the mixed output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "WaveImages.h"
#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Module.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundState.h"

namespace sound_test {

namespace headless = platform::headless;

inline constexpr int kOutputRate = 44100;

// The output split into its two channels.
struct Stereo {
  std::vector<int> left;
  std::vector<int> right;
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::SetAudioAvailable(true);
    headless::SetAudioFormat({kOutputRate, 2});
    ASSERT_NE(InitSoundSystem(), nullptr);
  }

  void TearDown() override {
    EndSound();
    platform::RestoreModules();
    headless::SetAudioAvailable(true);
  }

  // Loads from a block exactly as long as the image, so that a read past it is caught.
  static std::intptr_t Load(ObjectNumber number, const Bytes& image) {
    std::unique_ptr<BYTE[]> block(new BYTE[image.size()]);
    if (!image.empty()) std::memcpy(block.get(), image.data(), image.size());
    return LoadSoundFromMemory(number, block.get(), image.size());
  }

  static SoundRecord* Record(ObjectNumber number) { return LookupObjectAs<SoundRecord>(SoundLibrary.table, number); }

  // The bytes a sound's buffer holds; empty when there is no such sound.
  static Bytes SoundBytes(ObjectNumber number) {
    SoundRecord* record = Record(number);
    if (!record) return {};
    void* part1 = nullptr;
    DWORD bytes1 = 0;
    EXPECT_EQ(record->buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    const auto* begin = static_cast<const std::uint8_t*>(part1);
    Bytes bytes(begin, begin + bytes1);
    EXPECT_EQ(record->buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
    return bytes;
  }

  static WAVEFORMATEX SoundFormat(ObjectNumber number) {
    WAVEFORMATEX format{};
    if (SoundRecord* record = Record(number)) {
      EXPECT_EQ(record->buffer->GetFormat(&format, sizeof format, nullptr), DS_OK);
    }
    return format;
  }

  static DWORD Status(IDirectSoundBuffer* buffer) {
    DWORD status = 0xFFFFFFFF;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return status;
  }

  static DWORD Cursor(IDirectSoundBuffer* buffer) {
    DWORD play = 0xFFFFFFFF;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
    return play;
  }

  static int InstanceCount(ObjectNumber number) {
    int count = 0;
    if (SoundRecord* record = Record(number))
      for (ChainNode* node = record->instances; node; node = node->next) ++count;
    return count;
  }

  static Stereo Pull(int frames) {
    const std::vector<std::int16_t> samples = headless::PullAudio(frames);
    Stereo stereo;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
      stereo.left.push_back(samples[i]);
      stereo.right.push_back(samples[i + 1]);
    }
    return stereo;
  }
};

// A mono 16-bit sound at the output rate: each output frame is one of its samples.
inline Bytes Mono16(const std::vector<std::int16_t>& samples) { return Wave(1, kOutputRate, 16, Samples16(samples)); }

// A mono 16-bit sound of `frames` samples of one value.
inline Bytes Constant16(std::int16_t value, int frames) {
  return Mono16(std::vector<std::int16_t>(static_cast<std::size_t>(frames), value));
}

// 0, step, 2 step, … : a signal whose every frame tells where it came from.
inline std::vector<std::int16_t> Ramp(int frames, int step = 10) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<std::int16_t>(i * step));
  return samples;
}

inline std::vector<int> Repeat(int value, int count) {
  return std::vector<int>(static_cast<std::size_t>(count), value);
}

}  // namespace sound_test
