// Making sound buffers: the primary buffer, secondary buffers in PCM formats, and duplicates.
#include <algorithm>
#include <new>

#include "platform/dsound/Formats.h"
#include "platform/dsound/SoundObjects.h"

using namespace platform::dsound;

namespace {

constexpr DWORD kPrimaryCaps = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
// Where a buffer lives and which window's focus it follows make no difference here: there is no
// sound hardware, and every buffer is heard whichever window has the focus. 3D, position
// notification and hardware buffers are not offered.
constexpr DWORD kSecondaryCaps = DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                                 DSBCAPS_CTRLVOLUME | DSBCAPS_STICKYFOCUS | DSBCAPS_GLOBALFOCUS |
                                 DSBCAPS_GETCURRENTPOSITION2;

// The device's primary buffer, made on first demand and then shared.
HRESULT PrimaryBuffer(Device& device, const DSBUFFERDESC& desc, IDirectSoundBuffer** out) {
  if ((desc.dwFlags & ~kPrimaryCaps) != 0 || desc.dwBufferBytes != 0 || desc.lpwfxFormat) return DSERR_INVALIDPARAM;
  if (device.primary) {
    ++device.primary->references;
    *out = device.primary;
    return DS_OK;
  }
  auto* buffer = new SoundBuffer;
  buffer->device = &device;
  buffer->caps = desc.dwFlags;
  buffer->primary = true;
  device.primary = buffer;
  device.buffers.push_back(buffer);
  AddBuffer(buffer);
  *out = buffer;
  return DS_OK;
}

// Sound data of a checked format and size, filled with silence; null when memory runs out.
std::shared_ptr<SampleData> MakeSampleData(const WAVEFORMATEX& format, DWORD size) {
  auto data = std::make_shared<SampleData>();
  data->bytes.reset(new (std::nothrow) BYTE[size]);
  if (!data->bytes) return nullptr;
  // Silence: 8-bit data is unsigned around 128.
  const BYTE silence = format.wBitsPerSample == 8 ? 128 : 0;
  std::fill_n(data->bytes.get(), size, silence);
  data->format = NormalizedFormat(format);
  data->size = size;
  data->frames = size / format.nBlockAlign;
  return data;
}

}  // namespace

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer) {
  Device* self = FindDevice(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!buffer) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (outer) return DSERR_NOAGGREGATION;
  if (!desc || desc->dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
  if (self->level == 0) return DSERR_PRIOLEVELNEEDED;
  if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) return PrimaryBuffer(*self, *desc, buffer);

  if ((desc->dwFlags & ~kSecondaryCaps) != 0 || !desc->lpwfxFormat) return DSERR_INVALIDPARAM;
  const WAVEFORMATEX& format = *desc->lpwfxFormat;
  if (HRESULT checked = CheckPcmFormat(format); checked != DS_OK) return checked;
  const DWORD size = desc->dwBufferBytes;
  if (size < DSBSIZE_MIN || size > DSBSIZE_MAX || size % format.nBlockAlign != 0) return DSERR_INVALIDPARAM;
  std::shared_ptr<SampleData> data = MakeSampleData(format, size);
  if (!data) return DSERR_OUTOFMEMORY;
  const DWORD rate = format.nSamplesPerSec;
  *buffer = MakeSecondaryBuffer(*self, desc->dwFlags, std::move(data), DSBVOLUME_MAX, DSBPAN_CENTER, rate);
  return DS_OK;
}

HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) {
  Device* self = FindDevice(this);
  if (!self) return DSERR_INVALIDCALL;
  if (!duplicate) return DSERR_INVALIDPARAM;
  *duplicate = nullptr;
  SoundBuffer* source = FindBuffer(original);
  if (!source || source->device != self) return DSERR_INVALIDPARAM;
  if (source->primary) return DSERR_INVALIDCALL;
  *duplicate =
      MakeSecondaryBuffer(*self, source->caps, source->voice->data, source->volume, source->pan, source->frequency);
  return DS_OK;
}
