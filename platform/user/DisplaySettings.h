// The screen's display mode as EnumDisplaySettingsA reports it.
#pragma once

#include "platform/kernel/Types.h"

// Which fields of a DEVMODEA hold a value.
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

// EnumDisplaySettingsA's mode number for the mode in force now.
constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;

// A display device's mode, 156 bytes laid out as Win32 lays out its display form (the
// printer fields that share the unions are left out).
struct DEVMODEA {
  BYTE dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  POINT dmPosition;
  DWORD dmDisplayOrientation;
  DWORD dmDisplayFixedOutput;
  std::int16_t dmColor;
  std::int16_t dmDuplex;
  std::int16_t dmYResolution;
  std::int16_t dmTTOption;
  std::int16_t dmCollate;
  BYTE dmFormName[32];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEA) == 156);

// For the screen (a null device) and ENUM_CURRENT_SETTINGS, fills the record with the mode in
// force (the desktop's, or the one an exclusive display set): its depth, size and refresh
// rate (0 when the host does not know it), dmFields naming them, dmSize and the device name
// "DISPLAY", every other field 0. FALSE for another device or mode number, or a null record.
BOOL EnumDisplaySettingsA(LPCSTR device, DWORD mode, DEVMODEA* devMode);
