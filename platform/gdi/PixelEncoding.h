// How a colour becomes a pixel of a buffer (private to platform/gdi): checking a buffer's
// description, turning a COLORREF into the bytes of one pixel and back, reading, writing and
// mixing single pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/PixelDc.h"

namespace platform::gdi {

// Bytes one pixel takes at this depth (15 bits take 2), or 0 for a depth we do not draw.
int BytesPerPixel(int bitsPerPixel);

// The buffer, ready to draw into, or nothing when it cannot be drawn safely: no bits, a size
// that is not positive, an unknown depth, or rows shorter than the width. 15..32-bit buffers
// described without masks get the usual ones (5-5-5, 5-6-5, 8-8-8).
std::optional<PixelBuffer> CheckedPixels(const PixelBuffer& pixels);

// The pixel value of a colour: each channel's top bits placed in the channel's mask. An 8-bit
// buffer has no palette of its own here: PALETTEINDEX(i) gives entry i, and any other colour
// the nearest of the twenty static colours of the default system palette.
std::uint32_t EncodeColour(const PixelBuffer& pixels, COLORREF colour);

// The colour of a pixel value of a 15..32-bit buffer, each channel widened to 8 bits.
COLORREF DecodeColour(const PixelBuffer& pixels, std::uint32_t value);
// The same for a value whose red, green and blue lie under these masks.
COLORREF DecodeMasked(std::uint32_t value, DWORD red, DWORD green, DWORD blue);

// The bits of a pixel value that belong to its colour: the masks, or the whole byte at 8 bits.
std::uint32_t ColourBits(const PixelBuffer& pixels);

// The value of pixel (x, y), which the caller has clipped to the buffer.
std::uint32_t LoadPixel(const PixelBuffer& pixels, int x, int y);
// Writes pixel (x, y), which the caller has clipped to the buffer.
void StorePixel(const PixelBuffer& pixels, int x, int y, std::uint32_t value);

// What a pen, brush or glyph of value `pen` leaves on a pixel of value `under` with a mix mode
// (R2_BLACK 1 … R2_WHITE 16): each mode is a truth table over the bits of the two values.
// Bits outside the colour (the unused byte of a 32-bit pixel) stay as they were.
std::uint32_t MixPixel(const PixelBuffer& pixels, int mix, std::uint32_t pen, std::uint32_t under);

}  // namespace platform::gdi
