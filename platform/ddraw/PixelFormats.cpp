// Pixel layouts: their masks, how callers name them, and single-pixel conversion.
#include "platform/ddraw/PixelFormats.h"

#include <array>

namespace platform {
namespace {

// Rows follow the order of PixelLayout (Indexed8, Rgb555, Rgb565, Rgb888, Xrgb8888, Argb8888),
// because LayoutInfo indexes this table by the enumerator's value; adding a layout means adding
// its row at the same position.
constexpr std::array<PixelLayoutInfo, 6> kLayouts = {{
    {8, 1, 0, 0, 0, 0},
    {15, 2, 0x7C00, 0x03E0, 0x001F, 0},
    {16, 2, 0xF800, 0x07E0, 0x001F, 0},
    {24, 3, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {32, 4, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {32, 4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
}};

// Widens a channel of `bits` bits to 8 by repeating its top bits, so that full scale stays
// full scale (31 becomes 255, not 248).
DWORD Widen(DWORD value, int bits) {
  // Shifting up puts the channel's bits at the top of the byte, and OR-ing in the top bits fills
  // the gap below them: 16 in 5 bits gives 128, then 128 | 4 = 132.
  DWORD widened = value << (8 - bits);
  return widened | (widened >> bits);
}

}  // namespace

// Any enumerator value beyond the table's six rows would read past its end.
const PixelLayoutInfo& LayoutInfo(PixelLayout layout) { return kLayouts[static_cast<std::size_t>(layout)]; }

std::optional<PixelLayout> LayoutForDepth(int depth) {
  switch (depth) {
    case 8:
      return PixelLayout::Indexed8;
    case 15:
      return PixelLayout::Rgb555;
    case 16:
      return PixelLayout::Rgb565;
    case 24:
      return PixelLayout::Rgb888;
    case 32:
      return PixelLayout::Xrgb8888;
    default:
      return std::nullopt;
  }
}

// A 555 mask set is accepted with a bit count of 15 or 16, since both name the same 16-bit
// storage.
std::optional<PixelLayout> LayoutFromFormat(const DDPIXELFORMAT& format) {
  if (format.dwFlags & DDPF_PALETTEINDEXED8)
    return format.dwRGBBitCount == 8 ? std::optional(PixelLayout::Indexed8) : std::nullopt;
  if (!(format.dwFlags & DDPF_RGB)) return std::nullopt;
  bool alpha = (format.dwFlags & DDPF_ALPHAPIXELS) != 0;
  auto masksAre = [&](PixelLayout layout) {
    const PixelLayoutInfo& info = LayoutInfo(layout);
    return format.dwRBitMask == info.redMask && format.dwGBitMask == info.greenMask &&
           format.dwBBitMask == info.blueMask;
  };
  switch (format.dwRGBBitCount) {
    case 15:
    case 16:
      if (alpha) return std::nullopt;
      if (masksAre(PixelLayout::Rgb555)) return PixelLayout::Rgb555;
      // The 565 masks are refused at a bit count of 15, because that layout needs all 16 bits.
      if (masksAre(PixelLayout::Rgb565) && format.dwRGBBitCount == 16) return PixelLayout::Rgb565;
      return std::nullopt;
    case 24:
      return !alpha && masksAre(PixelLayout::Rgb888) ? std::optional(PixelLayout::Rgb888) : std::nullopt;
    case 32:
      if (!masksAre(PixelLayout::Xrgb8888)) return std::nullopt;
      if (!alpha) return PixelLayout::Xrgb8888;
      // With alpha flagged, only a full top-byte alpha mask is accepted; any other alpha mask
      // gives no layout.
      return format.dwRGBAlphaBitMask == 0xFF000000 ? std::optional(PixelLayout::Argb8888) : std::nullopt;
    default:
      return std::nullopt;
  }
}

void DescribeLayout(PixelLayout layout, DDPIXELFORMAT& format) {
  const PixelLayoutInfo& info = LayoutInfo(layout);
  format = {};
  format.dwSize = sizeof(DDPIXELFORMAT);
  // The 5-5-5 layout is stored in 16 bits, and that is the bit count callers see.
  format.dwRGBBitCount = static_cast<DWORD>(info.bytesPerPixel * 8);
  // The masks stay zero from the reset above, so only the flags mark an indexed format.
  if (layout == PixelLayout::Indexed8) {
    format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    return;
  }
  format.dwFlags = DDPF_RGB | (info.alphaMask ? DDPF_ALPHAPIXELS : 0);
  format.dwRBitMask = info.redMask;
  format.dwGBitMask = info.greenMask;
  format.dwBBitMask = info.blueMask;
  format.dwRGBAlphaBitMask = info.alphaMask;
}

DWORD ColourBits(PixelLayout layout) {
  const PixelLayoutInfo& info = LayoutInfo(layout);
  // For Xrgb8888 and Argb8888 this gives 0xFFFFFF, so the top byte never affects a colour-key
  // comparison.
  return layout == PixelLayout::Indexed8 ? 0xFF : info.redMask | info.greenMask | info.blueMask;
}

DWORD PixelToArgb(DWORD raw, PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Indexed8: {
      DWORD grey = raw & 0xFF;
      return 0xFF000000 | grey << 16 | grey << 8 | grey;
    }
    case PixelLayout::Rgb555:
      // The channels are unpacked from their mask positions and widened, so white 0x7FFF becomes
      // 0xFFFFFFFF.
      return 0xFF000000 | Widen((raw >> 10) & 31, 5) << 16 | Widen((raw >> 5) & 31, 5) << 8 | Widen(raw & 31, 5);
    case PixelLayout::Rgb565:
      return 0xFF000000 | Widen((raw >> 11) & 31, 5) << 16 | Widen((raw >> 5) & 63, 6) << 8 | Widen(raw & 31, 5);
    case PixelLayout::Rgb888:
    case PixelLayout::Xrgb8888:
      return 0xFF000000 | (raw & 0xFFFFFF);
    case PixelLayout::Argb8888:
      return raw;
  }
  return 0;
}

DWORD ArgbToPixel(DWORD argb, PixelLayout layout) {
  DWORD r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  switch (layout) {
    case PixelLayout::Indexed8:
      // Weights summing to 256 keep a grey level unchanged: grey i comes back as index i.
      return (r * 77 + g * 150 + b * 29) >> 8;
    case PixelLayout::Rgb555:
      // Truncating by 3 bits undoes Widen exactly, so a 555 pixel survives a round trip through
      // ARGB: 16 becomes 132 and comes back as 16.
      return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case PixelLayout::Rgb565:
      return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case PixelLayout::Rgb888:
    case PixelLayout::Xrgb8888:
      // For Rgb888 the writer stores only three bytes, so the masked-off top byte is never written
      // either way.
      return argb & 0xFFFFFF;
    case PixelLayout::Argb8888:
      return argb;
  }
  return 0;
}

}  // namespace platform
