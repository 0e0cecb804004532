// Fuzz target: the sound loader on a file image in memory (WAV, or Ogg through the decoder
// registry), then the loaded sound played and mixed for a moment, once and as a looped copy.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/sound/OggDecoder.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundState.h"

namespace {

constexpr ObjectNumber kSound = 1;
constexpr int kMixedFrames = 512;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::StartProgram();
  platform::headless::SetAudioAvailable(true);
  platform::headless::SetAudioFormat({44100, 2});
  if (!InitSoundSystem()) std::abort();
  EnableOggSounds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::ExactCopy(data, size);
  fuzz::RepairOggChecksums(file.get(), size);
  const std::intptr_t result = LoadSoundFromMemory(kSound, file.get(), size);
  if (result == 0) return 0;
  PlaySoundObject(kSound, 0);
  PlaySoundObject(kSound, kSoundOverlap | kSoundLoop);
  platform::headless::PullAudio(kMixedFrames);
  FreeSoundObject(kSound);
  return 0;
}
