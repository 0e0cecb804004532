// Colours to pixel values and back for every depth a device context draws into, and single
// pixel access and mixing.
#include "platform/gdi/PixelEncoding.h"

#include <array>
#include <bit>
#include <cstring>

namespace platform::gdi {
namespace {

// An entry of the default system palette: its index there and its channels.
struct StaticColour {
  BYTE index;
  BYTE red, green, blue;
};

// The reserved entries of the default 256-colour system palette: ten at each end.
constexpr std::array<StaticColour, 20> kStaticColours{{
    {0, 0, 0, 0},         {1, 128, 0, 0},       {2, 0, 128, 0},     {3, 128, 128, 0},
    {4, 0, 0, 128},       {5, 128, 0, 128},     {6, 0, 128, 128},   {7, 192, 192, 192},
    {8, 192, 220, 192},   {9, 166, 202, 240},   {246, 255, 251, 240}, {247, 160, 160, 164},
    {248, 128, 128, 128}, {249, 255, 0, 0},     {250, 0, 255, 0},   {251, 255, 255, 0},
    {252, 0, 0, 255},     {253, 255, 0, 255},   {254, 0, 255, 255}, {255, 255, 255, 255},
}};

// Picks the reserved entry with the smallest squared distance. The strict comparison keeps the
// earlier entry on a tie. The first entry always wins the opening comparison, since no distance
// reaches 1 << 30. Example: (200, 200, 200) is 192 from entry 7 (192, 192, 192) and 528 from entry
// 8, so it gets 7.
std::uint32_t NearestStaticIndex(int red, int green, int blue) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (const StaticColour& entry : kStaticColours) {
    int dr = red - entry.red, dg = green - entry.green, db = blue - entry.blue;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = entry.index;
    }
  }
  return static_cast<std::uint32_t>(best);
}

// An 8-bit channel value scaled to the width of its mask and placed there. Narrower channels
// keep the top bits, as the display's own conversion does; wider ones repeat the value.
std::uint32_t PlaceChannel(std::uint32_t value, DWORD mask) {
  if (mask == 0) return 0;
  // The shift is the mask's lowest set bit and the width is its set bits. Example: 0x07E0 gives
  // shift 5 and width 6, so green 200 becomes 200 >> 2 = 50, stored as 50 << 5 = 0x640.
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask >> shift);
  // Channels wider than 8 bits are scaled by (2^bits − 1) / 255, so 255 still fills every bit; 10
  // bits turn 255 into 1023.
  std::uint64_t scaled = bits <= 8 ? value >> (8 - bits)
                                   : (std::uint64_t{value} * ((std::uint64_t{1} << bits) - 1)) / 255;
  return static_cast<std::uint32_t>(scaled << shift) & mask;
}

// A channel's value widened from its mask's width to 8 bits, the top bits repeated below.
std::uint32_t TakeChannel(std::uint32_t value, DWORD mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask >> shift);
  const std::uint64_t channel = (value & mask) >> shift;
  const std::uint64_t top = (std::uint64_t{1} << bits) - 1;
  // Rounds channel × 255 / top to the nearest value. Example: at 5 bits, 16 gives (4080 + 15) / 31
  // = 132 and 31 gives 255.
  return static_cast<std::uint32_t>((channel * 255 + top / 2) / top);
}

// Bytes are counted from the row's pitch, in ptrdiff_t so large offsets do not overflow int. There
// is no bounds check here.
BYTE* PixelAddress(const PixelBuffer& pixels, int x, int y) {
  return pixels.bits + static_cast<std::ptrdiff_t>(y) * pixels.pitch +
         static_cast<std::ptrdiff_t>(x) * BytesPerPixel(pixels.bitsPerPixel);
}

}  // namespace

int BytesPerPixel(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return 1;
    case 15:
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    // Any other depth gives 0, which CheckedPixels treats as a depth it cannot draw.
    default: return 0;
  }
}

std::optional<PixelBuffer> CheckedPixels(const PixelBuffer& pixels) {
  int bytes = BytesPerPixel(pixels.bitsPerPixel);
  if (!pixels.bits || bytes == 0 || pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
  // The width is multiplied in 64 bits so a huge width cannot wrap past the pitch check.
  if (pixels.pitch <= 0 || std::int64_t{pixels.width} * bytes > pixels.pitch) return std::nullopt;
  PixelBuffer checked = pixels;
  // At 8 bits, masks are cleared so the value is read as a palette index.
  if (checked.bitsPerPixel == 8) {
    checked.redMask = checked.greenMask = checked.blueMask = 0;
  } else if ((checked.redMask | checked.greenMask | checked.blueMask) == 0) {
    if (checked.bitsPerPixel == 15) {
      checked.redMask = 0x7C00, checked.greenMask = 0x03E0, checked.blueMask = 0x001F;
    } else if (checked.bitsPerPixel == 16) {
      checked.redMask = 0xF800, checked.greenMask = 0x07E0, checked.blueMask = 0x001F;
    } else {
      checked.redMask = 0xFF0000, checked.greenMask = 0x00FF00, checked.blueMask = 0x0000FF;
    }
  }
  return checked;
}

std::uint32_t EncodeColour(const PixelBuffer& pixels, COLORREF colour) {
  std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  if (pixels.bitsPerPixel == 8) {
    // A high byte of 0x01 marks PALETTEINDEX, and its low byte is the index as it stands.
    if ((colour >> 24) == 0x01) return colour & 0xFF;
    return NearestStaticIndex(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
  }
  // Example: RGB(255, 128, 0) at 5-6-5 gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
  return PlaceChannel(red, pixels.redMask) | PlaceChannel(green, pixels.greenMask) |
         PlaceChannel(blue, pixels.blueMask);
}

COLORREF DecodeColour(const PixelBuffer& pixels, std::uint32_t value) {
  return DecodeMasked(value, pixels.redMask, pixels.greenMask, pixels.blueMask);
}

COLORREF DecodeMasked(std::uint32_t value, DWORD red, DWORD green, DWORD blue) {
  return TakeChannel(value, red) | TakeChannel(value, green) << 8 | TakeChannel(value, blue) << 16;
}

std::uint32_t ColourBits(const PixelBuffer& pixels) {
  return pixels.bitsPerPixel == 8 ? 0xFFu : pixels.redMask | pixels.greenMask | pixels.blueMask;
}

std::uint32_t LoadPixel(const PixelBuffer& pixels, int x, int y) {
  // Zero-filled, so the bytes past a narrower pixel read as 0. The value is assembled
  // little-endian.
  BYTE bytes[4] = {};
  std::memcpy(bytes, PixelAddress(pixels, x, y), static_cast<std::size_t>(BytesPerPixel(pixels.bitsPerPixel)));
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

void StorePixel(const PixelBuffer& pixels, int x, int y, std::uint32_t value) {
  // Only the low BytesPerPixel bytes reach the buffer.
  const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                         static_cast<BYTE>(value >> 24)};
  std::memcpy(PixelAddress(pixels, x, y), bytes, static_cast<std::size_t>(BytesPerPixel(pixels.bitsPerPixel)));
}

std::uint32_t MixPixel(const PixelBuffer& pixels, int mix, std::uint32_t pen, std::uint32_t under) {
  // Bit 3 of the table answers pen 1 over 1, bit 2 pen 1 over 0, bit 1 pen 0 over 1, bit 0 pen 0
  // over 0: R2_COPYPEN (13) is 1100, R2_NOT (6) is 0101.
  const std::uint32_t table = static_cast<std::uint32_t>(mix - 1);
  std::uint32_t result = 0;
  // Example: R2_XORPEN (7) gives 0110, which keeps pen & ~under and ~pen & under, that is pen ^
  // under.
  if (table & 8) result |= pen & under;
  if (table & 4) result |= pen & ~under;
  if (table & 2) result |= ~pen & under;
  if (table & 1) result |= ~pen & ~under;
  const std::uint32_t colour = ColourBits(pixels);
  // At 8 bits the colour is the whole byte, so every bit of the index is mixed.
  return (result & colour) | (under & ~colour);
}

}  // namespace platform::gdi
