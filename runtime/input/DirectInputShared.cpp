// Opening and closing the DirectInput interface shared by the keyboard and the mouse.
#include "runtime/input/DirectInputShared.h"

#include "platform/kernel/Module.h"
#include "runtime/core/Heaps.h"

DirectInputShared SharedDirectInput{};

namespace {

constexpr DWORD kDirectInputVersion = 0x0700;

using DirectInputCreateExFunction = HRESULT (*)(HINSTANCE, DWORD, REFIID, void**, void*);

// Loads the module and makes the interface. A module that gave no interface is unloaded at
// once, so that every retry starts from the same place and holds no extra reference.
void CreateSharedInterface() {
  DirectInputShared& shared = SharedDirectInput;
  shared.module = LoadLibraryA("DINPUT.DLL");
  if (!shared.module) return;
  auto create = reinterpret_cast<DirectInputCreateExFunction>(GetProcAddress(shared.module, "DirectInputCreateEx"));
  if (create) {
    void* made = nullptr;
    if (create(ProgramInstance, kDirectInputVersion, IID_IDirectInput7A, &made, nullptr) >= 0)
      shared.directInput = static_cast<IDirectInput7A*>(made);
  }
  if (!shared.directInput) {
    FreeLibrary(shared.module);
    shared.module = nullptr;
  }
}

}  // namespace

IDirectInput7A* OpenDirectInput() {
  if (!SharedDirectInput.directInput) CreateSharedInterface();
  ++SharedDirectInput.users;
  return SharedDirectInput.directInput;
}

void CloseDirectInput() {
  DirectInputShared& shared = SharedDirectInput;
  // A close without an open must not push the count below zero, where the next open would
  // never bring it back to the point of release.
  if (shared.users <= 0) return;
  --shared.users;
  if (shared.directInput && shared.users == 0) {
    shared.directInput->Release();
    FreeLibrary(shared.module);
    shared.directInput = nullptr;
    shared.module = nullptr;
  }
}
