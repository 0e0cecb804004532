// The factory and the input object that makes the system keyboard and mouse.
#include "platform/dinput/DirectInput.h"

#include "platform/dinput/DeviceState.h"
#include "platform/dinput/HostFeed.h"
#include "platform/kernel/Module.h"

namespace {
constexpr DWORD kVersion = 0x0700;
}  // namespace

HRESULT DirectInputCreateEx(HINSTANCE instance, DWORD version, REFIID interfaceId, void** out,
                            void* outer) {
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (outer) return DIERR_NOAGGREGATION;
  if (instance != GetModuleHandleA(nullptr)) return DIERR_INVALIDPARAM;
  // A program written for a later version needs what this one lacks; earlier versions
  // behaved differently in ways not offered here.
  if (version > kVersion) return DIERR_OLDDIRECTINPUTVERSION;
  if (version != kVersion) return DIERR_INVALIDPARAM;
  if (!(interfaceId == IID_IDirectInput7A)) return DIERR_NOINTERFACE;
  // Keys held before the first device is made must already be known to it.
  platform::dinput::ListenToHost();
  *out = new IDirectInput7A;
  return DI_OK;
}

HRESULT IDirectInput7A::CreateDeviceEx(REFGUID device, REFIID interfaceId, void** out,
                                       void* outer) {
  using platform::dinput::DeviceKind;
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (outer) return DIERR_NOAGGREGATION;
  if (!(interfaceId == IID_IDirectInputDevice7A)) return DIERR_NOINTERFACE;
  DeviceKind kind;
  if (device == GUID_SysKeyboard)
    kind = DeviceKind::Keyboard;
  else if (device == GUID_SysMouse)
    kind = DeviceKind::Mouse;
  else
    return DIERR_DEVICENOTREG;
  *out = new IDirectInputDevice7A(std::make_unique<platform::dinput::DeviceState>(kind));
  return DI_OK;
}

ULONG IDirectInput7A::Release() {
  ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}
