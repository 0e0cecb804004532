// Making the input object and its devices: the version, interface and device checks.
#include <gtest/gtest.h>

#include "tests/platform/dinput/InputFixture.h"

namespace dinput_test {
namespace {

// programInstance chooses between the program's module handle and null. outer asks for aggregation
// by passing a non-null outer object.
struct FactoryCase {
  const char* name;
  bool programInstance;
  DWORD version;
  const GUID* interfaceId;
  bool outer;
  HRESULT expected;
};

// Only version 0x0700, with the input interface, a module handle and no outer object, succeeds. A
// later version and an earlier one fail with different codes.
const FactoryCase kFactoryCases[] = {
    {"runtime's call", true, 0x0700, &IID_IDirectInput7A, false, DI_OK},
    {"later version", true, 0x0800, &IID_IDirectInput7A, false, DIERR_OLDDIRECTINPUTVERSION},
    {"earlier version", true, 0x0500, &IID_IDirectInput7A, false, DIERR_INVALIDPARAM},
    {"device interface", true, 0x0700, &IID_IDirectInputDevice7A, false, DIERR_NOINTERFACE},
    {"no instance", false, 0x0700, &IID_IDirectInput7A, false, DIERR_INVALIDPARAM},
    {"aggregated", true, 0x0700, &IID_IDirectInput7A, true, DIERR_NOAGGREGATION},
};

// Each case presets out to a non-null address so a failure that leaves it alone is caught. The
// same address stands in as the outer object when aggregation is asked for.
TEST(DirectInputCreateEx, ChecksItsArguments) {
  int outerObject = 0;
  for (const FactoryCase& c : kFactoryCases) {
    void* out = &outerObject;  // must be cleared on failure
    HINSTANCE instance = c.programInstance ? GetModuleHandleA(nullptr) : nullptr;
    HRESULT result = DirectInputCreateEx(instance, c.version, *c.interfaceId, &out,
                                         c.outer ? &outerObject : nullptr);
    EXPECT_EQ(result, c.expected) << c.name;
    if (result == DI_OK) {
      ASSERT_NE(out, nullptr) << c.name;
      // Release returning 0 shows the new object held exactly one reference, which the caller
      // owns.
      EXPECT_EQ(static_cast<IDirectInput7A*>(out)->Release(), 0u);
    } else {
      EXPECT_EQ(out, nullptr) << c.name;
    }
  }
  // A null out pointer is refused even when every other argument is valid.
  EXPECT_EQ(DirectInputCreateEx(GetModuleHandleA(nullptr), 0x0700, IID_IDirectInput7A, nullptr, nullptr),
            DIERR_INVALIDPARAM);
}

struct DeviceCase {
  const char* name;
  const GUID* device;
  const GUID* interfaceId;
  bool outer;
  HRESULT expected;
};

// GUID_Key and an interface id are real GUIDs, but neither names a device, so both fail with
// DIERR_DEVICENOTREG. Passing the input interface for a device fails with DIERR_NOINTERFACE.
const DeviceCase kDeviceCases[] = {
    {"keyboard", &GUID_SysKeyboard, &IID_IDirectInputDevice7A, false, DI_OK},
    {"mouse", &GUID_SysMouse, &IID_IDirectInputDevice7A, false, DI_OK},
    {"object kind, not a device", &GUID_Key, &IID_IDirectInputDevice7A, false, DIERR_DEVICENOTREG},
    {"interface id as device", &IID_IDirectInputDevice7A, &IID_IDirectInputDevice7A, false, DIERR_DEVICENOTREG},
    {"wrong interface", &GUID_SysMouse, &IID_IDirectInput7A, false, DIERR_NOINTERFACE},
    {"aggregated", &GUID_SysKeyboard, &IID_IDirectInputDevice7A, true, DIERR_NOAGGREGATION},
};

using CreateDeviceEx = InputTest;

TEST_F(CreateDeviceEx, MakesOnlyTheSystemKeyboardAndMouse) {
  int outerObject = 0;
  for (const DeviceCase& c : kDeviceCases) {
    void* out = &outerObject;
    HRESULT result = input_->CreateDeviceEx(*c.device, *c.interfaceId, &out, c.outer ? &outerObject : nullptr);
    EXPECT_EQ(result, c.expected) << c.name;
    if (result == DI_OK) {
      ASSERT_NE(out, nullptr) << c.name;
      EXPECT_EQ(static_cast<IDirectInputDevice7A*>(out)->Release(), 0u);
    } else {
      EXPECT_EQ(out, nullptr) << c.name;
    }
  }
  // A null out pointer is refused here as well, for a device that would otherwise be made.
  EXPECT_EQ(input_->CreateDeviceEx(GUID_SysMouse, IID_IDirectInputDevice7A, nullptr, nullptr),
            DIERR_INVALIDPARAM);
}

// The runtime releases the input object only after its devices, but a device must not depend
// on the object that made it.
TEST_F(CreateDeviceEx, DevicesOutliveTheInputObject) {
  // The input object is released before the keyboard is even given a format. Every call after that
  // must still work without it.
  Device keyboard = Create(GUID_SysKeyboard);
  input_.reset();
  ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  ASSERT_EQ(keyboard->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  platform::headless::QueueKey(DIK_W, true);
  Pump();
  BYTE keys[256] = {};
  ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
  // The key's byte has 0x80 set while it is held.
  EXPECT_EQ(keys[DIK_W], 0x80);
}

// Input after a device's release goes to the devices still alive and nowhere else (a freed
// device that still got it would show under the address sanitizer).
TEST_F(CreateDeviceEx, ReleasedDeviceLeavesTheOthersFed) {
  // Both mice are buffered with room for 8 events. Once one is released, the motion (3,4) must
  // arrive in the other as two events, one for X and one for Y.
  Device gone = Acquired(GUID_SysMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, 8);
  Device kept = Acquired(GUID_SysMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, 8);
  gone.reset();
  platform::headless::QueueMouseMotion(3, 4);
  Pump();
  DIDEVICEOBJECTDATA events[8] = {};
  DWORD count = 8;
  EXPECT_EQ(kept->GetDeviceData(sizeof events[0], events, &count, 0), DI_OK);
  EXPECT_EQ(count, 2u);
}

}  // namespace
}  // namespace dinput_test
