// Icons and cursors made from icon images: a colour bitmap and an AND mask behind one handle.
#pragma once

#include "platform/kernel/Types.h"

// The format versions of icon images CreateIconFromResourceEx reads.
constexpr DWORD kIconFormatVersion2 = 0x00020000;
constexpr DWORD kIconFormatVersion3 = 0x00030000;

// Flags of CreateIconFromResourceEx and LoadImageA.
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

// What GetIconInfo tells: the hot spot, and copies of the bitmaps the caller deletes.
struct ICONINFO {
  BOOL fIcon;  // TRUE for an icon, FALSE for a cursor
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // 1 bit per pixel, 1 where the screen shows through
  HBITMAP hbmColor;  // the colours, in the display's format
};

// An icon (or, with icon FALSE, a cursor, whose image follows its hot spot as two 16-bit
// values) from an icon image of `size` bytes: a DIB header with twice the icon's height, the
// colour table, the colour rows and the AND mask rows; nothing outside the bytes is read.
// `width` and `height` are 0 or the image's own size: images are not resampled. Null for any
// other format version than 2 or 3, a size asked for that differs, or an image that does not
// read. The flags change nothing. DestroyIcon frees it.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                               UINT flags);
// The same at the image's own size.
HICON CreateIconFromResource(const BYTE* bits, DWORD size, BOOL icon, DWORD version);
// Copies of the icon's bitmaps and its hot spot (the centre, for an icon). FALSE for a handle
// that names no icon made above, or when the copies cannot be made.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Frees an icon made above with its bitmaps; FALSE for any other handle.
BOOL DestroyIcon(HICON icon);
