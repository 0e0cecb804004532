// Lending a buffer's sound data to the program: Lock and Unlock, with the wrap-around part.
#include <algorithm>

#include "platform/dsound/SoundObjects.h"

using namespace platform::dsound;

namespace {

constexpr DWORD kLockFlags = DSBLOCK_FROMWRITECURSOR | DSBLOCK_ENTIREBUFFER;

// The byte offset of a voice's play cursor, which is also its write cursor.
DWORD CursorBytes(SoundBuffer& buffer) {
  std::lock_guard guard(buffer.device->mixer.lock);
  return static_cast<DWORD>(buffer.voice->position >> 32) * buffer.Data().format.nBlockAlign;
}

}  // namespace

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                                 DWORD flags) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (part1) *part1 = nullptr;
  if (bytes1) *bytes1 = 0;
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
  if (self->primary) return DSERR_PRIOLEVELNEEDED;
  if (!part1 || !bytes1 || (part2 && !bytes2) || (flags & ~kLockFlags) != 0) return DSERR_INVALIDPARAM;

  SampleData& data = self->Data();
  if (flags & DSBLOCK_FROMWRITECURSOR) offset = CursorBytes(*self);
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = data.size;
  if (offset >= data.size || bytes == 0 || bytes > data.size) return DSERR_INVALIDPARAM;

  const DWORD first = std::min(bytes, data.size - offset);
  // Without a place for the second part the lock stops at the end of the buffer.
  const DWORD second = part2 ? bytes - first : 0;
  data.locks.push_back({offset, first, second});
  {
    std::lock_guard guard(self->device->mixer.lock);
    data.beingWritten = true;
  }
  *part1 = data.bytes.get() + offset;
  *bytes1 = first;
  if (second > 0) {
    *part2 = data.bytes.get();
    *bytes2 = second;
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
  SoundBuffer* self = FindBuffer(this);
  if (!self) return DSERR_INVALIDCALL;
  if (self->primary) return DSERR_INVALIDCALL;
  SampleData& data = self->Data();
  // Pointers are only compared for equality with what Lock lent, never followed.
  const BYTE* base = data.bytes.get();
  auto lent = std::find_if(data.locks.begin(), data.locks.end(),
                           [&](const LockedRange& range) { return part1 == base + range.offset; });
  if (!part1 || lent == data.locks.end() || bytes1 > lent->firstBytes) return DSERR_INVALIDPARAM;
  if (part2 && (lent->secondBytes == 0 || part2 != base || bytes2 > lent->secondBytes)) return DSERR_INVALIDPARAM;
  data.locks.erase(lent);
  if (data.locks.empty()) {
    std::lock_guard guard(self->device->mixer.lock);
    data.beingWritten = false;
  }
  return DS_OK;
}
