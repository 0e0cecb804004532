// The display service: the DirectDraw object (cooperative level, display mode, surfaces,
// raster line), surfaces (lock, blit, flip, loss and restore) and clippers.
// Main thread only. Every method first checks that its object is still alive and answers
// DDERR_INVALIDOBJECT for one that was released.
#pragma once

#include "platform/ddraw/DDrawTypes.h"

class IDirectDrawClipper;
class IDirectDrawSurface7;

// The display as one program sees it. Made by DirectDrawCreateEx.
class IDirectDraw7 {
 public:
  // IID_IDirect3D7 gives a new Direct3D object (an IDirect3D7*); anything else E_NOINTERFACE
  // with *object null.
  HRESULT QueryInterface(REFIID iid, void** object);
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; the last one gives up exclusive mode and the display mode it set.
  // Surfaces made by the object stay usable until released themselves.
  ULONG Release();

  // DDSCL_NORMAL (window may be null), or DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN on a real window.
  // Leaving exclusive mode gives the desktop its mode back.
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  // Changes the screen mode; exclusive mode only. depth 8, 15, 16, 24 or 32; refresh 0 (or
  // the host's rate). Every video-memory surface is lost when the mode really changes.
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD depth, DWORD refreshRate, DWORD flags);
  // Gives the desktop its mode back if this object set another.
  HRESULT RestoreDisplayMode();
  // The screen mode in force: size, pitch and pixel format.
  HRESULT GetDisplayMode(DDSURFACEDESC2* desc);
  // Makes a primary surface (with a one-back-buffer flipping chain in exclusive mode) or an
  // off-screen surface of the given size. outer must be null.
  HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** surface, void* outer);
  // Makes a clipper; flags must be 0 and outer null.
  HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, void* outer);
  // The raster line now being scanned, or DDERR_VERTICALBLANKINPROGRESS during the blank.
  HRESULT GetScanLine(DWORD* line);
  // The refresh rate of the current mode; DDERR_UNSUPPORTED when the host does not know it.
  HRESULT GetMonitorFrequency(DWORD* hertz);
  // Restores every lost surface of this object; the first failure is answered.
  HRESULT RestoreAllSurfaces();

 protected:
  IDirectDraw7() = default;
  ~IDirectDraw7() = default;
  IDirectDraw7(const IDirectDraw7&) = delete;
  IDirectDraw7& operator=(const IDirectDraw7&) = delete;
};

// A rectangle of pixels in memory; video-memory surfaces can be lost and restored.
class IDirectDrawSurface7 {
 public:
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; releasing a flipping primary releases its back buffer too.
  ULONG Release();

  // Lends the pixels of the whole surface (rect null) or of a rectangle inside it; fills
  // pitch, pixel format and lpSurface (the rectangle's first pixel). One lock at a time.
  HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event);
  // Ends the lock; the rectangle is not looked at.
  HRESULT Unlock(RECT* rect);
  // A device context drawing into the surface's pixels; the surface is busy until ReleaseDC.
  HRESULT GetDC(HDC* dc);
  // Takes back the device context GetDC lent.
  HRESULT ReleaseDC(HDC dc);

  // With DDBLT_COLORFILL: fills the destination rectangle (null: all) with fx->dwFillColor.
  // Otherwise copies a source rectangle, stretching with nearest-pixel sampling and converting
  // pixel formats; rectangles reaching outside their surfaces are clipped. DDBLT_KEYSRC skips
  // source pixels matching the source's colour key.
  HRESULT Blt(RECT* destRect, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags, DDBLTFX* fx);
  // Copies a source rectangle (null: all) 1:1 to x, y without clipping: DDERR_INVALIDRECT when
  // either area leaves its surface. DDBLTFAST_SRCCOLORKEY is honoured.
  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags);
  // Exchanges the memory of a flipping primary and its back buffer and shows the new front;
  // with DDFLIP_WAIT it returns after the vertical retrace. target must be null or the back buffer.
  HRESULT Flip(IDirectDrawSurface7* target, DWORD flags);

  // DDCKEY_SRCBLT (optionally with DDCKEY_COLORSPACE); a null key removes it.
  HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key);
  // The DDCKEY_SRCBLT key; DDERR_NOCOLORKEY when none is set.
  HRESULT GetColorKey(DWORD flags, DDCOLORKEY* key);
  // The back buffer of a flipping primary, if its caps include every requested cap; counted.
  HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** surface);

  // DDERR_SURFACELOST while the surface's memory is taken away.
  HRESULT IsLost();
  // Gives a lost surface its memory back, filled with noise; a flipping primary restores its
  // back buffer too. Surfaces made in exclusive mode need it in force again.
  HRESULT Restore();

  // Size, pitch, caps, pixel format and colour key (lpSurface stays null).
  HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc);
  // The pixel format; format->dwSize must be sizeof(DDPIXELFORMAT).
  HRESULT GetPixelFormat(DDPIXELFORMAT* format);
  // Attaches a clipper (counted) or, with null, detaches the one attached.
  HRESULT SetClipper(IDirectDrawClipper* clipper);
  // The attached clipper, counted; DDERR_NOCLIPPERATTACHED when there is none.
  HRESULT GetClipper(IDirectDrawClipper** clipper);

 protected:
  IDirectDrawSurface7() = default;
  ~IDirectDrawSurface7() = default;
  IDirectDrawSurface7(const IDirectDrawSurface7&) = delete;
  IDirectDrawSurface7& operator=(const IDirectDrawSurface7&) = delete;
};

// Records the window a primary surface's blits belong to. Blits are clipped to the surface;
// the window only travels with the clipper.
class IDirectDrawClipper {
 public:
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; surfaces the clipper is attached to hold one each.
  ULONG Release();
  // Ties the clipper to a window (null unties it); flags must be 0.
  HRESULT SetHWnd(DWORD flags, HWND window);
  // The window, or null when none is set.
  HRESULT GetHWnd(HWND* window);

 protected:
  IDirectDrawClipper() = default;
  ~IDirectDrawClipper() = default;
  IDirectDrawClipper(const IDirectDrawClipper&) = delete;
  IDirectDrawClipper& operator=(const IDirectDrawClipper&) = delete;
};

// Makes the DirectDraw object of the display (driver null) for IID_IDirectDraw7.
HRESULT DirectDrawCreateEx(GUID* driver, void** object, REFIID iid, void* outer);
