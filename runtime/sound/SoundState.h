// The sound library's records and its process-wide state, shared by its files and read by
// tests; the program goes through Sound.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dsound/DirectSound.h"
#include "runtime/core/Chain.h"
#include "runtime/core/ObjectTable.h"

// One loaded sound. The buffer is the live word of the sound table.
struct SoundRecord {
  IDirectSoundBuffer* buffer;
  ChainHead instances;  // SoundInstance nodes: the overlapping copies
  LONG pan;             // the new buffer's controls, given to every copy
  DWORD frequency;
  LONG volume;
};

// An overlapping copy: a duplicate of the sound's buffer, playing on its own.
struct SoundInstance {
  IDirectSoundBuffer* buffer;
};

// What the library holds between calls.
struct SoundState {
  ObjectTable* table;         // SoundRecord records; null before the first InitSoundSystem
  IDirectSound* directSound;  // null while there is no sound device
  HMODULE module;             // "DSOUND.DLL", held while directSound exists
};

// The library's state; zero at process start.
extern SoundState SoundLibrary;

// Grow step of the sound table.
inline constexpr std::int32_t kSoundGrowStep = 64;

// Makes a sound of a whole file image of `size` bytes, which stays the caller's; nothing is
// read outside it. Results as LoadSoundFile.
std::intptr_t LoadSoundFromMemory(ObjectNumber number, const BYTE* memory, std::size_t size);
// Stops a buffer and puts its cursor back to the start.
void HaltBuffer(IDirectSoundBuffer* buffer);
// Releases the copies of a sound that are no longer playing once (finished, or looping).
void PruneInstances(SoundRecord* record);
