// The input service: the factory, the input object that makes devices, and the keyboard and
// mouse devices with their data formats, cooperative levels, acquisition and buffered events.
// Main thread only, like the message pump that feeds the devices.
#pragma once

#include <memory>

#include "platform/dinput/Definitions.h"
#include "platform/dinput/KeyCodes.h"
#include "platform/kernel/Types.h"

namespace platform::dinput {
struct DeviceState;
}

// A keyboard or mouse. Reads need an acquired device; acquisition with DISCL_FOREGROUND is
// lost when the device's window stops being the foreground window.
class IDirectInputDevice7A {
 public:
  IDirectInputDevice7A(const IDirectInputDevice7A&) = delete;
  IDirectInputDevice7A& operator=(const IDirectInputDevice7A&) = delete;

  // Chooses the layout of the device state; refused while acquired or when it does not fit.
  HRESULT SetDataFormat(const DIDATAFORMAT* format);
  // Binds the device to a top-level window: one of EXCLUSIVE/NONEXCLUSIVE, one of
  // FOREGROUND/BACKGROUND.
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  // Sets DIPROP_BUFFERSIZE (a DIPROPDWORD for the whole device); refused while acquired.
  HRESULT SetProperty(const GUID* property, const DIPROPHEADER* header);
  // Reads DIPROP_BUFFERSIZE, or DIPROP_GRANULARITY of an axis named by offset.
  HRESULT GetProperty(const GUID* property, DIPROPHEADER* header);
  // Starts collecting input; DI_NOEFFECT when already acquired.
  HRESULT Acquire();
  // Stops collecting input; DI_NOEFFECT when not acquired.
  HRESULT Unacquire();
  // Copies the device state (size must be the data format's): keys held, or mouse motion
  // summed since the last call and the buttons.
  HRESULT GetDeviceState(DWORD size, void* data);
  // Takes up to *count buffered events, oldest first, and sets *count to how many; a null
  // buffer discards them instead (with *count INFINITE: all). DI_BUFFEROVERFLOW when events
  // were lost since the last call.
  HRESULT GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* buffer, DWORD* count, DWORD flags);
  // Drops a reference; the device goes with the last one. Returns the references left.
  ULONG Release();

 private:
  friend class IDirectInput7A;
  explicit IDirectInputDevice7A(std::unique_ptr<platform::dinput::DeviceState> state);
  ~IDirectInputDevice7A();

  std::unique_ptr<platform::dinput::DeviceState> state_;
  ULONG references_ = 1;
};

// The input object: makes the system keyboard and the system mouse.
class IDirectInput7A {
 public:
  IDirectInput7A(const IDirectInput7A&) = delete;
  IDirectInput7A& operator=(const IDirectInput7A&) = delete;

  // Makes the device named by GUID_SysKeyboard or GUID_SysMouse, as IID_IDirectInputDevice7A.
  HRESULT CreateDeviceEx(REFGUID device, REFIID interfaceId, void** out, void* outer);
  // Drops a reference; the object goes with the last one. Devices it made live on.
  ULONG Release();

 private:
  friend HRESULT DirectInputCreateEx(HINSTANCE, DWORD, REFIID, void**, void*);
  IDirectInput7A() = default;
  ~IDirectInput7A() = default;

  ULONG references_ = 1;
};

// Makes the input object: version 0x0700, IID_IDirectInput7A, the program's instance handle,
// no outer object. Exported by the "DINPUT.DLL" built-in module.
HRESULT DirectInputCreateEx(HINSTANCE instance, DWORD version, REFIID interfaceId, void** out,
                            void* outer);
