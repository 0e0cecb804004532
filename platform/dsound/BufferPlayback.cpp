// Playing a buffer: references, play and stop, the play cursor and the status.
#include "platform/dsound/SoundObjects.h"

using namespace platform::dsound;

ULONG IDirectSoundBuffer::AddRef() {
  SoundBuffer* self = FindBuffer(this);
  return self ? ++self->references : 0;
}

// Only the last reference reaches DestroyBuffer; earlier releases just report the count that
// remains.
ULONG IDirectSoundBuffer::Release() {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return 0;
  if (--self->references > 0) return self->references;
  DestroyBuffer(self);
  return 0;
}

HRESULT IDirectSoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (reserved != 0 || priority != 0 || (flags & ~DSBPLAY_LOOPING) != 0) return DSERR_INVALIDPARAM;
  const bool looping = (flags & DSBPLAY_LOOPING) != 0;
  if (self->primary) {
    // The primary buffer stands for the output, which only ever plays on.
    if (!looping) return DSERR_INVALIDPARAM;
    self->primaryPlaying = true;
    return DS_OK;
  }
  // The mixer reads these flags on the host's audio thread, so they change only under its lock;
  // the cursor is left alone, so playing resumes where it stands.
  std::lock_guard guard(self->device->mixer.lock);
  self->voice->playing = true;
  self->voice->looping = looping;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (self->primary) {
    self->primaryPlaying = false;
    return DS_OK;
  }
  std::lock_guard guard(self->device->mixer.lock);
  self->voice->playing = false;
  self->voice->looping = false;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (self->primary) return DSERR_INVALIDCALL;
  const SampleData& data = self->Data();
  if (position >= data.size) return DSERR_INVALIDPARAM;
  // The byte offset is rounded down to a whole frame and the fraction is cleared: with 16-bit
  // stereo (nBlockAlign 4), position 10 gives frame 2 and cursor 2 << 32, later reported as 8.
  const std::uint64_t frame = position / data.format.nBlockAlign;
  std::lock_guard guard(self->device->mixer.lock);
  self->voice->position = frame << 32;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (self->primary) return DSERR_INVALIDCALL;
  std::uint64_t frame;
  {
    std::lock_guard guard(self->device->mixer.lock);
    // Only the whole frame is kept; the 32-bit fraction the mixer adds each step is dropped.
    frame = self->voice->position >> 32;
  }
  // The frame times nBlockAlign gives the byte offset: frame 2 at 4 bytes per frame reports 8.
  const auto bytes = static_cast<DWORD>(frame * self->Data().format.nBlockAlign);
  if (play) *play = bytes;
  if (write) *write = bytes;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!status) return DSERR_INVALIDPARAM;
  if (self->primary) {
    *status = self->primaryPlaying ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  std::lock_guard guard(self->device->mixer.lock);
  *status = 0;
  // A one-shot voice that reached its end has already been stopped by the mixer, so it reads 0
  // here.
  if (self->voice->playing) *status = DSBSTATUS_PLAYING | (self->voice->looping ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}
