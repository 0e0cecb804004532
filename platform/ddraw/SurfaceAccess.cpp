// The accessor other services use to draw into surfaces and read them as textures.
#include "platform/ddraw/SurfaceAccess.h"

#include "platform/ddraw/DDrawObjects.h"

namespace platform {

bool IsLiveSurface(const IDirectDrawSurface7* surface) { return ddraw::FindSurface(surface) != nullptr; }

bool GetSurfacePixels(IDirectDrawSurface7* surface, SurfacePixels& out) {
  ddraw::Surface* found = ddraw::FindSurface(surface);
  if (!found || found->lost) return false;
  out = SurfacePixels{found->View(), found->Busy(), found->hasKey, found->key, found->caps};
  return true;
}

}  // namespace platform
