// Playing, stopping and freeing sounds, and the overlapping copies of a sound.
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundState.h"

namespace {

// Adds a copy of the sound's buffer to its chain with the sound's controls and starts it.
// The copy's handle, or 0 when DirectSound cannot duplicate the buffer.
std::intptr_t StartCopy(SoundRecord* record, DWORD playFlags) {
  PruneInstances(record);
  IDirectSoundBuffer* duplicate = nullptr;
  if (SoundLibrary.directSound->DuplicateSoundBuffer(record->buffer, &duplicate) != DS_OK || !duplicate) return 0;
  auto* instance = static_cast<SoundInstance*>(ChainAdd(record->instances, sizeof(SoundInstance)));
  if (!instance) {
    duplicate->Release();
    return 0;
  }
  instance->buffer = duplicate;
  duplicate->SetFrequency(record->frequency);
  duplicate->SetVolume(record->volume);
  duplicate->SetPan(record->pan);
  duplicate->Play(0, 0, playFlags);
  return reinterpret_cast<std::intptr_t>(instance);
}

}  // namespace

void HaltBuffer(IDirectSoundBuffer* buffer) {
  buffer->Stop();
  buffer->SetCurrentPosition(0);
}

void PruneInstances(SoundRecord* record) {
  for (ChainNode* node = record->instances; node;) {
    ChainNode* older = node->next;
    auto* instance = static_cast<SoundInstance*>(ChainDataOf(node));
    DWORD status = 0;
    instance->buffer->GetStatus(&status);
    // Exactly "playing": a looping copy reports more, and is let go as well, as nothing
    // else would ever stop it.
    if (status != DSBSTATUS_PLAYING) {
      instance->buffer->Release();
      ChainRemove(record->instances, instance);
    }
    node = older;
  }
}

std::intptr_t PlaySoundObject(ObjectNumber number, std::int32_t flags) {
  auto* record = LookupObjectAs<SoundRecord>(SoundLibrary.table, number);
  if (!record || !SoundLibrary.directSound) return 0;
  const DWORD playFlags = (flags & kSoundLoop) ? DSBPLAY_LOOPING : 0;
  if (flags & kSoundOverlap) return StartCopy(record, playFlags);
  record->buffer->Stop();
  record->buffer->SetCurrentPosition(0);
  return record->buffer->Play(0, 0, playFlags) == DS_OK ? 1 : 0;
}

void StopSoundObject(ObjectNumber number) {
  if (number == -1) {
    BeginObjectWalk(SoundLibrary.table);
    while (auto* record = static_cast<SoundRecord*>(NextObject(SoundLibrary.table, nullptr)))
      HaltBuffer(record->buffer);
    return;
  }
  auto* record = LookupObjectAs<SoundRecord>(SoundLibrary.table, number);
  if (record) HaltBuffer(record->buffer);
}

void FreeSoundObject(ObjectNumber number) {
  auto* record = LookupObjectAs<SoundRecord>(SoundLibrary.table, number);
  if (!record) return;
  while (ChainNode* node = record->instances) {
    auto* instance = static_cast<SoundInstance*>(ChainDataOf(node));
    instance->buffer->Release();
    ChainRemove(record->instances, instance);
  }
  // A playing buffer stops with its last reference.
  record->buffer->Release();
  ReleaseObject(SoundLibrary.table, number);
}
