// The keyboard and mouse device methods: set-up, acquisition and the two ways of reading.
#include <algorithm>
#include <cstring>

#include "platform/dinput/DataFormats.h"
#include "platform/dinput/DeviceState.h"
#include "platform/dinput/DirectInput.h"
#include "platform/dinput/HostFeed.h"
#include "platform/user/Window.h"

using platform::dinput::Acquisition;
using platform::dinput::DeviceKind;
using platform::dinput::DeviceState;

namespace {

// Any bit outside these five makes SetCooperativeLevel refuse the flags.
constexpr DWORD kKnownCooperativeFlags =
    DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY;
// One byte per scan code 0-255; Granularity also uses it to tell key offsets from offsets that
// name nothing.
constexpr DWORD kKeyStateSize = 256;
constexpr DWORD kWheelGranularity = 120;  // the host's wheel counts per notch

// Both sizes must match exactly, so that PropertyValue reads or writes only inside the caller's
// record.
bool IsDwordProperty(const DIPROPHEADER& header) {
  return header.dwSize == sizeof(DIPROPDWORD) && header.dwHeaderSize == sizeof(DIPROPHEADER);
}

// The value of a DIPROPDWORD whose header was checked: the header is its first member.
DWORD& PropertyValue(DIPROPHEADER* header) { return reinterpret_cast<DIPROPDWORD*>(header)->dwData; }

// Why a device that is not acquired cannot be read.
HRESULT ReadRefusal(const DeviceState& state) {
  // Lost gets its own code so that the program knows the focus was taken and it can acquire again.
  // The return after the switch covers NotAcquired and any value outside the enum.
  switch (state.acquisition) {
    case Acquisition::Acquired:
      return DI_OK;
    case Acquisition::Lost:
      return DIERR_INPUTLOST;
    case Acquisition::NotAcquired:
      break;
  }
  return DIERR_NOTACQUIRED;
}

// Granularity of the object at this offset: only the mouse's axes have one.
HRESULT Granularity(const DeviceState& state, DWORD offset, DWORD& value) {
  // Before a format is set the device has no objects. Keyboard offsets 0-255 are keys, which have
  // no granularity; for example, offset 300 names no object.
  if (!state.formatSet) return DIERR_OBJECTNOTFOUND;
  if (state.kind == DeviceKind::Keyboard)
    return offset < kKeyStateSize ? DIERR_UNSUPPORTED : DIERR_OBJECTNOTFOUND;
  // The mouse's X and Y move by single counts and the wheel by kWheelGranularity per notch, so
  // dwObj DIMOFS_Z gives 120.
  switch (offset) {
    case DIMOFS_X:
    case DIMOFS_Y:
      value = 1;
      return DI_OK;
    case DIMOFS_Z:
      value = kWheelGranularity;
      return DI_OK;
    case DIMOFS_BUTTON0:
    case DIMOFS_BUTTON1:
    case DIMOFS_BUTTON2:
    case DIMOFS_BUTTON3:
      return DIERR_UNSUPPORTED;
    default:
      return DIERR_OBJECTNOTFOUND;
  }
}

}  // namespace

// Attaching here lets the host feed reach the state. The destructor detaches before state_ frees
// it, so the feed never keeps a pointer to freed state.
IDirectInputDevice7A::IDirectInputDevice7A(std::unique_ptr<DeviceState> state)
    : state_(std::move(state)) {
  platform::dinput::Attach(state_.get());
}

IDirectInputDevice7A::~IDirectInputDevice7A() { platform::dinput::Detach(state_.get()); }

HRESULT IDirectInputDevice7A::SetDataFormat(const DIDATAFORMAT* format) {
  if (!format) return DIERR_INVALIDPARAM;
  // Only the fact that a fitting format was set is kept; reads use the fixed layout of the
  // device's kind.
  if (state_->acquisition == Acquisition::Acquired) return DIERR_ACQUIRED;
  if (!platform::dinput::FormatFits(state_->kind, *format)) return DIERR_INVALIDPARAM;
  state_->formatSet = true;
  return DI_OK;
}

HRESULT IDirectInputDevice7A::SetCooperativeLevel(HWND window, DWORD flags) {
  bool exclusive = flags & DISCL_EXCLUSIVE;
  bool foreground = flags & DISCL_FOREGROUND;
  // Exactly one flag of each pair is required. 0x05 (EXCLUSIVE|FOREGROUND) passes, while 0x03
  // fails because it has both of one pair.
  if ((flags & ~kKnownCooperativeFlags) != 0 || exclusive == bool(flags & DISCL_NONEXCLUSIVE) ||
      foreground == bool(flags & DISCL_BACKGROUND))
    return DIERR_INVALIDPARAM;
  // Only a top-level window can be the foreground window that acquisition follows.
  if (!IsWindow(window) || (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return DIERR_INVALIDPARAM;
  // Refused while acquired, so the window that a foreground acquisition follows cannot change
  // under it.
  if (state_->acquisition == Acquisition::Acquired) return DIERR_ACQUIRED;
  state_->window = window;
  state_->cooperativeFlags = flags;
  return DI_OK;
}

HRESULT IDirectInputDevice7A::SetProperty(const GUID* property, const DIPROPHEADER* header) {
  if (!header) return DIERR_INVALIDPARAM;
  if (property == DIPROP_GRANULARITY) return DIERR_READONLY;
  if (property != DIPROP_BUFFERSIZE) return DIERR_UNSUPPORTED;
  // The buffer size is a property of the whole device only: dwHow DIPH_DEVICE with dwObj 0.
  if (!IsDwordProperty(*header) || header->dwHow != DIPH_DEVICE || header->dwObj != 0)
    return DIERR_INVALIDPARAM;
  if (state_->acquisition == Acquisition::Acquired) return DIERR_ACQUIRED;
  state_->bufferSize = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
  // A new size discards the queued events and the overflow flag, so reads after it start empty.
  state_->ForgetInput();
  return DI_OK;
}

HRESULT IDirectInputDevice7A::GetProperty(const GUID* property, DIPROPHEADER* header) {
  if (!header) return DIERR_INVALIDPARAM;
  if (property != DIPROP_BUFFERSIZE && property != DIPROP_GRANULARITY) return DIERR_UNSUPPORTED;
  // The size check comes before any write through PropertyValue, which writes past the header.
  if (!IsDwordProperty(*header)) return DIERR_INVALIDPARAM;
  if (property == DIPROP_BUFFERSIZE) {
    if (header->dwHow != DIPH_DEVICE || header->dwObj != 0) return DIERR_INVALIDPARAM;
    PropertyValue(header) = state_->bufferSize;
    return DI_OK;
  }
  if (header->dwHow != DIPH_BYOFFSET) return DIERR_INVALIDPARAM;
  DWORD value = 0;
  HRESULT result = Granularity(*state_, header->dwObj, value);
  // dwData is written only on success; every failure leaves the caller's record untouched.
  if (result == DI_OK) PropertyValue(header) = value;
  return result;
}

HRESULT IDirectInputDevice7A::Acquire() {
  if (!state_->formatSet) return DIERR_INVALIDPARAM;
  // An acquired device returns early and keeps its collected input. A Lost device goes on and can
  // be acquired again.
  if (state_->acquisition == Acquisition::Acquired) return DI_NOEFFECT;
  if ((state_->cooperativeFlags & DISCL_FOREGROUND) && GetForegroundWindow() != state_->window)
    return DIERR_OTHERAPPHASPRIO;
  // Input from before this acquisition was not collected completely; none of it is kept.
  state_->ForgetInput();
  state_->acquisition = Acquisition::Acquired;
  return DI_OK;
}

HRESULT IDirectInputDevice7A::Unacquire() {
  // From Lost this returns DI_OK and leaves the device NotAcquired.
  if (state_->acquisition == Acquisition::NotAcquired) return DI_NOEFFECT;
  state_->acquisition = Acquisition::NotAcquired;
  return DI_OK;
}

HRESULT IDirectInputDevice7A::GetDeviceState(DWORD size, void* data) {
  if (!data) return DIERR_INVALIDPARAM;
  // Acquisition is checked before the size, so an unacquired device reports why even when the size
  // is wrong.
  if (HRESULT refusal = ReadRefusal(*state_); refusal != DI_OK) return refusal;
  if (state_->kind == DeviceKind::Keyboard) {
    if (size != kKeyStateSize) return DIERR_INVALIDPARAM;
    auto* keys = static_cast<BYTE*>(data);
    for (DWORD key = 0; key < kKeyStateSize; ++key)
      keys[key] = platform::dinput::HeldKeyByte(static_cast<int>(key));
    return DI_OK;
  }
  if (size != sizeof(DIMOUSESTATE)) return DIERR_INVALIDPARAM;
  DIMOUSESTATE mouse{};
  // The unsigned sum read as LONG gives the signed motion: host deltas +5 and -7 sum to
  // 0xFFFFFFFE, which reads as -2.
  mouse.lX = static_cast<LONG>(state_->motion[0]);
  mouse.lY = static_cast<LONG>(state_->motion[1]);
  mouse.lZ = static_cast<LONG>(state_->motion[2]);
  for (int button = 0; button < 4; ++button)
    mouse.rgbButtons[button] = platform::dinput::HeldButtonByte(button);
  std::memcpy(data, &mouse, sizeof mouse);
  // Zeroing after the copy makes each call report only the motion since the previous call; a
  // second call with no motion between gives 0.
  for (DWORD& sum : state_->motion) sum = 0;
  return DI_OK;
}

HRESULT IDirectInputDevice7A::GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* buffer,
                                            DWORD* count, DWORD flags) {
  if (objectDataSize != sizeof(DIDEVICEOBJECTDATA) || !count || (flags & ~DIGDD_PEEK) != 0)
    return DIERR_INVALIDPARAM;
  if (HRESULT refusal = ReadRefusal(*state_); refusal != DI_OK) return refusal;
  // An unbuffered device (size 0) never records events, so there is nothing to read.
  if (state_->bufferSize == 0) return DIERR_NOTBUFFERED;
  auto& events = state_->events;
  // With 5 events queued and *count 3, three are copied, *count becomes 3 and two stay. *count
  // INFINITE takes all 5. A null buffer copies nothing but still removes them.
  auto taken = static_cast<std::ptrdiff_t>(std::min<std::size_t>(*count, events.size()));
  if (buffer) std::copy_n(events.begin(), taken, buffer);
  *count = static_cast<DWORD>(taken);
  bool peek = flags & DIGDD_PEEK;
  // Overflow is reported even when peeking. Taking events clears it, even when some events stay
  // queued.
  HRESULT result = state_->overflowed ? DI_BUFFEROVERFLOW : DI_OK;
  if (!peek) {
    events.erase(events.begin(), events.begin() + taken);
    state_->overflowed = false;
  }
  return result;
}

ULONG IDirectInputDevice7A::Release() {
  ULONG left = --references_;
  // After the last reference this object is deleted, and the caller must not use its pointer
  // again.
  if (left == 0) delete this;
  return left;
}
