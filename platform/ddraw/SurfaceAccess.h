// How other services of the layer (the 3D device) reach a surface's pixels: render targets
// are drawn into and textures read through these, without the lock protocol.
#pragma once

#include "platform/ddraw/DDraw.h"
#include "platform/ddraw/PixelOps.h"

namespace platform {

// A surface as a drawing service sees it.
struct SurfacePixels {
  PixelView view;       // its pixels; valid until the surface is flipped or released
  bool busy;            // locked or lending a device context: callers should not draw now
  bool hasColorKey;     // a source colour key is set...
  DDCOLORKEY colorKey;  // ...this one, raw values in the surface's layout
  DWORD caps;           // DDSCAPS_* as GetSurfaceDesc reports them
};

// True while the pointer names a surface that has not been released.
bool IsLiveSurface(const IDirectDrawSurface7* surface);
// The pixels of a live surface that is not lost; false (and `out` untouched) otherwise.
bool GetSurfacePixels(IDirectDrawSurface7* surface, SurfacePixels& out);

}  // namespace platform
