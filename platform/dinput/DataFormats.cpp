// The predefined keyboard and mouse data formats, and the check of a program's format.
#include "platform/dinput/DataFormats.h"

#include <array>

namespace {

constexpr DWORD kKeyCount = 256;
constexpr DWORD kAnyAxis = DIDFT_AXIS | DIDFT_ANYINSTANCE;
constexpr DWORD kAnyButton = DIDFT_BUTTON | DIDFT_ANYINSTANCE;

constexpr std::array<DIOBJECTDATAFORMAT, kKeyCount> kKeyObjects = [] {
  std::array<DIOBJECTDATAFORMAT, kKeyCount> objects{};
  for (DWORD i = 0; i < kKeyCount; ++i)
    objects[i] = {&GUID_Key, i, DIDFT_OPTIONAL | DIDFT_BUTTON | DIDFT_MAKEINSTANCE(i), 0};
  return objects;
}();

constexpr std::array<DIOBJECTDATAFORMAT, 7> kMouseObjects = {{
    {&GUID_XAxis, DIMOFS_X, kAnyAxis, 0},
    {&GUID_YAxis, DIMOFS_Y, kAnyAxis, 0},
    {&GUID_ZAxis, DIMOFS_Z, DIDFT_OPTIONAL | kAnyAxis, 0},
    {nullptr, DIMOFS_BUTTON0, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON1, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON2, DIDFT_OPTIONAL | kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON3, DIDFT_OPTIONAL | kAnyButton, 0},
}};

// What kind of object each entry of the mouse table is, whether or not its GUID says so.
const GUID* const kMouseObjectKinds[7] = {&GUID_XAxis, &GUID_YAxis, &GUID_ZAxis, &GUID_Button,
                                          &GUID_Button, &GUID_Button, &GUID_Button};

// An object's GUID pointer, when not null, must name the kind of object found there.
bool KindMatches(const GUID* given, const GUID& expected) {
  return !given || given == &expected || *given == expected;
}

// The parts every format shares: record sizes as this program is built, the state size,
// the object count, axis mode flags and an object table.
bool HeaderFits(const DIDATAFORMAT& format, DWORD dataSize, DWORD objectCount) {
  return format.dwSize == sizeof(DIDATAFORMAT) && format.dwObjSize == sizeof(DIOBJECTDATAFORMAT) &&
         format.dwDataSize == dataSize && format.dwNumObjs == objectCount && format.rgodf &&
         (format.dwFlags & ~(DIDF_ABSAXIS | DIDF_RELAXIS)) == 0 &&
         format.dwFlags != (DIDF_ABSAXIS | DIDF_RELAXIS);
}

// Object i must be key i: the state is the 256 key bytes in scan code order.
bool KeyboardFits(const DIDATAFORMAT& format) {
  if (!HeaderFits(format, kKeyCount, kKeyCount)) return false;
  for (DWORD i = 0; i < kKeyCount; ++i) {
    const DIOBJECTDATAFORMAT& object = format.rgodf[i];
    DWORD instance = object.dwType & DIDFT_INSTANCEMASK;
    if (!KindMatches(object.pguid, GUID_Key) || object.dwOfs != i ||
        (object.dwType & DIDFT_BUTTON) == 0 || (object.dwType & DIDFT_AXIS) != 0 ||
        (instance != DIDFT_ANYINSTANCE && instance != DIDFT_MAKEINSTANCE(i)))
      return false;
  }
  return true;
}

// The mouse reports motion only, so absolute axes are refused.
bool MouseFits(const DIDATAFORMAT& format) {
  if (!HeaderFits(format, sizeof(DIMOUSESTATE), kMouseObjects.size()) ||
      (format.dwFlags & DIDF_ABSAXIS))
    return false;
  for (std::size_t i = 0; i < kMouseObjects.size(); ++i) {
    const DIOBJECTDATAFORMAT& object = format.rgodf[i];
    const DIOBJECTDATAFORMAT& expected = kMouseObjects[i];
    if (!KindMatches(object.pguid, *kMouseObjectKinds[i]) || object.dwOfs != expected.dwOfs ||
        object.dwType != expected.dwType || object.dwFlags != expected.dwFlags)
      return false;
  }
  return true;
}

}  // namespace

const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS,
                                     kKeyCount, kKeyCount, kKeyObjects.data()};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS,
                                  sizeof(DIMOUSESTATE), kMouseObjects.size(), kMouseObjects.data()};

namespace platform::dinput {

bool FormatFits(DeviceKind kind, const DIDATAFORMAT& format) {
  return kind == DeviceKind::Keyboard ? KeyboardFits(format) : MouseFits(format);
}

}  // namespace platform::dinput
