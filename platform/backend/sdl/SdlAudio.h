// The host's audio output through SDL: one audio device whose callback pulls the platform's
// mixer on SDL's audio thread.
#pragma once

#include <SDL_audio.h>

#include "platform/backend/Backend.h"

namespace platform::sdl {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts SDL's audio and opens a 44100 Hz stereo 16-bit device pulling `pull`; `obtained`
  // is filled before the first pull. An open output is closed first. False when SDL has no
  // audio or no device.
  bool Open(AudioPull pull, void* context, AudioFormat& obtained);
  // Closes the device; SDL waits for a running callback, so no pull runs after this returns.
  void Close();

 private:
  // SDL's callback: the mixer fills whole frames, anything left over is silence.
  static void SDLCALL Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  // Written before the device starts and read only by its callback until it is closed.
  AudioPull pull_ = nullptr;
  void* context_ = nullptr;
  int channels_ = 0;
};

}  // namespace platform::sdl
