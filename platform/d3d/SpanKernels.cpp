// The span kernels on SSE2, four pixels a step. Each computes the blend formula on 16-bit lanes
// exactly as the general pipeline does, so the pixels are the same; machines without SSE2 draw
// every span through the general pipeline.
#include "platform/d3d/SpanKernels.h"

#include <cstddef>
#include <cstring>

#include "platform/d3d/D3DTesting.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::d3d {
namespace {

bool kernelsEnabled = true;

#if defined(__SSE2__)

constexpr DWORD kSignBit = 0x80000000;

// Four pixels' alpha (0..255 in each 32-bit lane) as weights for their channels unpacked to
// 16 bits: pixels 0 and 1 in `low`, 2 and 3 in `high`, each as (a, a, a, 0) for blue, green,
// red and the top byte. Weight 0 gives the top byte back exactly as the target had it.
void SpreadAlpha(__m128i alpha, __m128i& low, __m128i& high) {
  const __m128i twice = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  low = _mm_unpacklo_epi32(twice, alpha);
  high = _mm_unpackhi_epi32(twice, alpha);
}

// The recipe's values in every lane, made once per span.
struct Lanes {
  explicit Lanes(const SpanRecipe& recipe)
      : keyMask(_mm_set1_epi32(static_cast<int>(recipe.keyMask))),
        keyLow(_mm_set1_epi32(static_cast<int>(recipe.keyLow))),
        keyLimit(_mm_set1_epi32(static_cast<int>(recipe.keyRange ^ kSignBit))),
        scale(_mm_set1_epi32(static_cast<int>(recipe.alphaScale))),
        scaled(recipe.alphaScale != 255) {
    __m128i same;
    SpreadAlpha(_mm_set1_epi32(recipe.constantAlpha), alpha, same);
  }

  __m128i keyMask, keyLow, keyLimit;  // keyLimit is biased by the sign bit for a signed compare
  __m128i scale;
  bool scaled;
  __m128i alpha;  // the constant alpha spread as weights for two pixels
};

__m128i Load(const BYTE* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
void Store(BYTE* at, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }

bool AllEqual(__m128i lanes, __m128i value) { return _mm_movemask_epi8(_mm_cmpeq_epi32(lanes, value)) == 0xFFFF; }

// `value` where `mask` has ones, `dest` elsewhere.
__m128i Merge(__m128i dest, __m128i value, __m128i mask) {
  return _mm_or_si128(_mm_andnot_si128(mask, dest), _mm_and_si128(value, mask));
}

// The texels' colour bytes over the target's top bytes.
__m128i CopyColours(__m128i texels, __m128i dest) { return Merge(dest, texels, _mm_set1_epi32(0x00FFFFFF)); }

// round(x / 255) on 16-bit lanes holding 0 <= x <= 255 * 255: with y = x + 128, it is
// (y + (y >> 8)) >> 8, which is (y * 257) >> 16.
__m128i RoundDivide255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// All ones in the 32-bit lanes of texels that are drawn, zero in those the key discards:
// (texel & mask) - low > range, unsigned, as the general pipeline tests it.
__m128i KeepMask(const Lanes& lanes, __m128i texels) {
  const __m128i offset = _mm_sub_epi32(_mm_and_si128(texels, lanes.keyMask), lanes.keyLow);
  return _mm_cmpgt_epi32(_mm_xor_si128(offset, _mm_set1_epi32(static_cast<int>(kSignBit))), lanes.keyLimit);
}

// The texels' alpha, 0..255 per 32-bit lane, scaled when the stage scales it. Products fit the
// low 16 bits of each lane, whose high 16 bits stay zero throughout.
__m128i TexelAlpha(const Lanes& lanes, __m128i texels) {
  const __m128i alpha = _mm_srli_epi32(texels, 24);
  return lanes.scaled ? RoundDivide255(_mm_mullo_epi16(alpha, lanes.scale)) : alpha;
}

// round((Cs·a + Cd·(255 - a)) / 255) on 16-bit lanes; the sum is at most 255 * 255.
__m128i Mix(__m128i source, __m128i dest, __m128i alpha) {
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return RoundDivide255(_mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(dest, inverse)));
}

// Four texels blended into four target pixels by their spread alpha.
template <SpanBlend Blend>
__m128i Blended(__m128i texels, __m128i dest, __m128i alphaLow, __m128i alphaHigh) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sourceLow = _mm_unpacklo_epi8(texels, zero), sourceHigh = _mm_unpackhi_epi8(texels, zero);
  if constexpr (Blend == SpanBlend::AlphaBlend) {
    return _mm_packus_epi16(Mix(sourceLow, _mm_unpacklo_epi8(dest, zero), alphaLow),
                            Mix(sourceHigh, _mm_unpackhi_epi8(dest, zero), alphaHigh));
  } else {
    // (Cs·a + Cd·255) / 255 is Cd + round(Cs·a / 255), saturated.
    const __m128i added = _mm_packus_epi16(RoundDivide255(_mm_mullo_epi16(sourceLow, alphaLow)),
                                           RoundDivide255(_mm_mullo_epi16(sourceHigh, alphaHigh)));
    return _mm_adds_epu8(dest, added);
  }
}

template <SpanBlend Blend, bool Keyed, bool ByTexelAlpha>
[[gnu::always_inline]] inline void Step(const Lanes& lanes, const BYTE* texelsAt, BYTE* targetAt) {
  const __m128i texels = Load(texelsAt);
  const __m128i keep = Keyed ? KeepMask(lanes, texels) : _mm_set1_epi32(-1);

  if constexpr (Blend == SpanBlend::Copy) {
    const __m128i dest = Load(targetAt);
    Store(targetAt, Merge(dest, CopyColours(texels, dest), keep));
  } else if constexpr (ByTexelAlpha) {
    // A discarded texel blends by alpha 0, which gives exactly Cd; whole steps of alpha 0 leave
    // the target as it is, and of alpha 255 copy.
    const __m128i alpha = _mm_and_si128(TexelAlpha(lanes, texels), keep);
    if (AllEqual(alpha, _mm_setzero_si128())) return;
    const __m128i dest = Load(targetAt);
    if (Blend == SpanBlend::AlphaBlend && AllEqual(alpha, _mm_set1_epi32(255))) {
      Store(targetAt, CopyColours(texels, dest));
      return;
    }
    __m128i alphaLow, alphaHigh;
    SpreadAlpha(alpha, alphaLow, alphaHigh);
    Store(targetAt, Blended<Blend>(texels, dest, alphaLow, alphaHigh));
  } else {
    const int kept = _mm_movemask_epi8(keep);
    if (kept == 0) return;
    const __m128i dest = Load(targetAt);
    const __m128i blended = Blended<Blend>(texels, dest, lanes.alpha, lanes.alpha);
    Store(targetAt, kept == 0xFFFF ? blended : Merge(dest, blended, keep));
  }
}

template <SpanBlend Blend, bool Keyed, bool ByTexelAlpha>
void Span(const SpanRecipe& recipe, const BYTE* texels, int count, BYTE* target) {
  const Lanes lanes(recipe);
  int done = 0;
  for (; done + 4 <= count; done += 4) Step<Blend, Keyed, ByTexelAlpha>(lanes, texels + 4 * done, target + 4 * done);
  if (done >= count) return;
  // The last one to three pixels take the same step on copies.
  const std::size_t bytes = 4 * static_cast<std::size_t>(count - done);
  BYTE texelCopy[16] = {}, targetCopy[16] = {};
  std::memcpy(texelCopy, texels + 4 * done, bytes);
  std::memcpy(targetCopy, target + 4 * done, bytes);
  Step<Blend, Keyed, ByTexelAlpha>(lanes, texelCopy, targetCopy);
  std::memcpy(target + 4 * done, targetCopy, bytes);
}

void KeepSpan(const SpanRecipe&, const BYTE*, int, BYTE*) {}

template <SpanBlend Blend, bool Keyed>
SpanKernel ByAlphaSource(const SpanRecipe& recipe) {
  return recipe.constantAlpha < 0 ? &Span<Blend, Keyed, true> : &Span<Blend, Keyed, false>;
}

template <SpanBlend Blend>
SpanKernel Blending(const SpanRecipe& recipe) {
  return recipe.keyed ? ByAlphaSource<Blend, true>(recipe) : ByAlphaSource<Blend, false>(recipe);
}

SpanKernel MachineKernelFor(const SpanRecipe& recipe) {
  switch (recipe.blend) {
    case SpanBlend::Keep:
      return &KeepSpan;
    case SpanBlend::Copy:
      return recipe.keyed ? &Span<SpanBlend::Copy, true, false> : &Span<SpanBlend::Copy, false, false>;
    case SpanBlend::AlphaBlend:
      return Blending<SpanBlend::AlphaBlend>(recipe);
    case SpanBlend::AddAlpha:
      return Blending<SpanBlend::AddAlpha>(recipe);
  }
  return nullptr;
}

#else

SpanKernel MachineKernelFor(const SpanRecipe&) { return nullptr; }

#endif

}  // namespace

SpanKernel KernelFor(const SpanRecipe& recipe) { return kernelsEnabled ? MachineKernelFor(recipe) : nullptr; }

void UseSpanKernels(bool enabled) { kernelsEnabled = enabled; }

}  // namespace platform::d3d
