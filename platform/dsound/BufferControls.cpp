// A buffer's volume, pan and frequency controls, its format and Restore.
#include "platform/dsound/Formats.h"
#include "platform/dsound/Gains.h"
#include "platform/dsound/SoundObjects.h"

using namespace platform::dsound;

namespace {

// Hands the buffer's volume and pan to the mixer: the voice's gains, or the whole mix's for
// the primary buffer.
void ApplyGains(SoundBuffer& buffer) {
  // The primary buffer's volume and pan set the gains of the whole mix; any other buffer sets only
  // its own voice.
  const ChannelGains gains = GainsFor(buffer.volume, buffer.pan);
  Mixer& mixer = buffer.device->mixer;
  if (buffer.primary) {
    mixer.SetMasterGains(gains.left, gains.right);
    return;
  }
  // Both gains of the voice are written under the mixer's lock, so any reader holding that lock
  // sees both old or both new values.
  std::lock_guard guard(mixer.lock);
  buffer.voice->gainLeft = gains.left;
  buffer.voice->gainRight = gains.right;
}

}  // namespace

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
  SoundBuffer* self = FindBuffer(this);
  // A pointer that FindBuffer does not know is refused before any field is touched.
  if (!self) return DSERR_INVALIDCALL;
  // The control must have been asked for when the buffer was made.
  if (!self->Has(DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  self->volume = volume;
  ApplyGains(*self);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!self->Has(DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (!volume) return DSERR_INVALIDPARAM;
  *volume = self->volume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(LONG pan) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!self->Has(DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  // The stored pan is combined with the stored volume, so each setter keeps the other's value.
  self->pan = pan;
  ApplyGains(*self);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(LONG* pan) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!self->Has(DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (!pan) return DSERR_INVALIDPARAM;
  *pan = self->pan;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(DWORD frequency) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  // The primary buffer is never made with the control: the output runs at the host's rate.
  if (!self->Has(DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  // ORIGINAL means the buffer's own sample rate: a 22050 Hz buffer plays at 22050. That rate still
  // goes through the range check.
  if (frequency == DSBFREQUENCY_ORIGINAL) frequency = self->Data().format.nSamplesPerSec;
  if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
  self->frequency = frequency;
  Mixer& mixer = self->device->mixer;
  // The step is computed outside the lock, so only the store is done while holding it.
  const std::uint64_t step = mixer.StepFor(frequency);
  std::lock_guard guard(mixer.lock);
  self->voice->step = step;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFrequency(DWORD* frequency) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!self->Has(DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  if (!frequency) return DSERR_INVALIDPARAM;
  *frequency = self->frequency;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  // A null format asks only for the size needed, which is reported through written.
  if (!format) {
    if (!written) return DSERR_INVALIDPARAM;
    *written = sizeof(WAVEFORMATEX);
    return DS_OK;
  }
  if (size < sizeof(WAVEFORMATEX)) return DSERR_INVALIDPARAM;
  // The primary buffer reports the mixer's output format, not anything SetFormat was given.
  if (self->primary) {
    const platform::AudioFormat& output = self->device->mixer.Output();
    *format = OutputFormat(output.sampleRate, output.channels);
  } else {
    *format = self->Data().format;
  }
  if (written) *written = sizeof(WAVEFORMATEX);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  // Only the primary buffer takes a format, and only at priority level or above; the result is
  // whether the format is valid PCM.
  if (!self->primary) return DSERR_INVALIDCALL;
  if (self->device->level < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  if (!format) return DSERR_INVALIDPARAM;
  // Accepted and ignored: the mixer converts every buffer to the host's fixed output format.
  return CheckPcmFormat(*format);
}

HRESULT IDirectSoundBuffer::Restore() {
  // Restore has nothing to bring back; it only checks that the buffer exists.
  if (!FindBuffer(this)) return DSERR_INVALIDCALL;
  return DS_OK;
}
