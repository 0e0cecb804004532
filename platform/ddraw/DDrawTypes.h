// The records, flags and result codes of the display service, with the names and published
// values the runtime was written against.
#pragma once

#include "platform/kernel/Types.h"

// Result codes of the display service live in facility 0x876 ("DirectDraw").
constexpr HRESULT MakeDDrawResult(DWORD code) { return static_cast<HRESULT>(0x88760000u | code); }

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT DDERR_INVALIDCAPS = MakeDDrawResult(100);
constexpr HRESULT DDERR_INVALIDMODE = MakeDDrawResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDDrawResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDrawResult(145);
constexpr HRESULT DDERR_INVALIDRECT = MakeDDrawResult(150);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = MakeDDrawResult(212);
constexpr HRESULT DDERR_NOCOLORKEY = MakeDDrawResult(215);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDrawResult(225);
constexpr HRESULT DDERR_NOTFOUND = MakeDDrawResult(255);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDDrawResult(380);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDDrawResult(430);
constexpr HRESULT DDERR_SURFACELOST = MakeDDrawResult(450);
constexpr HRESULT DDERR_SURFACENOTATTACHED = MakeDDrawResult(460);
constexpr HRESULT DDERR_VERTICALBLANKINPROGRESS = MakeDDrawResult(537);
constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDDrawResult(540);
constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID = MakeDDrawResult(561);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDrawResult(564);
constexpr HRESULT DDERR_NOCLIPPERATTACHED = MakeDDrawResult(568);
constexpr HRESULT DDERR_NOHWND = MakeDDrawResult(569);
constexpr HRESULT DDERR_BLTFASTCANTCLIP = MakeDDrawResult(574);
constexpr HRESULT DDERR_NOBLTHW = MakeDDrawResult(575);
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = MakeDDrawResult(581);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDDrawResult(582);
constexpr HRESULT DDERR_NOTLOCKED = MakeDDrawResult(584);
constexpr HRESULT DDERR_CANTCREATEDC = MakeDDrawResult(585);
constexpr HRESULT DDERR_NODC = MakeDDrawResult(586);
constexpr HRESULT DDERR_WRONGMODE = MakeDDrawResult(587);
constexpr HRESULT DDERR_UNSUPPORTEDMODE = MakeDDrawResult(590);
constexpr HRESULT DDERR_DCALREADYCREATED = MakeDDrawResult(620);

// Cooperative levels.
constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x00000002;
constexpr DWORD DDSCL_NOWINDOWCHANGES = 0x00000004;
constexpr DWORD DDSCL_NORMAL = 0x00000008;
constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;
constexpr DWORD DDSCL_ALLOWMODEX = 0x00000040;
constexpr DWORD DDSCL_MULTITHREADED = 0x00000400;
constexpr DWORD DDSCL_FPUSETUP = 0x00000800;
constexpr DWORD DDSCL_FPUPRESERVE = 0x00001000;

// Which fields of a DDSURFACEDESC2 are valid.
constexpr DWORD DDSD_CAPS = 0x00000001;
constexpr DWORD DDSD_HEIGHT = 0x00000002;
constexpr DWORD DDSD_WIDTH = 0x00000004;
constexpr DWORD DDSD_PITCH = 0x00000008;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
constexpr DWORD DDSD_LPSURFACE = 0x00000800;
constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;
constexpr DWORD DDSD_CKSRCBLT = 0x00010000;

// Surface capabilities.
constexpr DWORD DDSCAPS_ALPHA = 0x00000002;
constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004;
constexpr DWORD DDSCAPS_COMPLEX = 0x00000008;
constexpr DWORD DDSCAPS_FLIP = 0x00000010;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr DWORD DDSCAPS_OVERLAY = 0x00000080;
constexpr DWORD DDSCAPS_PALETTE = 0x00000100;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr DWORD DDSCAPS_TEXTURE = 0x00001000;
constexpr DWORD DDSCAPS_3DDEVICE = 0x00002000;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000;
constexpr DWORD DDSCAPS_VISIBLE = 0x00008000;
constexpr DWORD DDSCAPS_ZBUFFER = 0x00020000;
constexpr DWORD DDSCAPS_LOCALVIDMEM = 0x10000000;

// Pixel format kinds.
constexpr DWORD DDPF_ALPHAPIXELS = 0x00000001;
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x00000020;
constexpr DWORD DDPF_RGB = 0x00000040;

// Blt.
constexpr DWORD DDBLT_ASYNC = 0x00000200;
constexpr DWORD DDBLT_COLORFILL = 0x00000400;
constexpr DWORD DDBLT_KEYSRC = 0x00008000;
constexpr DWORD DDBLT_WAIT = 0x01000000;
constexpr DWORD DDBLT_DONOTWAIT = 0x08000000;

// BltFast.
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00000000;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x00000001;
constexpr DWORD DDBLTFAST_DESTCOLORKEY = 0x00000002;
constexpr DWORD DDBLTFAST_WAIT = 0x00000010;
constexpr DWORD DDBLTFAST_DONOTWAIT = 0x00000020;

// Flip.
constexpr DWORD DDFLIP_WAIT = 0x00000001;
constexpr DWORD DDFLIP_NOVSYNC = 0x00000008;
constexpr DWORD DDFLIP_DONOTWAIT = 0x00000020;

// Lock.
constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x00000000;
constexpr DWORD DDLOCK_WAIT = 0x00000001;
constexpr DWORD DDLOCK_READONLY = 0x00000010;
constexpr DWORD DDLOCK_WRITEONLY = 0x00000020;
constexpr DWORD DDLOCK_NOSYSLOCK = 0x00000800;
constexpr DWORD DDLOCK_DONOTWAIT = 0x00004000;

// Colour keys.
constexpr DWORD DDCKEY_COLORSPACE = 0x00000001;
constexpr DWORD DDCKEY_DESTBLT = 0x00000002;
constexpr DWORD DDCKEY_SRCBLT = 0x00000008;

// A colour key: raw pixel values from low to high (equal unless DDCKEY_COLORSPACE was given).
struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

// Surface capabilities, DDSCAPS_* in dwCaps; the other words are not used here.
struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};

// How a pixel is laid out: bit count and channel masks, or an 8-bit palette index.
struct DDPIXELFORMAT {
  DWORD dwSize;   // sizeof(DDPIXELFORMAT)
  DWORD dwFlags;  // DDPF_*
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};

// Describes a surface to create, or what Lock / GetSurfaceDesc / GetDisplayMode tell.
// dwSize must be sizeof(DDSURFACEDESC2); dwFlags says which of the other fields count.
struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;  // DDSD_*
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;  // bytes from one row to the next
  DWORD dwBackBufferCount;
  LPVOID lpSurface;  // first pixel of the locked area
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS2 ddsCaps;
};

// Blit effects. Only the colour fill is used; the record keeps its classic 100-byte size and
// the fill colour's classic place, so that callers that size it by hand still agree with us.
struct DDBLTFX {
  DWORD dwSize;  // sizeof(DDBLTFX), 100
  DWORD dwUnused[19];
  DWORD dwFillColor;  // raw pixel value in the destination's format
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
};
static_assert(sizeof(DDBLTFX) == 100);

// The one interface DirectDrawCreateEx makes: {15E65EC0-3B9C-11D2-B92F-00609797EA5B}.
inline constexpr IID IID_IDirectDraw7 = {0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
