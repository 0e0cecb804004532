// Setting a device up: data formats, cooperative levels, properties and the acquisition rules.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/dinput/InputFixture.h"

namespace dinput_test {
namespace {

// A program's own copy of a predefined format, with its own object table and GUID, that a
// case may change before handing it to the device.
struct OwnFormat {
  // The constructor copies the header and the whole object table, then points every object that
  // named the shared GUID_Key at this copy's keyGuid. Changes a case makes to the key GUID then
  // stay in this copy. Objects that name any other GUID, or nullptr, keep their pointers.
  explicit OwnFormat(const DIDATAFORMAT& base)
      : format(base), objects(base.rgodf, base.rgodf + base.dwNumObjs), keyGuid(GUID_Key) {
    for (DIOBJECTDATAFORMAT& object : objects)
      if (object.pguid == &GUID_Key) object.pguid = &keyGuid;
    // The header must point at the owned vector, or the device would read the predefined table and
    // changes made to objects would never reach SetDataFormat.
    format.rgodf = objects.data();
  }
  DIDATAFORMAT format;
  // Its data() is what format.rgodf points at. Growing or replacing the vector may move that
  // storage away from the pointer.
  std::vector<DIOBJECTDATAFORMAT> objects;
  // Holds the same value as GUID_Key but at its own address, so the device sees an equal GUID
  // through a different pointer.
  GUID keyGuid;
};

// The keyboard format as the runtime fills it: flags 2, type 0x8000000C | (i << 8).
OwnFormat RuntimeKeyboardFormat() {
  // Starting from c_dfDIKeyboard keeps its size, data size and object count, so only the flags and
  // the entries differ. The loop indexes objects[0..255] without bounds checks, so the predefined
  // table must hold at least 256 entries. Entry i gets offset i and a type with i in bits 8 and
  // up; for i = 3 that is 0x8000000C | 0x300 = 0x8000030C.
  OwnFormat own(c_dfDIKeyboard);
  own.format.dwFlags = 2;
  for (DWORD i = 0; i < 256; ++i) own.objects[i] = {&own.keyGuid, i, 0x8000000C | (i << 8), 0};
  return own;
}

// One SetDataFormat check. A null base selects RuntimeKeyboardFormat instead of a copy, and a null
// change hands the copy over as it is.
struct FormatCase {
  const char* name;
  const GUID* device;
  const DIDATAFORMAT* base;
  std::function<void(OwnFormat&)> change;
  HRESULT expected;
};

// The accepted rows are both predefined formats, the runtime-filled table, an any-instance key, a
// key with no GUID, and a mouse button with its GUID written out. The refused rows cover the other
// device's format, a smaller data size or object count, swapped offsets, a wrong GUID or instance,
// no table, smaller record sizes, flags 3 and absolute mouse axes.
const FormatCase kFormatCases[] = {
    {"predefined keyboard", &GUID_SysKeyboard, &c_dfDIKeyboard, nullptr, DI_OK},
    {"predefined mouse", &GUID_SysMouse, &c_dfDIMouse, nullptr, DI_OK},
    {"runtime's keyboard table", &GUID_SysKeyboard, nullptr, nullptr, DI_OK},
    {"keyboard, any instance", &GUID_SysKeyboard, &c_dfDIKeyboard,
     [](OwnFormat& f) { f.objects[7].dwType = DIDFT_BUTTON | DIDFT_ANYINSTANCE; }, DI_OK},
    {"keyboard, no GUID", &GUID_SysKeyboard, &c_dfDIKeyboard, [](OwnFormat& f) { f.objects[7].pguid = nullptr; }, DI_OK},
    {"mouse format on keyboard", &GUID_SysKeyboard, &c_dfDIMouse, nullptr, DIERR_INVALIDPARAM},
    {"keyboard format on mouse", &GUID_SysMouse, &c_dfDIKeyboard, nullptr, DIERR_INVALIDPARAM},
    {"keyboard, 128 bytes", &GUID_SysKeyboard, &c_dfDIKeyboard, [](OwnFormat& f) { f.format.dwDataSize = 128; }, DIERR_INVALIDPARAM},
    {"keyboard, 255 objects", &GUID_SysKeyboard, &c_dfDIKeyboard, [](OwnFormat& f) { f.format.dwNumObjs = 255; }, DIERR_INVALIDPARAM},
    {"keyboard, keys swapped", &GUID_SysKeyboard, &c_dfDIKeyboard,
     [](OwnFormat& f) { std::swap(f.objects[1].dwOfs, f.objects[2].dwOfs); }, DIERR_INVALIDPARAM},
    {"keyboard, axis object", &GUID_SysKeyboard, &c_dfDIKeyboard,
     [](OwnFormat& f) { f.objects[3].pguid = &GUID_XAxis; }, DIERR_INVALIDPARAM},
    {"keyboard, other key's instance", &GUID_SysKeyboard, &c_dfDIKeyboard,
     [](OwnFormat& f) { f.objects[3].dwType = DIDFT_BUTTON | DIDFT_MAKEINSTANCE(4); }, DIERR_INVALIDPARAM},
    {"keyboard, no object table", &GUID_SysKeyboard, &c_dfDIKeyboard, [](OwnFormat& f) { f.format.rgodf = nullptr; }, DIERR_INVALIDPARAM},
    {"keyboard, 32-bit record sizes", &GUID_SysKeyboard, &c_dfDIKeyboard,
     [](OwnFormat& f) { f.format.dwSize = 24; f.format.dwObjSize = 16; }, DIERR_INVALIDPARAM},
    {"keyboard, both axis modes", &GUID_SysKeyboard, &c_dfDIKeyboard, [](OwnFormat& f) { f.format.dwFlags = 3; }, DIERR_INVALIDPARAM},
    {"mouse, absolute axes", &GUID_SysMouse, &c_dfDIMouse, [](OwnFormat& f) { f.format.dwFlags = DIDF_ABSAXIS; }, DIERR_INVALIDPARAM},
    {"mouse, button GUID given", &GUID_SysMouse, &c_dfDIMouse, [](OwnFormat& f) { f.objects[3].pguid = &GUID_Button; }, DI_OK},
    {"mouse, axes swapped", &GUID_SysMouse, &c_dfDIMouse, [](OwnFormat& f) { f.objects[0].pguid = &GUID_YAxis; }, DIERR_INVALIDPARAM},
    {"mouse, wheel moved", &GUID_SysMouse, &c_dfDIMouse, [](OwnFormat& f) { f.objects[2].dwOfs = 12; }, DIERR_INVALIDPARAM},
    {"mouse, 8 bytes", &GUID_SysMouse, &c_dfDIMouse, [](OwnFormat& f) { f.format.dwDataSize = 8; }, DIERR_INVALIDPARAM},
};

using SetDataFormat = InputTest;

// Each row gets a new device from Create, so a format accepted in one row cannot carry into the
// next. Acquire then shows whether the format stuck, because a device with no format refuses it
// with DIERR_INVALIDPARAM.
TEST_F(SetDataFormat, AcceptsOnlyFormatsTheDeviceFills) {
  for (const FormatCase& c : kFormatCases) {
    OwnFormat own = c.base ? OwnFormat(*c.base) : RuntimeKeyboardFormat();
    // The change runs on the copy after the constructor has repointed rgodf, so object edits reach
    // the table the device will read.
    if (c.change) c.change(own);
    Device device = Create(*c.device);
    EXPECT_EQ(device->SetDataFormat(&own.format), c.expected) << c.name;
    // A refused format leaves the device without one.
    EXPECT_EQ(device->Acquire(), c.expected == DI_OK ? DI_OK : DIERR_INVALIDPARAM) << c.name;
  }
  // A null format pointer is refused even on a device that has no format yet.
  EXPECT_EQ(Create(GUID_SysKeyboard)->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
}

TEST_F(SetDataFormat, IsRefusedWhileAcquired) {
  Device keyboard = Acquired(GUID_SysKeyboard);
  // An acquired device refuses even the format it already has.
  EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
  EXPECT_EQ(keyboard->Unacquire(), DI_OK);
  // The same call succeeds once released, so the earlier refusal came only from the acquired
  // state.
  EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
}

// One SetCooperativeLevel flag word and the result it must give.
struct LevelCase {
  DWORD flags;
  HRESULT expected;
};

// A level is accepted only with exactly one of exclusive or nonexclusive and exactly one of
// foreground or background, with DISCL_NOWINKEY allowed on top. Neither of a pair, both of a pair,
// or the unknown 0x20 bit is refused.
const LevelCase kLevelCases[] = {
    {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY, DI_OK},  // the keyboard's 0x16
    {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DI_OK},                   // windowed mouse, 6
    {DISCL_EXCLUSIVE | DISCL_FOREGROUND, DI_OK},                      // full-screen mouse, 5
    {DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
    {DISCL_EXCLUSIVE | DISCL_BACKGROUND, DI_OK},
    {0, DIERR_INVALIDPARAM},
    {DISCL_NONEXCLUSIVE, DIERR_INVALIDPARAM},
    {DISCL_FOREGROUND, DIERR_INVALIDPARAM},
    {DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DIERR_INVALIDPARAM},
    {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
    {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | 0x20, DIERR_INVALIDPARAM},
};

using SetCooperativeLevel = InputTest;

// The mouse is never acquired here, so each row is judged on its flags alone, whatever an earlier
// row set.
TEST_F(SetCooperativeLevel, NeedsOneOfEachPair) {
  Device mouse = Create(GUID_SysMouse);
  for (const LevelCase& c : kLevelCases)
    EXPECT_EQ(mouse->SetCooperativeLevel(window_, c.flags), c.expected) << "flags " << c.flags;
}

// The flags are nonexclusive plus background, which the table accepts, so every refusal here comes
// from the window handle.
TEST_F(SetCooperativeLevel, NeedsATopLevelWindowThatExists) {
  HWND destroyed = CreateWindowExA(0, "InputTestWindow", "gone", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The handle is destroyed before use, so it names no window while still looking like a real
  // handle.
  ASSERT_TRUE(DestroyWindow(destroyed));
  HWND child = CreateWindowExA(0, "InputTestWindow", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               window_, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The child must really exist, so that its refusal tests being a child rather than not existing.
  ASSERT_NE(child, nullptr);
  // The list holds a null handle, a dead window, a child window and an arbitrary number no window
  // call returned.
  const HWND windows[] = {nullptr, destroyed, child, reinterpret_cast<HWND>(std::uintptr_t{0x1234})};
  Device keyboard = Create(GUID_SysKeyboard);
  for (HWND window : windows)
    EXPECT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DIERR_INVALIDPARAM);
}

TEST_F(SetCooperativeLevel, IsRefusedWhileAcquired) {
  Device mouse = Acquired(GUID_SysMouse);
  // A level change on an acquired device is refused even when the level itself is valid.
  EXPECT_EQ(mouse->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DIERR_ACQUIRED);
}

using Acquire = InputTest;

// Acquire needs a format first, and with a foreground level it also needs the window in front.
TEST_F(Acquire, NeedsADataFormatAndTheForeground) {
  Device keyboard = Create(GUID_SysKeyboard);
  EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM);
  ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  ASSERT_EQ(keyboard->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);

  ShowWindow(window_, SW_HIDE);
  // This guard matters: if some other window were in front, the DIERR_OTHERAPPHASPRIO check below
  // would prove nothing about foreground.
  ASSERT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);

  ShowWindow(window_, SW_SHOW);
  EXPECT_EQ(keyboard->Acquire(), DI_OK);
  // Acquisition is not counted. A second Acquire reports DI_NOEFFECT, and one Unacquire ends it.
  EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
  EXPECT_EQ(keyboard->Unacquire(), DI_OK);
  EXPECT_EQ(keyboard->Unacquire(), DI_NOEFFECT);
}

// At a background level the same hidden window does not block Acquire.
TEST_F(Acquire, InBackgroundNeedsNoForeground) {
  Device mouse = Create(GUID_SysMouse);
  ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  ShowWindow(window_, SW_HIDE);
  EXPECT_EQ(mouse->Acquire(), DI_OK);
}

using Properties = InputTest;

TEST_F(Properties, BufferSizeIsSetForTheWholeDeviceBeforeAcquiring) {
  Device mouse = Create(GUID_SysMouse);
  ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);

  // The rows are a wrong header size of 12, a record just the size of the header with no room for
  // dwData, a by-offset target, and a device-wide header carrying a nonzero dwObj.
  struct {
    const char* name;
    DIPROPDWORD property;
  } refused[] = {
      {"header size", {{sizeof(DIPROPDWORD), 12, 0, DIPH_DEVICE}, 24}},
      {"record size", {{sizeof(DIPROPHEADER), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 24}},
      {"by offset", {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), DIMOFS_X, DIPH_BYOFFSET}, 24}},
      {"device with an object", {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 4, DIPH_DEVICE}, 24}},
  };
  for (auto& c : refused)
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &c.property.diph), DIERR_INVALIDPARAM) << c.name;
  // A null header pointer is refused before the property is looked at.
  EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, nullptr), DIERR_INVALIDPARAM);

  DIPROPDWORD size = BufferSizeProperty(24);
  EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  DIPROPDWORD read = BufferSizeProperty(0);
  // The read-back header starts at 0, so getting 24 proves the value came from the device.
  EXPECT_EQ(mouse->GetProperty(DIPROP_BUFFERSIZE, &read.diph), DI_OK);
  EXPECT_EQ(read.dwData, 24u);

  ASSERT_EQ(mouse->Acquire(), DI_OK);
  // The same valid property is refused once acquired, so the buffer size must be set before
  // Acquire.
  EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);
}

TEST_F(Properties, UnknownPropertiesAreUnsupported) {
  Device mouse = Create(GUID_SysMouse);
  DIPROPDWORD property = BufferSizeProperty(1);
  // A real GUID pointer is never taken for a predefined property.
  EXPECT_EQ(mouse->SetProperty(&GUID_XAxis, &property.diph), DIERR_UNSUPPORTED);
  EXPECT_EQ(mouse->GetProperty(&GUID_XAxis, &property.diph), DIERR_UNSUPPORTED);
  // DIPROP_AXISMODE is refused as unsupported when set on the mouse.
  EXPECT_EQ(mouse->SetProperty(DIPROP_AXISMODE, &property.diph), DIERR_UNSUPPORTED);
  // Granularity can only be read, so setting it gives DIERR_READONLY rather than
  // DIERR_UNSUPPORTED.
  EXPECT_EQ(mouse->SetProperty(DIPROP_GRANULARITY, &property.diph), DIERR_READONLY);
}

// value is compared only when expected is DI_OK. A failing row must leave dwData as it was.
struct GranularityCase {
  const GUID* device;
  DWORD how;
  DWORD object;
  HRESULT expected;
  DWORD value;
};

// In the mouse format the X and Y axes give 1 and the wheel gives 120, while a button has no
// granularity. Offset 2 lies inside the X field and offset 16 is past the last button, so neither
// names an object. Device-wide and by-ID targets are refused outright. The keyboard has no object
// at the wheel's offset and none at 256.
const GranularityCase kGranularityCases[] = {
    {&GUID_SysMouse, DIPH_BYOFFSET, DIMOFS_X, DI_OK, 1},
    {&GUID_SysMouse, DIPH_BYOFFSET, DIMOFS_Y, DI_OK, 1},
    {&GUID_SysMouse, DIPH_BYOFFSET, DIMOFS_Z, DI_OK, 120},
    {&GUID_SysMouse, DIPH_BYOFFSET, DIMOFS_BUTTON0, DIERR_UNSUPPORTED, 0},
    {&GUID_SysMouse, DIPH_BYOFFSET, 2, DIERR_OBJECTNOTFOUND, 0},
    {&GUID_SysMouse, DIPH_BYOFFSET, 16, DIERR_OBJECTNOTFOUND, 0},
    {&GUID_SysMouse, DIPH_DEVICE, 0, DIERR_INVALIDPARAM, 0},
    {&GUID_SysMouse, DIPH_BYID, 8, DIERR_INVALIDPARAM, 0},
    {&GUID_SysKeyboard, DIPH_BYOFFSET, DIMOFS_Z, DIERR_UNSUPPORTED, 0},
    {&GUID_SysKeyboard, DIPH_BYOFFSET, 256, DIERR_OBJECTNOTFOUND, 0},
};

TEST_F(Properties, GranularityOfAnAxisByOffset) {
  Device mouse = Create(GUID_SysMouse);
  Device keyboard = Create(GUID_SysKeyboard);
  ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
  ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  for (const GranularityCase& c : kGranularityCases) {
    // 0xDEAD is a marker in dwData that a failed call must leave untouched.
    DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), c.object, c.how}, 0xDEAD};
    IDirectInputDevice7A* device = *c.device == GUID_SysMouse ? mouse.get() : keyboard.get();
    EXPECT_EQ(device->GetProperty(DIPROP_GRANULARITY, &property.diph), c.expected) << "offset " << c.object;
    // For example, a button row returns DIERR_UNSUPPORTED, so dwData must still read 0xDEAD.
    EXPECT_EQ(property.dwData, c.expected == DI_OK ? c.value : 0xDEADu) << "offset " << c.object;
  }
  // Offsets mean nothing before the format is set.
  Device fresh = Create(GUID_SysMouse);
  DIPROPDWORD wheel{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), DIMOFS_Z, DIPH_BYOFFSET}, 0};
  // The wheel's offset resolves only through a set format, so on this fresh mouse it names no
  // object.
  EXPECT_EQ(fresh->GetProperty(DIPROP_GRANULARITY, &wheel.diph), DIERR_OBJECTNOTFOUND);
  EXPECT_EQ(fresh->GetProperty(DIPROP_GRANULARITY, nullptr), DIERR_INVALIDPARAM);
}

}  // namespace
}  // namespace dinput_test
