// The span kernels on AVX2, eight pixels a step, for machines that have it. This file alone is
// built for AVX2 (see CMakeLists.txt); it is only called once the machine is known to have it.
#include "platform/d3d/SpanSteps.h"

#if defined(__AVX2__)

#include <immintrin.h>

namespace platform::d3d {
namespace {

// SpanSteps' vector operations on 256-bit AVX2 registers of eight 32-bit pixels; KernelOf<Avx2>
// builds every step from them.
struct Avx2 {
  using Vec = __m256i;
  static constexpr int kPixels = 8;
  // Byte masks of all 32 lanes set give all 32 bits, which as an int is -1.
  static constexpr int kAllLanes = -1;

  // Unaligned loads and stores, since texel rows and targets may start at any address.
  static Vec Load(const BYTE* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
  static void Store(BYTE* at, Vec value) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value); }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Set32(DWORD value) { return _mm256_set1_epi32(static_cast<int>(value)); }
  static Vec Set16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Vec AndNot(Vec mask, Vec value) { return _mm256_andnot_si256(mask, value); }
  static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
  static Vec Sub32(Vec a, Vec b) { return _mm256_sub_epi32(a, b); }
  static Vec CmpGt32(Vec a, Vec b) { return _mm256_cmpgt_epi32(a, b); }
  static Vec CmpEq32(Vec a, Vec b) { return _mm256_cmpeq_epi32(a, b); }
  static int MoveMask(Vec a) { return _mm256_movemask_epi8(a); }
  template <int n>
  static Vec ShiftLeft32(Vec a) {
    return _mm256_slli_epi32(a, n);
  }
  template <int n>
  static Vec ShiftRight32(Vec a) {
    return _mm256_srli_epi32(a, n);
  }
  static Vec Add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
  static Vec Sub16(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
  static Vec MulLow16(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
  static Vec MulHighU16(Vec a, Vec b) { return _mm256_mulhi_epu16(a, b); }
  // The AVX2 unpacks work within each 128-bit half, as SpreadAlpha and Blended expect. The pack
  // below does too, so unpacking then packing returns each pixel to its place.
  static Vec UnpackLow8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
  static Vec UnpackHigh8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
  static Vec UnpackLow32(Vec a, Vec b) { return _mm256_unpacklo_epi32(a, b); }
  static Vec UnpackHigh32(Vec a, Vec b) { return _mm256_unpackhi_epi32(a, b); }
  // Saturates signed 16-bit lanes to 0..255, though the blend results already lie in that range.
  static Vec PackUnsigned16(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
  static Vec AddSaturated8(Vec a, Vec b) { return _mm256_adds_epu8(a, b); }
};

}  // namespace

// Each recipe picks one instantiation of the templated spans, specialised for this vector width.
SpanKernel Avx2KernelFor(const SpanRecipe& recipe) { return KernelOf<Avx2>(recipe); }

}  // namespace platform::d3d

#else

// Built without AVX2, this answers null, and KernelFor then falls back to the SSE2 kernels.
platform::d3d::SpanKernel platform::d3d::Avx2KernelFor(const SpanRecipe&) { return nullptr; }

#endif
