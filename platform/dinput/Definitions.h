// Records, flags, result codes, property ids, object offsets and GUIDs of the input devices,
// with the names and values the runtime was written against.
#pragma once

#include "platform/kernel/Types.h"

// One object (key, axis, button) of a data format: where its value goes in the device state.
struct DIOBJECTDATAFORMAT {
  const GUID* pguid;  // kind of object (GUID_Key, GUID_XAxis, ...), or null for any kind
  DWORD dwOfs;        // byte offset of the object's value in the device state
  DWORD dwType;       // DIDFT_ kind bits, instance number and DIDFT_OPTIONAL
  DWORD dwFlags;
};

// The layout of a device state that a program asks for. dwSize and dwObjSize are the sizes of
// this record and of DIOBJECTDATAFORMAT as this program is built (32 and 24 on 64-bit hosts).
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;     // DIDF_ABSAXIS or DIDF_RELAXIS
  DWORD dwDataSize;  // bytes of the device state, a multiple of 4
  DWORD dwNumObjs;
  const DIOBJECTDATAFORMAT* rgodf;
};

// One buffered event: the object's offset, its new value (relative motion for an axis, bit 7
// for a button), the tick count when it happened and its sequence number.
struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;
  DWORD dwData;
  DWORD dwTimeStamp;
  DWORD dwSequence;
};

// The common head of every property record.
struct DIPROPHEADER {
  DWORD dwSize;        // size of the whole property record
  DWORD dwHeaderSize;  // sizeof(DIPROPHEADER)
  DWORD dwObj;         // 0 for the whole device, else what dwHow says
  DWORD dwHow;         // DIPH_DEVICE or DIPH_BYOFFSET
};

// A property whose value is one double word.
struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
};

// The state of a mouse in c_dfDIMouse: motion since the last read, and four button bytes.
struct DIMOUSESTATE {
  LONG lX;
  LONG lY;
  LONG lZ;
  BYTE rgbButtons[4];
};

// Predefined properties are named by small numbers passed in place of a GUID pointer; such a
// pointer is compared, never followed.
inline const GUID* const DIPROP_BUFFERSIZE = reinterpret_cast<const GUID*>(std::uintptr_t{1});
inline const GUID* const DIPROP_AXISMODE = reinterpret_cast<const GUID*>(std::uintptr_t{2});
inline const GUID* const DIPROP_GRANULARITY = reinterpret_cast<const GUID*>(std::uintptr_t{3});

// How DIPROPHEADER::dwObj names the object of a property.
constexpr DWORD DIPH_DEVICE = 0;
constexpr DWORD DIPH_BYOFFSET = 1;
constexpr DWORD DIPH_BYID = 2;

// Cooperative levels: exactly one of each pair, and the Windows-key option.
constexpr DWORD DISCL_EXCLUSIVE = 0x01;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
constexpr DWORD DISCL_FOREGROUND = 0x04;
constexpr DWORD DISCL_BACKGROUND = 0x08;
constexpr DWORD DISCL_NOWINKEY = 0x10;

// Data format flags: axes report positions, or motion since the last report.
constexpr DWORD DIDF_ABSAXIS = 0x01;
constexpr DWORD DIDF_RELAXIS = 0x02;

// Object type bits of DIOBJECTDATAFORMAT::dwType.
constexpr DWORD DIDFT_RELAXIS = 0x01;
constexpr DWORD DIDFT_ABSAXIS = 0x02;
constexpr DWORD DIDFT_AXIS = 0x03;
constexpr DWORD DIDFT_PSHBUTTON = 0x04;
constexpr DWORD DIDFT_TGLBUTTON = 0x08;
constexpr DWORD DIDFT_BUTTON = 0x0C;
constexpr DWORD DIDFT_INSTANCEMASK = 0x00FFFF00;
constexpr DWORD DIDFT_ANYINSTANCE = 0x00FFFF00;
constexpr DWORD DIDFT_OPTIONAL = 0x80000000;
// The type bits that name instance n of an object kind.
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD n) { return (n & 0xFFFF) << 8; }
// The instance number in a type.
constexpr DWORD DIDFT_GETINSTANCE(DWORD type) { return (type >> 8) & 0xFFFF; }

// GetDeviceData flag: look at the buffered events without taking them.
constexpr DWORD DIGDD_PEEK = 0x01;

// A count that means "as many as there are".
constexpr DWORD INFINITE = 0xFFFFFFFF;

// Offsets of the mouse's objects in DIMOUSESTATE.
constexpr DWORD DIMOFS_X = 0;
constexpr DWORD DIMOFS_Y = 4;
constexpr DWORD DIMOFS_Z = 8;
constexpr DWORD DIMOFS_BUTTON0 = 12;
constexpr DWORD DIMOFS_BUTTON1 = 13;
constexpr DWORD DIMOFS_BUTTON2 = 14;
constexpr DWORD DIMOFS_BUTTON3 = 15;

// Result codes. DI_BUFFEROVERFLOW and DI_NOEFFECT are successes that tell something more.
constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_NOEFFECT = 1;
constexpr HRESULT DI_BUFFEROVERFLOW = 1;
constexpr HRESULT DI_PROPNOEFFECT = 1;
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047E);
constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481);
constexpr HRESULT DIERR_BADDRIVERVER = static_cast<HRESULT>(0x80070077);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT DIERR_NOTFOUND = static_cast<HRESULT>(0x80070002);
constexpr HRESULT DIERR_OBJECTNOTFOUND = static_cast<HRESULT>(0x80070002);
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_NOINTERFACE = E_NOINTERFACE;
constexpr HRESULT DIERR_GENERIC = E_FAIL;
constexpr HRESULT DIERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015);
constexpr HRESULT DIERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x800704DF);
constexpr HRESULT DIERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AA);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
constexpr HRESULT DIERR_READONLY = static_cast<HRESULT>(0x80070005);
constexpr HRESULT DIERR_HANDLEEXISTS = static_cast<HRESULT>(0x80070005);
constexpr HRESULT DIERR_NOTBUFFERED = static_cast<HRESULT>(0x80040207);

// The devices, the kinds of their objects and the interfaces.
extern const GUID GUID_SysMouse;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_XAxis;
extern const GUID GUID_YAxis;
extern const GUID GUID_ZAxis;
extern const GUID GUID_Button;
extern const GUID GUID_Key;
extern const GUID IID_IDirectInput7A;
extern const GUID IID_IDirectInputDevice7A;

// The predefined data formats: 256 keys at offsets 0-255, and DIMOUSESTATE.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse;
