// The SDL backend's audio output on SDL's dummy driver: the format is known before the first
// pull, pulls arrive on SDL's thread, and none runs after the device is closed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/SdlAudio.h"

namespace {

using namespace std::chrono_literals;

struct PullLog {
  std::atomic<long> frames{0};
  std::atomic<int> calls{0};
  std::atomic<int> badFormat{0};
  const platform::AudioFormat* obtained = nullptr;
};

void Pull(std::int16_t* samples, int frames, void* context) {
  auto* log = static_cast<PullLog*>(context);
  // The format was handed back before the device started pulling.
  if (log->obtained->sampleRate != 44100 || log->obtained->channels != 2) log->badFormat.fetch_add(1);
  for (int i = 0; i < frames * 2; ++i) samples[i] = 0;
  log->frames.fetch_add(frames);
  log->calls.fetch_add(1);
}

bool WaitForPulls(const PullLog& log, int calls) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (log.calls.load() < calls) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(SdlAudioTest, PullsOnItsThreadUntilClosed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::sdl::SdlAudio audio;
  platform::AudioFormat obtained{0, 0};
  PullLog log;
  log.obtained = &obtained;
  ASSERT_TRUE(audio.Open(&Pull, &log, obtained));
  EXPECT_EQ(obtained.sampleRate, 44100);
  EXPECT_EQ(obtained.channels, 2);
  ASSERT_TRUE(WaitForPulls(log, 3));
  EXPECT_GT(log.frames.load(), 0);

  audio.Close();
  const int calls = log.calls.load();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(log.calls.load(), calls);
  EXPECT_EQ(log.badFormat.load(), 0);

  // Open again, and again while open: the newest pull is the one that runs.
  PullLog second;
  second.obtained = &obtained;
  ASSERT_TRUE(audio.Open(&Pull, &log, obtained));
  ASSERT_TRUE(audio.Open(&Pull, &second, obtained));
  const int firstCalls = log.calls.load();
  ASSERT_TRUE(WaitForPulls(second, 2));
  EXPECT_EQ(log.calls.load(), firstCalls);
  audio.Close();
  audio.Close();
}

TEST(SdlAudioTest, FailsWithoutAnAudioDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::sdl::SdlAudio audio;
  platform::AudioFormat obtained{0, 0};
  PullLog log;
  log.obtained = &obtained;
  EXPECT_FALSE(audio.Open(&Pull, &log, obtained));
  EXPECT_FALSE(audio.Open(nullptr, &log, obtained));
  audio.Close();
  EXPECT_EQ(log.calls.load(), 0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
