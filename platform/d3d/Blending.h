// Blending shaded pixels into an X8R8G8B8 target: per channel, round((Cs·F + Cd·G) / 255)
// clamped to 255, with F and G the source and destination factors 0..255.
#pragma once

#include "platform/d3d/RasterTypes.h"

namespace platform::d3d {

// The blend factors once the target's alpha is known to be 1.0 (255): DESTALPHA is ONE,
// INVDESTALPHA and SRCALPHASAT (min(As, 1 - Ad) for the colour channels) are ZERO.
enum class BlendFactor : BYTE {
  Zero,
  One,
  SourceColour,
  InvSourceColour,
  SourceAlpha,
  InvSourceAlpha,
  DestColour,
  InvDestColour
};

// A D3DBLEND_* value (1..11) for a target without alpha.
BlendFactor BlendFactorFor(DWORD d3dBlend);

// How shaded pixels reach the target.
struct BlendSetup {
  bool enabled;  // false: the source is written as it is
  BlendFactor source, dest;
  bool operator==(const BlendSetup&) const = default;
};

// Writes `count` source pixels (A8R8G8B8) into consecutive target pixels, leaving those whose
// `keep` byte is 0 as they are (keep may be null: all are kept). The target's top byte is never
// changed. `sourceAlpha` is the alpha every source pixel has when the caller knows it, else -1.
void BlendSpan(const BlendSetup& setup, const DWORD* source, const BYTE* keep, int count, BYTE* target,
               int sourceAlpha = -1);

}  // namespace platform::d3d
