// The tables of live sound devices and buffers, and the making and freeing of buffers.
#include <algorithm>
#include <unordered_map>

#include "platform/dsound/Gains.h"
#include "platform/dsound/SoundObjects.h"

namespace platform::dsound {
namespace {

// Objects are looked up by the address the caller holds, before anything is read through it.
template <typename Interface, typename Object>
class LiveTable {
 public:
  void Add(Object* object) { objects_[object] = object; }
  void Remove(Object* object) { objects_.erase(object); }
  Object* Find(const Interface* object) const {
    auto found = objects_.find(object);
    return found == objects_.end() ? nullptr : found->second;
  }
  bool Empty() const { return objects_.empty(); }

 private:
  std::unordered_map<const Interface*, Object*> objects_;
};

LiveTable<IDirectSound, Device>& Devices() {
  static LiveTable<IDirectSound, Device> table;
  return table;
}
LiveTable<IDirectSoundBuffer, SoundBuffer>& Buffers() {
  static LiveTable<IDirectSoundBuffer, SoundBuffer> table;
  return table;
}

}  // namespace

void AddDevice(Device* device) { Devices().Add(device); }
void RemoveDevice(Device* device) { Devices().Remove(device); }
Device* FindDevice(const IDirectSound* device) { return Devices().Find(device); }
bool AnyDevice() { return !Devices().Empty(); }
void AddBuffer(SoundBuffer* buffer) { Buffers().Add(buffer); }
void RemoveBuffer(SoundBuffer* buffer) { Buffers().Remove(buffer); }
SoundBuffer* FindBuffer(const IDirectSoundBuffer* buffer) { return Buffers().Find(buffer); }

SoundBuffer* MakeSecondaryBuffer(Device& device, DWORD caps, std::shared_ptr<SampleData> data, LONG volume, LONG pan,
                                 DWORD frequency) {
  auto* buffer = new SoundBuffer;
  buffer->device = &device;
  buffer->caps = caps;
  buffer->volume = volume;
  buffer->pan = pan;
  buffer->frequency = frequency;
  buffer->voice = std::make_unique<Voice>(std::move(data));
  // The voice is not listed yet, so the mixer cannot see these fields being set.
  const ChannelGains gains = GainsFor(volume, pan);
  buffer->voice->gainLeft = gains.left;
  buffer->voice->gainRight = gains.right;
  buffer->voice->step = device.mixer.StepFor(frequency);
  device.mixer.Add(buffer->voice.get());
  device.buffers.push_back(buffer);
  AddBuffer(buffer);
  return buffer;
}

void DestroyBuffer(SoundBuffer* buffer) {
  Device& device = *buffer->device;
  if (buffer->voice) device.mixer.Remove(buffer->voice.get());
  if (buffer->primary) {
    device.primary = nullptr;
    // The whole mix is no longer turned down by a primary buffer that is gone.
    device.mixer.SetMasterGains(1.0f, 1.0f);
  }
  std::erase(device.buffers, buffer);
  RemoveBuffer(buffer);
  // Outside the mixer's lock: this may free the sound data.
  delete buffer;
}

}  // namespace platform::dsound
