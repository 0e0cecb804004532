// The SDL audio device behind the backend's audio output.
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {
namespace {

constexpr int kRate = 44100;
constexpr Uint8 kChannels = 2;
// About 23 ms a callback: short enough for a restarted sound to be heard at once.
constexpr Uint16 kCallbackFrames = 1024;

}  // namespace

bool SdlAudio::Open(AudioPull pull, void* context, AudioFormat& obtained) {
  Close();
  if (!pull) return false;
  // Audio starts SDL's events too; Ctrl+C and termination signals keep their usual effect.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no audio: %s", SDL_GetError());
    return false;
  }
  pull_ = pull;
  context_ = context;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kCallbackFrames;
  wanted.callback = &SdlAudio::Fill;
  wanted.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware runs at, so the mixer always
  // fills the format asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &have, 0);
  if (device_ == 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no audio device: %s", SDL_GetError());
    pull_ = nullptr;
    context_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels_ = have.channels;
  obtained = {have.freq, have.channels};
  // The device opens paused; it pulls once the format is known to the caller.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  pull_ = nullptr;
  context_ = nullptr;
  channels_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudio::Fill(void* self, Uint8* stream, int length) {
  const auto* audio = static_cast<const SdlAudio*>(self);
  const int frameBytes = audio->channels_ * static_cast<int>(sizeof(std::int16_t));
  const int frames = frameBytes > 0 ? length / frameBytes : 0;
  if (frames > 0) audio->pull_(reinterpret_cast<std::int16_t*>(stream), frames, audio->context_);
  const int filled = frames * frameBytes;
  if (filled < length) std::memset(stream + filled, 0, static_cast<std::size_t>(length - filled));
}

}  // namespace platform::sdl
