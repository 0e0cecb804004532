// The host's audio thread pulls the mix while the main thread loads, plays, stops and frees
// sounds and restarts the library, as the game does while its music plays.
#include <atomic>
#include <thread>

#include "SoundFixture.h"

namespace sound_test {
namespace {

using SoundThreadTest = SoundTest;

TEST_F(SoundThreadTest, PlayingAndStoppingWhileTheHostPulls) {
  const Bytes shortSound = Constant16(500, 300);
  const Bytes longSound = Mono16(Ramp(3000, 7));
  std::atomic<bool> running{true};
  std::atomic<long> pulls{0};
  std::thread host([&] {
    while (running.load()) {
      headless::PullAudio(256);
      pulls.fetch_add(1);
    }
  });

  for (int round = 0; round < 300; ++round) {
    const ObjectNumber number = round % 3;
    if (round % 7 == 0 || !Record(number)) {
      ASSERT_NE(Load(number, round % 2 ? shortSound : longSound), 0);
    }
    PlaySoundObject(number, round % 4);
    if (round % 5 == 0) StopSoundObject(round % 10 == 0 ? -1 : number);
    if (round % 11 == 0) FreeSoundObject(number);
    if (round % 50 == 49) {
      EndSound();
      ASSERT_NE(InitSoundSystem(), nullptr);
    }
    if (round % 16 == 0) std::this_thread::yield();
  }
  // Let the host pull a little more while sounds still play, then stop it.
  const long seen = pulls.load();
  while (pulls.load() < seen + 3) std::this_thread::yield();
  running.store(false);
  host.join();
  EXPECT_GT(pulls.load(), 0);
}

}  // namespace
}  // namespace sound_test
