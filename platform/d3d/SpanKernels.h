// Kernels that take a span of raw 32-bit texels straight to target pixels for the draws made
// most: keyed or plain copies, alpha blending and the additive pair, by the texel's own alpha or
// one alpha for all, with the stage's colours known to pass the texel through unchanged.
#pragma once

// Only the basic types: the AVX2 kernels' file, built for AVX2, includes this header, and must
// not build inline functions that other files use too.
#include "platform/kernel/Types.h"

namespace platform::d3d {

// What a span does to the target once the factors and the alpha are known.
enum class SpanBlend : BYTE {
  Keep,        // nothing changes (ZERO / ONE, or a blend by alpha 0)
  Copy,        // the texel's colour replaces the target's
  AlphaBlend,  // SRCALPHA / INVSRCALPHA
  AddAlpha     // SRCALPHA / ONE (DESTALPHA on a target without alpha)
};

// Everything a kernel needs to know of the draw.
struct SpanRecipe {
  SpanBlend blend;
  // Texels whose bits under keyMask lie in keyLow..keyLow + keyRange are discarded.
  bool keyed;
  DWORD keyMask, keyLow, keyRange;
  // The source alpha: `constantAlpha` for every texel, or when it is -1 the texel's top byte x
  // scaled to round(x * alphaScale / 255).
  int constantAlpha;
  DWORD alphaScale;
};

// Draws `count` texels (4 bytes each, any alignment) into consecutive target pixels; the
// target's top byte is never changed.
using SpanKernel = void (*)(const SpanRecipe& recipe, const BYTE* texels, int count, BYTE* target);

// The kernel for a recipe, or null when this machine has none for it: the general pipeline then
// draws the span, with the same result.
SpanKernel KernelFor(const SpanRecipe& recipe);

}  // namespace platform::d3d
