// The sound device object: creation on the host's audio output, references and the
// cooperative level.
#include "platform/dsound/SoundObjects.h"
#include "platform/user/Window.h"

using namespace platform::dsound;

HRESULT DirectSoundCreate(GUID* device, IDirectSound** sound, void* outer) {
  if (!sound) return DSERR_INVALIDPARAM;
  *sound = nullptr;
  if (outer) return DSERR_NOAGGREGATION;
  // Only the default device is offered; a device's GUID is refused without being read.
  if (device) return DSERR_NODRIVER;
  // The host has one audio output, and a live device holds it.
  if (AnyDevice()) return DSERR_ALLOCATED;
  auto* created = new Device;
  if (!created->mixer.Open()) {
    delete created;
    return DSERR_NODRIVER;
  }
  AddDevice(created);
  *sound = created;
  return DS_OK;
}

ULONG IDirectSound::AddRef() {
  Device* self = FindDevice(this);
  return self ? ++self->references : 0;
}

ULONG IDirectSound::Release() {
  Device* self = FindDevice(this);
  if (!self) return 0;
  if (--self->references > 0) return self->references;
  // Once the host has stopped pulling, no mix can touch the buffers being freed.
  self->mixer.Close();
  while (!self->buffers.empty()) DestroyBuffer(self->buffers.back());
  RemoveDevice(self);
  delete self;
  return 0;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND window, DWORD level) {
  Device* self = FindDevice(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!window || !IsWindow(window)) return DSERR_INVALIDPARAM;
  // Writing straight into the primary buffer is not offered: the mixer owns the output.
  if (level != DSSCL_NORMAL && level != DSSCL_PRIORITY && level != DSSCL_EXCLUSIVE) return DSERR_INVALIDPARAM;
  self->level = level;
  return DS_OK;
}
