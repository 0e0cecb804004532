// The pixel conversions of the sprite loader, one loop per (surface depth, source bits) pair.
// At 24 and 32 bits the bytes go B, G, R (, A) whatever the masks say.
#include "runtime/display/SpriteConvert.h"

#include <algorithm>

namespace {

// The destination: rows top-down, `pitch` bytes apart, width × height pixels to fill.
struct SurfaceRows {
  // The first byte of the locked surface, where row 0 begins.
  BYTE* pixels;
  std::ptrdiff_t pitch;
  std::int32_t width;
  std::int32_t height;

  // Rows are counted top-down from the locked address. The pitch is signed and already checked
  // positive by WritePictureRows, so row y starts pitch × y bytes in.
  BYTE* Row(std::int32_t y) const { return pixels + pitch * y; }
};

// Little-endian. Bytes 0x1F, 0x7C give 0x7C1F.
std::uint32_t Read16(const BYTE* at) { return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8; }

void Write16(BYTE* at, std::uint32_t value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

// A 5-5-5 source value for a 5-6-5 surface: green's new lowest bit is 0.
std::uint32_t Rgb555To565(std::uint32_t v) { return (((v >> 10) & 31) << 11) | (((v >> 5) & 31) << 6) | (v & 31); }

// Keeps the top five bits of each channel and packs them red, green, blue. B 0xFF, G 0x80, R 0x40
// gives 0x2000 | 0x200 | 0x1F = 0x221F.
std::uint32_t BgrTo555(const BYTE* s) { return ((s[2] & 0xF8u) << 7) | ((s[1] & 0xF8u) << 2) | (s[0] >> 3); }
// Green keeps six bits here. The same pixel B 0xFF, G 0x80, R 0x40 gives 0x4000 | 0x400 | 0x1F =
// 0x441F.
std::uint32_t BgrTo565(const BYTE* s) { return ((s[2] & 0xF8u) << 8) | ((s[1] & 0xFCu) << 3) | (s[0] >> 3); }

// Each five-bit channel is shifted up three places, so the low three bits stay zero: 31 becomes
// 248, not 255. The fourth byte is always 0, because a 16-bit source carries no alpha.
void To32From16(const PictureRows& picture, const SurfaceRows& surface) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += 2, d += 4) {
      const std::uint32_t v = Read16(s);
      d[0] = static_cast<BYTE>((v & 31) << 3);
      d[1] = static_cast<BYTE>(((v >> 5) & 31) << 3);
      d[2] = static_cast<BYTE>(((v >> 10) & 31) << 3);
      d[3] = 0;
    }
  }
}

void To32From24(const PictureRows& picture, const SurfaceRows& surface) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += 3, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 0;
    }
  }
}

// With keepAlpha false the mask clears every fourth byte. With it true the source's alpha passes
// through unchanged.
void To32From32(const PictureRows& picture, const SurfaceRows& surface, bool keepAlpha) {
  const BYTE alphaMask = keepAlpha ? 0xFF : 0x00;
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += 4, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = s[3] & alphaMask;
    }
  }
}

// Expands each channel the same way as To32From16, but writes three bytes per pixel and no fourth
// byte.
void To24From16(const PictureRows& picture, const SurfaceRows& surface) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += 2, d += 3) {
      const std::uint32_t v = Read16(s);
      d[0] = static_cast<BYTE>((v & 31) << 3);
      d[1] = static_cast<BYTE>(((v >> 5) & 31) << 3);
      d[2] = static_cast<BYTE>(((v >> 10) & 31) << 3);
    }
  }
}

// 24- and 32-bit sources differ only in their step.
void To24FromBgr(const PictureRows& picture, const SurfaceRows& surface, std::int32_t sourceStep) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += sourceStep, d += 3) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
}

// The source is already 5-5-5 little-endian, the surface's own layout, so each row is one copy of
// width × 2 bytes.
void To555From16(const PictureRows& picture, const SurfaceRows& surface) {
  const std::size_t rowBytes = static_cast<std::size_t>(surface.width) * 2;
  for (std::int32_t y = 0; y < surface.height; ++y) std::copy_n(picture.RowFor(y), rowBytes, surface.Row(y));
}

// Converts pixel by pixel, since green needs one more bit on a 5-6-5 surface.
void To565From16(const PictureRows& picture, const SurfaceRows& surface) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += 2, d += 2) Write16(d, Rgb555To565(Read16(s)));
  }
}

void To555FromBgr(const PictureRows& picture, const SurfaceRows& surface, std::int32_t sourceStep) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += sourceStep, d += 2) Write16(d, BgrTo555(s));
  }
}

void To565FromBgr(const PictureRows& picture, const SurfaceRows& surface, std::int32_t sourceStep) {
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const BYTE* s = picture.RowFor(y);
    BYTE* d = surface.Row(y);
    for (std::int32_t x = 0; x < surface.width; ++x, s += sourceStep, d += 2) Write16(d, BgrTo565(s));
  }
}

// Index bytes are copied as they are, with no palette mapping.
void To8From8(const PictureRows& picture, const SurfaceRows& surface) {
  const auto rowBytes = static_cast<std::size_t>(surface.width);
  for (std::int32_t y = 0; y < surface.height; ++y) std::copy_n(picture.RowFor(y), rowBytes, surface.Row(y));
}

}  // namespace

// The width and height below are clamped to the smaller of picture and surface. For example, a 640
// × 480 picture on a 320 × 200 lock writes 320 × 200 pixels.
void WritePictureRows(const PictureRows& picture, const DDSURFACEDESC2& lock, bool keepAlpha) {
  // A lock with no memory or a non-positive pitch writes nothing.
  if (!lock.lpSurface || lock.lPitch <= 0) return;
  // Never more than both the picture and the surface hold.
  const SurfaceRows surface{static_cast<BYTE*>(lock.lpSurface), lock.lPitch,
                            std::min<std::int32_t>(picture.width, static_cast<std::int32_t>(lock.dwWidth)),
                            std::min<std::int32_t>(picture.height, static_cast<std::int32_t>(lock.dwHeight))};
  const DDPIXELFORMAT& format = lock.ddpfPixelFormat;
  // A green mask of exactly 0x03E0 means 5-5-5. Every other 16-bit mask is written as 5-6-5.
  const bool fiveFiveFive = format.dwGBitMask == 0x03E0;
  switch (format.dwRGBBitCount) {
    case 32:
      // Only source bits of 16, 24 or 32 match a case here. Any other value leaves the surface
      // untouched.
      if (picture.bits == 16) To32From16(picture, surface);
      if (picture.bits == 24) To32From24(picture, surface);
      if (picture.bits == 32) To32From32(picture, surface, keepAlpha);
      break;
    case 24:
      if (picture.bits == 16) To24From16(picture, surface);
      if (picture.bits == 24) To24FromBgr(picture, surface, 3);
      // A 32-bit source's alpha byte is skipped by the four-byte step, so keepAlpha has no effect
      // on a 24-bit surface.
      if (picture.bits == 32) To24FromBgr(picture, surface, 4);
      break;
    case 16:
      if (picture.bits == 16) fiveFiveFive ? To555From16(picture, surface) : To565From16(picture, surface);
      if (picture.bits == 24) fiveFiveFive ? To555FromBgr(picture, surface, 3) : To565FromBgr(picture, surface, 3);
      if (picture.bits == 32) fiveFiveFive ? To555FromBgr(picture, surface, 4) : To565FromBgr(picture, surface, 4);
      break;
    case 8:
      // An 8-bit surface accepts only 8-bit pictures.
      if (picture.bits == 8) To8From8(picture, surface);
      break;
    // Depths other than 8, 16, 24 and 32 write nothing.
    default:
      break;
  }
}
