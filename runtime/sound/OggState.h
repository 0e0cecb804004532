// The Ogg decoder's state and operations: the seven decoder operations and the four
// vorbisfile callbacks over a file image in memory. Shared by its files and read by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The header's stdio callback sets would be unused copies in every file that includes it.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "runtime/sound/SoundDecoders.h"

// One sound being decoded, on MainHeap from open to close. The registry's header comes first,
// so the state is handed around as that header.
struct OggState {
  DecoderState header;
  OggVorbis_File vorbisFile;
  std::int32_t channels;
  std::int32_t length;  // samples per channel: the low 32 bits of the stream's total
  std::int32_t rate;
  const std::uint8_t* block;  // the file image of a memory source; the caller's
  std::int32_t position;      // read position in the block; a seek may put it anywhere
  std::int32_t blockSize;
  // vorbisfile could not start the decoder. libvorbis 1.3.7 keeps the half-made codebooks of
  // a failed start and takes them as made on the next one, which then divides by zero: the
  // stream is not decoded again.
  bool decoderFailed;
};

// The decoder operations, with the contracts of SoundDecoder.
DecoderState* OggOpen(std::FILE* file, const std::uint8_t* memory, std::size_t size, std::int32_t flags);
std::int32_t OggRead(DecoderState* state, void* buffer, std::int32_t length, std::int32_t reserved, std::int32_t flags);
void OggRewind(DecoderState* state);
std::int32_t OggChannels(DecoderState* state);
std::int32_t OggLength(DecoderState* state);
std::int32_t OggRate(DecoderState* state);
void OggClose(DecoderState* state);

// vorbisfile's reads, seeks, close and tell over the state's block, never outside it.
// Copies up to `count` bytes (vorbisfile reads bytes: size is 1) and returns the bytes copied.
std::size_t MemoryRead(void* destination, std::size_t size, std::size_t count, void* state);
// Moves the position from the start (SEEK_SET), the position (SEEK_CUR) or the end (SEEK_END)
// by the low 32 bits of the offset; 0 always.
int MemorySeek(void* state, ogg_int64_t offset, int whence);
// Puts the position back to the start; 0.
int MemoryClose(void* state);
// The position.
long MemoryTell(void* state);
