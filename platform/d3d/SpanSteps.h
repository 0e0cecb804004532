// The span kernels' steps, written once over a set of vector operations `V` and compiled once
// per instruction set: SpanKernelsSse2.cpp and SpanKernelsAvx2.cpp each include this header and
// get their own copy (everything here has internal linkage, so code built for one instruction set
// never stands in for the other's). Every step computes the blend formula on 16-bit lanes
// exactly as the general pipeline does, so all sets give the same pixels.
//
// V provides: Vec, kPixels (pixels per vector), kAllLanes (MoveMask of all ones), Load, Store,
// Zero, Set32, Set16, And, AndNot (~mask & value), Or, Xor, Sub32, CmpGt32, CmpEq32, MoveMask,
// ShiftLeft32<n>, ShiftRight32<n>, Add16, Sub16, MulLow16, MulHighU16, UnpackLow8/High8 and
// UnpackLow32/High32 (within each 128-bit half), PackUnsigned16, AddSaturated8.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/d3d/SpanKernels.h"

namespace platform::d3d {

// The kernels of each instruction set, or null for a recipe they lack or a machine without it.
SpanKernel Sse2KernelFor(const SpanRecipe& recipe);
SpanKernel Avx2KernelFor(const SpanRecipe& recipe);

namespace {

constexpr DWORD kSignBit = 0x80000000;

// Pixels' alpha (0..255 in each 32-bit lane) as weights for their channels unpacked to 16 bits:
// the low pixels of each 128-bit half in `low`, the high ones in `high`, each as (a, a, a, 0) for
// blue, green, red and the top byte. Weight 0 gives the top byte back exactly as the target had it.
template <typename V>
void SpreadAlpha(typename V::Vec alpha, typename V::Vec& low, typename V::Vec& high) {
  const auto twice = V::Or(alpha, V::template ShiftLeft32<16>(alpha));
  low = V::UnpackLow32(twice, alpha);
  high = V::UnpackHigh32(twice, alpha);
}

// The recipe's values in every lane, made once per span.
template <typename V>
struct Lanes {
  using Vec = typename V::Vec;
  explicit Lanes(const SpanRecipe& recipe)
      : keyMask(V::Set32(recipe.keyMask)),
        keyLow(V::Set32(recipe.keyLow)),
        keyLimit(V::Set32(recipe.keyRange ^ kSignBit)),
        scale(V::Set32(recipe.alphaScale)),
        scaled(recipe.alphaScale != 255) {
    Vec same;
    SpreadAlpha<V>(V::Set32(static_cast<DWORD>(recipe.constantAlpha)), alpha, same);
  }

  Vec keyMask, keyLow, keyLimit;  // keyLimit is biased by the sign bit for a signed compare
  Vec scale;
  bool scaled;
  Vec alpha;  // the constant alpha spread as weights
};

template <typename V>
bool AllEqual(typename V::Vec lanes, typename V::Vec value) {
  return V::MoveMask(V::CmpEq32(lanes, value)) == V::kAllLanes;
}

// `value` where `mask` has ones, `dest` elsewhere.
template <typename V>
typename V::Vec Merge(typename V::Vec dest, typename V::Vec value, typename V::Vec mask) {
  return V::Or(V::AndNot(mask, dest), V::And(value, mask));
}

// round(x / 255) on 16-bit lanes holding 0 <= x <= 255 * 255: with y = x + 128, it is
// (y + (y >> 8)) >> 8, which is (y * 257) >> 16.
template <typename V>
typename V::Vec RoundDivide255(typename V::Vec x) {
  return V::MulHighU16(V::Add16(x, V::Set16(128)), V::Set16(257));
}

// All ones in the 32-bit lanes of texels that are drawn, zero in those the key discards:
// (texel & mask) - low > range, unsigned, as the general pipeline tests it.
template <typename V>
typename V::Vec KeepMask(const Lanes<V>& lanes, typename V::Vec texels) {
  const auto offset = V::Sub32(V::And(texels, lanes.keyMask), lanes.keyLow);
  return V::CmpGt32(V::Xor(offset, V::Set32(kSignBit)), lanes.keyLimit);
}

// The texels' alpha, 0..255 per 32-bit lane, scaled when the stage scales it. Products fit the
// low 16 bits of each lane, whose high 16 bits stay zero throughout.
template <typename V>
typename V::Vec TexelAlpha(const Lanes<V>& lanes, typename V::Vec texels) {
  const auto alpha = V::template ShiftRight32<24>(texels);
  return lanes.scaled ? RoundDivide255<V>(V::MulLow16(alpha, lanes.scale)) : alpha;
}

// round((Cs·a + Cd·(255 - a)) / 255) on 16-bit lanes; the sum is at most 255 * 255.
template <typename V>
typename V::Vec Mix(typename V::Vec source, typename V::Vec dest, typename V::Vec alpha) {
  const auto inverse = V::Sub16(V::Set16(255), alpha);
  return RoundDivide255<V>(V::Add16(V::MulLow16(source, alpha), V::MulLow16(dest, inverse)));
}

// Texels blended into target pixels by their spread alpha.
template <typename V, SpanBlend Blend>
typename V::Vec Blended(typename V::Vec texels, typename V::Vec dest, typename V::Vec alphaLow,
                        typename V::Vec alphaHigh) {
  const auto zero = V::Zero();
  const auto sourceLow = V::UnpackLow8(texels, zero), sourceHigh = V::UnpackHigh8(texels, zero);
  if constexpr (Blend == SpanBlend::AlphaBlend) {
    return V::PackUnsigned16(Mix<V>(sourceLow, V::UnpackLow8(dest, zero), alphaLow),
                             Mix<V>(sourceHigh, V::UnpackHigh8(dest, zero), alphaHigh));
  } else {
    // (Cs·a + Cd·255) / 255 is Cd + round(Cs·a / 255), saturated.
    const auto added = V::PackUnsigned16(RoundDivide255<V>(V::MulLow16(sourceLow, alphaLow)),
                                         RoundDivide255<V>(V::MulLow16(sourceHigh, alphaHigh)));
    return V::AddSaturated8(dest, added);
  }
}

// The texels' colour bytes over the target's top bytes.
template <typename V>
typename V::Vec CopyColours(typename V::Vec texels, typename V::Vec dest) {
  return Merge<V>(dest, texels, V::Set32(0x00FFFFFF));
}

template <typename V, SpanBlend Blend, bool Keyed, bool ByTexelAlpha>
[[gnu::always_inline]] inline void Step(const Lanes<V>& lanes, const BYTE* texelsAt, BYTE* targetAt) {
  const auto texels = V::Load(texelsAt);
  const auto keep = Keyed ? KeepMask<V>(lanes, texels) : V::Set32(0xFFFFFFFF);

  if constexpr (Blend == SpanBlend::Copy) {
    const auto dest = V::Load(targetAt);
    V::Store(targetAt, Merge<V>(dest, CopyColours<V>(texels, dest), keep));
  } else if constexpr (ByTexelAlpha) {
    // A discarded texel blends by alpha 0, which gives exactly Cd; whole steps of alpha 0 leave
    // the target as it is, and of alpha 255 copy.
    const auto alpha = V::And(TexelAlpha<V>(lanes, texels), keep);
    if (AllEqual<V>(alpha, V::Zero())) return;
    const auto dest = V::Load(targetAt);
    if (Blend == SpanBlend::AlphaBlend && AllEqual<V>(alpha, V::Set32(255))) {
      V::Store(targetAt, CopyColours<V>(texels, dest));
      return;
    }
    typename V::Vec alphaLow, alphaHigh;
    SpreadAlpha<V>(alpha, alphaLow, alphaHigh);
    V::Store(targetAt, Blended<V, Blend>(texels, dest, alphaLow, alphaHigh));
  } else {
    // Keyed and kept texels mix freely in most pictures: merging always beats guessing.
    if (Keyed && V::MoveMask(keep) == 0) return;
    const auto dest = V::Load(targetAt);
    const auto blended = Blended<V, Blend>(texels, dest, lanes.alpha, lanes.alpha);
    V::Store(targetAt, Keyed ? Merge<V>(dest, blended, keep) : blended);
  }
}

template <typename V, SpanBlend Blend, bool Keyed, bool ByTexelAlpha>
void Span(const SpanRecipe& recipe, const BYTE* texels, int count, BYTE* target) {
  constexpr int kStep = V::kPixels;
  const Lanes<V> lanes(recipe);
  int done = 0;
  for (; done + kStep <= count; done += kStep)
    Step<V, Blend, Keyed, ByTexelAlpha>(lanes, texels + 4 * done, target + 4 * done);
  if (done >= count) return;
  // The last few pixels take the same step on copies.
  const std::size_t bytes = 4 * static_cast<std::size_t>(count - done);
  BYTE texelCopy[4 * kStep] = {}, targetCopy[4 * kStep] = {};
  std::memcpy(texelCopy, texels + 4 * done, bytes);
  std::memcpy(targetCopy, target + 4 * done, bytes);
  Step<V, Blend, Keyed, ByTexelAlpha>(lanes, texelCopy, targetCopy);
  std::memcpy(target + 4 * done, targetCopy, bytes);
}

template <typename V>
void KeepSpan(const SpanRecipe&, const BYTE*, int, BYTE*) {}

template <typename V, SpanBlend Blend, bool Keyed>
SpanKernel ByAlphaSource(const SpanRecipe& recipe) {
  return recipe.constantAlpha < 0 ? &Span<V, Blend, Keyed, true> : &Span<V, Blend, Keyed, false>;
}

template <typename V, SpanBlend Blend>
SpanKernel Blending(const SpanRecipe& recipe) {
  return recipe.keyed ? ByAlphaSource<V, Blend, true>(recipe) : ByAlphaSource<V, Blend, false>(recipe);
}

// The kernel of the instruction set V for a recipe.
template <typename V>
SpanKernel KernelOf(const SpanRecipe& recipe) {
  switch (recipe.blend) {
    case SpanBlend::Keep:
      return &KeepSpan<V>;
    case SpanBlend::Copy:
      return recipe.keyed ? &Span<V, SpanBlend::Copy, true, false> : &Span<V, SpanBlend::Copy, false, false>;
    case SpanBlend::AlphaBlend:
      return Blending<V, SpanBlend::AlphaBlend>(recipe);
    case SpanBlend::AddAlpha:
      return Blending<V, SpanBlend::AddAlpha>(recipe);
  }
  return nullptr;
}

}  // namespace
}  // namespace platform::d3d
