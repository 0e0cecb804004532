// The sound library's start and end: the sound table and the DirectSound interface on the
// display's base window.
#include "platform/kernel/Module.h"
#include "runtime/display/Display.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundState.h"

SoundState SoundLibrary{};

namespace {

using DirectSoundCreateProc = HRESULT (*)(GUID* device, IDirectSound** sound, void* outer);

// Lets go of the interface and its module, so that the next start begins from nothing.
void DropDirectSound() {
  if (SoundLibrary.directSound) SoundLibrary.directSound->Release();
  SoundLibrary.directSound = nullptr;
  if (SoundLibrary.module) FreeLibrary(SoundLibrary.module);
  SoundLibrary.module = nullptr;
}

// Makes the interface, binds it to the base window and makes the primary buffer once, which
// sets the output going; the primary buffer itself is not kept. False leaves nothing behind:
// a half-made device would only hold the host's audio output.
bool OpenDirectSound() {
  SoundLibrary.module = LoadLibraryA("DSOUND.DLL");
  if (!SoundLibrary.module) return false;
  auto create = reinterpret_cast<DirectSoundCreateProc>(GetProcAddress(SoundLibrary.module, "DirectSoundCreate"));
  IDirectSound* made = nullptr;
  if (!create || create(nullptr, &made, nullptr) != DS_OK || !made) {
    DropDirectSound();
    return false;
  }
  SoundLibrary.directSound = made;
  if (made->SetCooperativeLevel(Display.screenWindow, DSSCL_PRIORITY) != DS_OK) {
    DropDirectSound();
    return false;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(DSBUFFERDESC);
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  if (made->CreateSoundBuffer(&desc, &primary, nullptr) != DS_OK || !primary) {
    DropDirectSound();
    return false;
  }
  primary->Release();
  return true;
}

}  // namespace

ObjectTable* InitSoundSystem() {
  // A second start keeps the table: a new one would lose the sounds of the old.
  if (!SoundLibrary.table) SoundLibrary.table = CreateObjectTable(sizeof(SoundRecord), kSoundGrowStep, FreeSoundObject);
  if (!SoundLibrary.table) return nullptr;
  if (!CreateBaseWindow()) return nullptr;
  if (SoundLibrary.directSound) return SoundLibrary.table;
  return OpenDirectSound() ? SoundLibrary.table : nullptr;
}

void EndSound() {
  if (SoundLibrary.table) FreeAllObjects(SoundLibrary.table);
  // The device goes too, so the host's audio output stops pulling before the module goes.
  DropDirectSound();
}
