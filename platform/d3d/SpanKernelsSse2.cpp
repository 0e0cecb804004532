// The span kernels on SSE2, four pixels a step; every x86-64 machine has them.
#include "platform/d3d/SpanSteps.h"

#if defined(__SSE2__)

#include <emmintrin.h>

namespace platform::d3d {
namespace {

// SpanSteps' vector operations on 128-bit SSE2 registers of four 32-bit pixels, used by
// KernelOf<Sse2>.
struct Sse2 {
  using Vec = __m128i;
  static constexpr int kPixels = 4;
  // The byte mask of 16 set lanes is 16 bits, 0xFFFF.
  static constexpr int kAllLanes = 0xFFFF;

  // Unaligned loads and stores, since texel rows and targets may start at any address.
  static Vec Load(const BYTE* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static void Store(BYTE* at, Vec value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }
  static Vec Zero() { return _mm_setzero_si128(); }
  static Vec Set32(DWORD value) { return _mm_set1_epi32(static_cast<int>(value)); }
  static Vec Set16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec AndNot(Vec mask, Vec value) { return _mm_andnot_si128(mask, value); }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
  static Vec Sub32(Vec a, Vec b) { return _mm_sub_epi32(a, b); }
  // This compare is signed, which is why KeepMask biases both sides by the sign bit for its
  // unsigned key test.
  static Vec CmpGt32(Vec a, Vec b) { return _mm_cmpgt_epi32(a, b); }
  static Vec CmpEq32(Vec a, Vec b) { return _mm_cmpeq_epi32(a, b); }
  static int MoveMask(Vec a) { return _mm_movemask_epi8(a); }
  template <int n>
  static Vec ShiftLeft32(Vec a) {
    return _mm_slli_epi32(a, n);
  }
  template <int n>
  static Vec ShiftRight32(Vec a) {
    return _mm_srli_epi32(a, n);
  }
  static Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
  // Keeps the low 16 bits of each product; channel times alpha, at most 255 * 255, fits.
  static Vec MulLow16(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
  // The unsigned high half, which multiplies by 257 and shifts by 16 in RoundDivide255.
  static Vec MulHighU16(Vec a, Vec b) { return _mm_mulhi_epu16(a, b); }
  static Vec UnpackLow8(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
  static Vec UnpackHigh8(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
  static Vec UnpackLow32(Vec a, Vec b) { return _mm_unpacklo_epi32(a, b); }
  static Vec UnpackHigh32(Vec a, Vec b) { return _mm_unpackhi_epi32(a, b); }
  // Saturates signed 16-bit lanes to unsigned bytes, repacking the unpacked channels.
  static Vec PackUnsigned16(Vec a, Vec b) { return _mm_packus_epi16(a, b); }
  static Vec AddSaturated8(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
};

}  // namespace

SpanKernel Sse2KernelFor(const SpanRecipe& recipe) { return KernelOf<Sse2>(recipe); }

}  // namespace platform::d3d

#else

// Built without SSE2, no kernel exists, so KernelFor answers null and the general pipeline draws
// every span.
platform::d3d::SpanKernel platform::d3d::Sse2KernelFor(const SpanRecipe&) { return nullptr; }

#endif
