// The sprite loader's pictures: BMP files read directly (expanded, unpacked or used in place)
// and other formats decoded through the registry into a buffer of one spare row.
#include "runtime/display/SpritePicture.h"

#include "runtime/core/Heaps.h"
#include "runtime/display/BmpFile.h"
#include "runtime/display/DisplayState.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/SpriteInternal.h"
#include "runtime/display/Sprites.h"

namespace {

// Bytes per 24-bit row: the row size rounded up to a multiple of 4.
std::size_t Bgr24RowBytes(std::int32_t width) {
  return static_cast<std::size_t>(width) * 3 + static_cast<std::size_t>(width & 3);
}

// A zeroed buffer of `rows` rows; null when the heap refuses it.
BYTE* TakeBuffer(std::size_t rowBytes, std::int32_t rows) {
  return static_cast<BYTE*>(HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, rowBytes * static_cast<std::size_t>(rows)));
}

bool ExpandToBgr(const BmpInfo& info, const BYTE* bytes, std::size_t size, LoadedPicture& picture) {
  const std::size_t rowBytes = Bgr24RowBytes(info.width);
  picture.buffer = TakeBuffer(rowBytes, info.height + 1);
  if (!picture.buffer) return false;
  if (!ExpandPaletteBitmap(info, bytes, size, picture.buffer, rowBytes)) return false;
  picture.rows = {picture.buffer, rowBytes, info.width, info.height, 24, true};
  return true;
}

// BI_RLE8 kept as indices, laid out like an uncompressed 8-bit bitmap.
bool UnpackToIndices(const BmpInfo& info, const BYTE* bytes, std::size_t size, LoadedPicture& picture) {
  if (!BmpRowsInside(info, size, 0)) return false;
  const std::size_t stride = BmpRowStride(info.width, 8);
  picture.buffer = TakeBuffer(stride, info.height);
  if (!picture.buffer) return false;
  UnpackRle8(info, bytes, size, Rle8Target{picture.buffer, stride, nullptr});
  picture.rows = {picture.buffer, stride, info.width, info.height, 8, true};
  return true;
}

}  // namespace

bool PrepareBmpPicture(const BYTE* bytes, std::size_t size, std::int32_t mode, LoadedPicture& picture) {
  BmpInfo info{};
  if (!ReadBmpInfo(bytes, size, info)) return false;
  const bool raw = mode == ModeRawMemory;
  if (Display.displayDepth != 8 && !raw && info.bits <= 8) return ExpandToBgr(info, bytes, size, picture);
  if (info.bits == 8 && info.compression == kBiRle8) return UnpackToIndices(info, bytes, size, picture);
  // Raw memory takes the pixel bytes as 8-bit rows, whatever the file's depth.
  const std::size_t stride = BmpRowStride(info.width, raw ? 8 : info.bits);
  if (!BmpRowsInside(info, size, stride)) return false;
  picture.rows = {bytes + info.pixelOffset, stride, info.width, info.height, info.bits, true};
  return true;
}

bool PrepareDecodedPicture(const BYTE* bytes, std::size_t size, LoadedPicture& picture) {
  const PixelKind kind = FindPictureDecoder(nullptr, bytes, size);
  if (kind != kPixelsBgr && kind != kPixelsBgra) return false;
  const std::int32_t width = DecodedPictureWidth();
  const std::int32_t height = DecodedPictureHeight();
  if (!IsSpriteSize(width, height)) return false;
  const std::size_t rowBytes = kind == kPixelsBgra ? static_cast<std::size_t>(width) * 4 : Bgr24RowBytes(width);
  picture.buffer = TakeBuffer(rowBytes, height + 1);
  if (!picture.buffer) return false;
  // As with every picture file, a decode that fails part-way still gives a sprite: the rows
  // it did not reach stay black.
  DecodePicture(picture.buffer, static_cast<std::int32_t>(rowBytes), 0);
  picture.rows = {picture.buffer, rowBytes, width, height, kind == kPixelsBgra ? 32 : 24, false};
  return true;
}

void FreeLoadedPicture(LoadedPicture& picture) {
  if (picture.buffer) HeapFree(MainHeap, 0, picture.buffer);
  picture.buffer = nullptr;
}
