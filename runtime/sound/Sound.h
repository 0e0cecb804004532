// Sound objects: whole sounds in DirectSound buffers, loaded from WAV files or through the
// sound decoders, played once, looped or as overlapping copies. Main thread only.
#pragma once

#include <cstdint>

#include "runtime/core/ObjectNumber.h"
#include "runtime/core/ObjectTable.h"

// PlaySoundObject flags.
inline constexpr std::int32_t kSoundLoop = 1;     // play looped
inline constexpr std::int32_t kSoundOverlap = 2;  // start an extra copy instead of restarting

// Start routine: the sound table and DirectSound on the base window. The table, or null when
// there is no sound device; every other operation is then safe and does nothing.
ObjectTable* InitSoundSystem();
// Loads a WAV file, or any file a registered decoder opens, into a sound. 0 on failure; the
// new handle for AnyNumber, otherwise non-zero. A sound already under the number goes first.
std::intptr_t LoadSoundFile(ObjectNumber number, const char* path);
// Restarts the sound from its beginning, or with kSoundOverlap starts an extra copy of it;
// kSoundLoop loops either. 1 for a restart, the copy's handle for a copy, 0 on failure.
std::intptr_t PlaySoundObject(ObjectNumber number, std::int32_t flags);
// Stops the sound and puts it back to its start; -1 stops every sound. Copies play on.
void StopSoundObject(ObjectNumber number);
// Releases the sound, its copies and its buffer; numbers that name no sound are ignored.
void FreeSoundObject(ObjectNumber number);
// End routine: frees every sound and lets DirectSound go.
void EndSound();
