// The host's audio thread pulls the mixer while the main thread plays, changes and releases
// buffers, and finally the device itself.
#include <atomic>
#include <chrono>
#include <thread>

#include "SoundFixture.h"

namespace dsound_test {
namespace {

using ThreadTest = SoundTest;

// Pulls the output on its own thread, as the host's audio thread does, until destroyed.
class HostAudioThread {
 public:
  HostAudioThread()
      : thread_([this] {
          while (!done_.load()) {
            std::vector<std::int16_t> samples = platform::headless::PullAudio(700);
            EXPECT_EQ(samples.size(), 1400u);
            pulls_.fetch_add(1);
          }
        }) {}
  ~HostAudioThread() {
    done_.store(true);
    thread_.join();
  }
  void WaitForFirstPull() const {
    while (pulls_.load() == 0) std::this_thread::yield();
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<int> pulls_{0};
  std::thread thread_;
};

TEST_F(ThreadTest, MainThreadWorksOnBuffersWhileTheHostPulls) {
  HostAudioThread host;
  host.WaitForFirstPull();

  Buffer music = Samples16(std::vector<std::int16_t>(4000, 300), 2, 22050);
  ASSERT_TRUE(music);
  ASSERT_EQ(music->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  for (int round = 0; round < 200; ++round) {
    // Now and then the host gets time to mix between two changes, so that a change made
    // without the mixer's lock would meet a mix with nothing in between to order them.
    auto pause = [round] {
      if (round % 4 < 2) std::this_thread::sleep_for(std::chrono::microseconds(300));
    };
    Buffer effect = Constant16(static_cast<std::int16_t>(round * 10), 500);
    ASSERT_TRUE(effect);
    ASSERT_EQ(effect->Play(0, 0, round % 2 ? DSBPLAY_LOOPING : 0), DS_OK);
    pause();
    IDirectSoundBuffer* copy = nullptr;
    ASSERT_EQ(sound_->DuplicateSoundBuffer(effect.get(), &copy), DS_OK);
    Buffer overlap(copy);
    ASSERT_EQ(overlap->SetFrequency(22050 + round * 100), DS_OK);
    pause();
    ASSERT_EQ(overlap->Play(0, 0, 0), DS_OK);
    pause();
    ASSERT_EQ(music->SetVolume(-(round % 50) * 100), DS_OK);
    pause();
    ASSERT_EQ(music->SetPan((round % 21 - 10) * 1000), DS_OK);
    pause();
    // Written while both buffers over the data may be playing.
    void* part = nullptr;
    DWORD bytes = 0;
    ASSERT_EQ(effect->Lock(100, 8, &part, &bytes, nullptr, nullptr, 0), DS_OK);
    pause();
    std::memset(part, 0x40, bytes);
    pause();
    ASSERT_EQ(effect->Unlock(part, bytes, nullptr, 0), DS_OK);
    pause();
    Status(effect.get());
    Cursor(overlap.get());
    if (round % 3 == 0) {
      ASSERT_EQ(effect->Stop(), DS_OK);
      pause();
    }
    ASSERT_EQ(music->SetCurrentPosition(static_cast<DWORD>(round * 40 % 16000)), DS_OK);
    pause();
    // The effect and its copy are released here, perhaps in the middle of a mix.
  }
  // The last release of the device closes the output while the host may be pulling.
  sound_.reset();
  EXPECT_FALSE(platform::headless::IsAudioOpen());
}

}  // namespace
}  // namespace dsound_test
