// The objects behind the sound service's interfaces, and the tables that tell live objects
// from released or invented ones. Private to the service.
#pragma once

#include <memory>
#include <vector>

#include "platform/dsound/DirectSound.h"
#include "platform/dsound/Mixer.h"

namespace platform::dsound {

struct Device;

// The object behind IDirectSoundBuffer. Its fields are the main thread's; what the mixer
// reads lives in `voice`, under the mixer's lock.
struct SoundBuffer final : IDirectSoundBuffer {
  ULONG references = 1;
  Device* device = nullptr;  // made it; a device frees its buffers when it goes
  DWORD caps = 0;            // the DSBCAPS_ flags it was made with
  bool primary = false;
  bool primaryPlaying = false;   // primary: played (looping) and not stopped
  std::unique_ptr<Voice> voice;  // secondary buffers only
  // The controls as the Get methods answer them.
  LONG volume = DSBVOLUME_MAX;
  LONG pan = DSBPAN_CENTER;
  DWORD frequency = 0;  // secondary: frames per second

  bool Has(DWORD cap) const { return (caps & cap) != 0; }
  SampleData& Data() const { return *voice->data; }
};

// The object behind IDirectSound.
struct Device final : IDirectSound {
  ULONG references = 1;
  DWORD level = 0;  // 0 until SetCooperativeLevel succeeded
  Mixer mixer;
  SoundBuffer* primary = nullptr;     // not counted: the program holds its references
  std::vector<SoundBuffer*> buffers;  // every live buffer it made, the primary included
};

// Live-object tables. Find* answer null for anything that is not a live object of the kind.
void AddDevice(Device* device);
void RemoveDevice(Device* device);
Device* FindDevice(const IDirectSound* device);
bool AnyDevice();
void AddBuffer(SoundBuffer* buffer);
void RemoveBuffer(SoundBuffer* buffer);
SoundBuffer* FindBuffer(const IDirectSoundBuffer* buffer);

// Makes a secondary buffer of the device over sound data, registered with the mixer and the
// tables; its controls start as given.
SoundBuffer* MakeSecondaryBuffer(Device& device, DWORD caps, std::shared_ptr<SampleData> data, LONG volume, LONG pan,
                                 DWORD frequency);
// Frees a buffer whose last reference went, or whose device went: the mixer forgets its voice
// first. The sound data goes with the last buffer that plays it.
void DestroyBuffer(SoundBuffer* buffer);

}  // namespace platform::dsound
