// Blending spans: one general loop for every factor pair, and loops for the pairs drawn most
// (plain copy, ordinary alpha blending, additive) that compute the same formula with the
// factors known in advance, so they give the same pixels.
#include "platform/d3d/Blending.h"

#include <cstdint>

namespace platform::d3d {
namespace {

constexpr DWORD kTopByte = 0xFF000000;

DWORD Red(DWORD argb) { return (argb >> 16) & 0xFF; }
DWORD Green(DWORD argb) { return (argb >> 8) & 0xFF; }
DWORD Blue(DWORD argb) { return argb & 0xFF; }
DWORD Alpha(DWORD argb) { return argb >> 24; }

// round(x / 255) for x >= 0: x / 255 never ends in exactly one half, so adding 127 and
// truncating rounds to nearest.
DWORD Divide255(DWORD x) { return (x + 127) / 255; }
DWORD Saturate(DWORD x) { return x > 255 ? 255 : x; }

DWORD Factor(BlendFactor factor, DWORD sourceChannel, DWORD sourceAlpha, DWORD destChannel) {
  switch (factor) {
    case BlendFactor::Zero:
      return 0;
    case BlendFactor::One:
      return 255;
    case BlendFactor::SourceColour:
      return sourceChannel;
    case BlendFactor::InvSourceColour:
      return 255 - sourceChannel;
    case BlendFactor::SourceAlpha:
      return sourceAlpha;
    case BlendFactor::InvSourceAlpha:
      return 255 - sourceAlpha;
    case BlendFactor::DestColour:
      return destChannel;
    case BlendFactor::InvDestColour:
      return 255 - destChannel;
  }
  return 0;
}

DWORD BlendChannel(const BlendSetup& setup, DWORD cs, DWORD as, DWORD cd) {
  DWORD f = Factor(setup.source, cs, as, cd);
  DWORD g = Factor(setup.dest, cs, as, cd);
  return Saturate(Divide255(cs * f + cd * g));
}

DWORD Pack(DWORD dest, DWORD r, DWORD g, DWORD b) { return (dest & kTopByte) | r << 16 | g << 8 | b; }

// The loops below are branch-free so that they vectorize: a discarded pixel gets its own value
// back (for the blends, by taking alpha 0, which gives exactly Cd).
template <bool Masked>
void CopySpan(const DWORD* source, const BYTE* keep, int count, BYTE* target) {
  for (int i = 0; i < count; ++i) {
    BYTE* at = target + 4 * i;
    const DWORD d = Load32(at);
    const DWORD blended = (d & kTopByte) | (source[i] & ~kTopByte);
    Store32(at, Masked && !keep[i] ? d : blended);
  }
}

// One channel of Cs·a + Cd·(255 - a), rounded and divided by 255. Every step fits 16 bits
// (at most 255 * 255 + 128 + 254), which lets the loops run on 16-bit lanes.
std::uint16_t Mix(DWORD source, DWORD dest, DWORD a) {
  const auto x = static_cast<std::uint16_t>(source * a + dest * (255 - a) + 128);
  return static_cast<std::uint16_t>((x + (x >> 8)) >> 8);
}

// SRCALPHA / INVSRCALPHA.
template <bool Masked>
void AlphaSpan(const DWORD* source, const BYTE* keep, int count, BYTE* target) {
  for (int i = 0; i < count; ++i) {
    const DWORD s = source[i];
    const DWORD a = Masked ? Alpha(s) * keep[i] : Alpha(s);
    BYTE* at = target + 4 * i;
    const DWORD d = Load32(at);
    Store32(at, Pack(d, Mix(Red(s), Red(d), a), Mix(Green(s), Green(d), a), Mix(Blue(s), Blue(d), a)));
  }
}

// SRCALPHA / ONE: (Cs·As + Cd·255) / 255 is Cd + round(Cs·As / 255) exactly.
template <bool Masked>
void AddAlphaSpan(const DWORD* source, const BYTE* keep, int count, BYTE* target) {
  for (int i = 0; i < count; ++i) {
    const DWORD s = source[i];
    const DWORD a = Masked ? Alpha(s) * keep[i] : Alpha(s);
    BYTE* at = target + 4 * i;
    const DWORD d = Load32(at);
    Store32(at, Pack(d, Saturate(Red(d) + Mix(Red(s), 0, a)), Saturate(Green(d) + Mix(Green(s), 0, a)),
                     Saturate(Blue(d) + Mix(Blue(s), 0, a))));
  }
}

template <bool Masked>
void GeneralSpan(const BlendSetup& setup, const DWORD* source, const BYTE* keep, int count, BYTE* target) {
  for (int i = 0; i < count; ++i) {
    if (Masked && !keep[i]) continue;
    const DWORD s = source[i];
    const DWORD a = Alpha(s);
    BYTE* at = target + 4 * i;
    const DWORD d = Load32(at);
    Store32(at, Pack(d, BlendChannel(setup, Red(s), a, Red(d)), BlendChannel(setup, Green(s), a, Green(d)),
                     BlendChannel(setup, Blue(s), a, Blue(d))));
  }
}

template <bool Masked>
void BlendSpanOf(const BlendSetup& setup, const DWORD* source, const BYTE* keep, int count, BYTE* target,
                 int sourceAlpha) {
  using F = BlendFactor;
  const bool alphaBlend = setup.source == F::SourceAlpha && setup.dest == F::InvSourceAlpha;
  const bool addAlpha = setup.source == F::SourceAlpha && setup.dest == F::One;
  if (!setup.enabled || (setup.source == F::One && setup.dest == F::Zero) || (alphaBlend && sourceAlpha == 255)) {
    CopySpan<Masked>(source, keep, count, target);
  } else if ((setup.source == F::Zero && setup.dest == F::One) || ((alphaBlend || addAlpha) && sourceAlpha == 0)) {
    // Cd·255 / 255 is Cd: nothing changes.
  } else if (alphaBlend) {
    AlphaSpan<Masked>(source, keep, count, target);
  } else if (addAlpha) {
    AddAlphaSpan<Masked>(source, keep, count, target);
  } else {
    GeneralSpan<Masked>(setup, source, keep, count, target);
  }
}

}  // namespace

BlendFactor BlendFactorFor(DWORD d3dBlend) {
  switch (d3dBlend) {
    case D3DBLEND_ONE:
    case D3DBLEND_DESTALPHA:
      return BlendFactor::One;
    case D3DBLEND_SRCCOLOR:
      return BlendFactor::SourceColour;
    case D3DBLEND_INVSRCCOLOR:
      return BlendFactor::InvSourceColour;
    case D3DBLEND_SRCALPHA:
      return BlendFactor::SourceAlpha;
    case D3DBLEND_INVSRCALPHA:
      return BlendFactor::InvSourceAlpha;
    case D3DBLEND_DESTCOLOR:
      return BlendFactor::DestColour;
    case D3DBLEND_INVDESTCOLOR:
      return BlendFactor::InvDestColour;
    default:  // ZERO, INVDESTALPHA, SRCALPHASAT
      return BlendFactor::Zero;
  }
}

void BlendSpan(const BlendSetup& setup, const DWORD* source, const BYTE* keep, int count, BYTE* target,
               int sourceAlpha) {
  if (keep)
    BlendSpanOf<true>(setup, source, keep, count, target, sourceAlpha);
  else
    BlendSpanOf<false>(setup, source, keep, count, target, sourceAlpha);
}

}  // namespace platform::d3d
