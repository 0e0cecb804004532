// vorbisfile's callbacks over a file image in memory. The position may be put anywhere by a
// seek; a read copies only what lies inside the block.
#include <algorithm>
#include <cstring>

#include "runtime/sound/OggState.h"

std::size_t MemoryRead(void* destination, std::size_t size, std::size_t count, void* state) {
  auto* ogg = static_cast<OggState*>(state);
  // `count` bytes fit the destination whatever the item size, unless an item has no size.
  if (!destination || !ogg || !ogg->block || size == 0) return 0;
  if (ogg->position < 0 || ogg->position >= ogg->blockSize) return 0;
  const std::size_t left = static_cast<std::size_t>(ogg->blockSize - ogg->position);
  const std::size_t n = std::min(count, left);
  std::memcpy(destination, ogg->block + ogg->position, n);
  ogg->position += static_cast<std::int32_t>(n);
  return n;
}

int MemorySeek(void* state, ogg_int64_t offset, int whence) {
  auto* ogg = static_cast<OggState*>(state);
  if (!ogg) return 0;
  // 32-bit wrap-around, computed unsigned so that no overflow is undefined.
  const auto low = static_cast<std::uint32_t>(offset);
  switch (whence) {
    case SEEK_SET:
      ogg->position = static_cast<std::int32_t>(low);
      break;
    case SEEK_CUR:
      ogg->position = static_cast<std::int32_t>(static_cast<std::uint32_t>(ogg->position) + low);
      break;
    case SEEK_END:
      ogg->position = static_cast<std::int32_t>(static_cast<std::uint32_t>(ogg->blockSize) + low);
      break;
    default:
      break;
  }
  return 0;
}

int MemoryClose(void* state) {
  if (auto* ogg = static_cast<OggState*>(state)) ogg->position = 0;
  return 0;
}

long MemoryTell(void* state) {
  auto* ogg = static_cast<OggState*>(state);
  return ogg ? ogg->position : 0;
}
