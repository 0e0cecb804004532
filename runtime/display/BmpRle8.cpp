// BI_RLE8: runs of one index, literal runs, row ends, moves and the end of the bitmap.
#include <algorithm>

#include "runtime/display/BmpFile.h"

namespace {

// Reads the data a byte at a time; once the block is used up every read fails.
class Rle8Reader {
 public:
  Rle8Reader(const BYTE* bytes, std::size_t size, std::uint64_t start)
      : next_(bytes + std::min<std::uint64_t>(start, size)), end_(bytes + size) {}
  bool Read(BYTE& value) {
    if (next_ == end_) return false;
    value = *next_++;
    return true;
  }

 private:
  const BYTE* next_;
  const BYTE* end_;
};

// Puts pixels at (column, row), dropping those outside the bitmap.
class Rle8Writer {
 public:
  Rle8Writer(const BmpInfo& info, const Rle8Target& target) : info_(info), target_(target) {}
  void Put(std::int32_t column, std::int32_t row, BYTE index) const {
    if (column >= info_.width || row >= info_.height) return;
    BYTE* line = target_.pixels + static_cast<std::size_t>(row) * target_.pitch;
    if (!target_.palette) {
      line[column] = index;
      return;
    }
    BYTE* pixel = line + static_cast<std::size_t>(column) * 3;
    pixel[0] = target_.palette->bgr[index][0];
    pixel[1] = target_.palette->bgr[index][1];
    pixel[2] = target_.palette->bgr[index][2];
  }

 private:
  const BmpInfo& info_;
  const Rle8Target& target_;
};

}  // namespace

void UnpackRle8(const BmpInfo& info, const BYTE* bytes, std::size_t size, const Rle8Target& target) {
  Rle8Reader reader(bytes, size, info.pixelOffset);
  const Rle8Writer writer(info, target);
  // The column never goes past the width: whatever lies beyond is dropped anyway, and the
  // clamp keeps a long file of runs from overflowing it.
  auto advance = [&info](std::int32_t column, std::int32_t by) { return std::min(column + by, info.width); };
  std::int32_t column = 0;
  std::int32_t row = 0;
  BYTE count = 0;
  BYTE value = 0;
  while (row < info.height && reader.Read(count) && reader.Read(value)) {
    if (count > 0) {
      for (std::int32_t i = 0; i < count; ++i) writer.Put(column + i, row, value);
      column = advance(column, count);
      continue;
    }
    switch (value) {
      case 0:  // end of the row
        column = 0;
        ++row;
        break;
      case 1:  // end of the bitmap
        return;
      case 2: {  // move right and on
        BYTE dx = 0;
        BYTE dy = 0;
        if (!reader.Read(dx) || !reader.Read(dy)) return;
        column = advance(column, dx);
        row += dy;
        break;
      }
      default: {  // literal indices, padded to an even count
        for (std::int32_t i = 0; i < value; ++i) {
          BYTE index = 0;
          if (!reader.Read(index)) return;
          writer.Put(column + i, row, index);
        }
        column = advance(column, value);
        BYTE pad = 0;
        if ((value & 1) && !reader.Read(pad)) return;
        break;
      }
    }
  }
}
