// The Ogg Vorbis decoder's operations over vorbisfile, and its registration.
#include "runtime/sound/OggDecoder.h"

#include <algorithm>
#include <limits>

#include "runtime/core/Heaps.h"
#include "runtime/sound/OggState.h"

namespace {

constexpr std::int32_t kReadPiece = 4096;
// vorbisfile reports a hole or a damaged packet once and moves on; errors that come back
// this many times in a row without a byte of sound mean it cannot move on.
constexpr int kFailuresWithoutProgress = 64;

const ov_callbacks kMemoryCallbacks = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};

const SoundDecoder kOggDecoder = {OggOpen, OggRead, OggRewind, OggChannels, OggLength, OggRate, OggClose};

bool registered = false;

OggState* StateOf(DecoderState* state) { return reinterpret_cast<OggState*>(state); }

}  // namespace

void EnableOggSounds() {
  if (registered) return;
  registered = true;
  RegisterSoundDecoder(&kOggDecoder);
}

DecoderState* OggOpen(std::FILE* file, const std::uint8_t* memory, std::size_t size, std::int32_t flags) {
  (void)flags;
  if ((file == nullptr) == (memory == nullptr)) return nullptr;
  // Positions in the block are 32-bit.
  if (memory && size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
  auto* state = static_cast<OggState*>(HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, sizeof(OggState)));
  if (!state) return nullptr;
  int opened = 0;
  if (file) {
    // From here on vorbisfile owns the stream, unless the open fails.
    opened = ov_open(file, &state->vorbisFile, nullptr, 0);
  } else {
    state->block = memory;
    state->blockSize = static_cast<std::int32_t>(size);
    state->position = 0;
    opened = ov_open_callbacks(state, &state->vorbisFile, nullptr, 0, kMemoryCallbacks);
  }
  if (opened < 0) {
    HeapFree(MainHeap, 0, state);
    return nullptr;
  }
  if (const vorbis_info* info = ov_info(&state->vorbisFile, -1)) {
    state->channels = info->channels;
    state->rate = static_cast<std::int32_t>(info->rate);
  }
  state->length = static_cast<std::int32_t>(static_cast<std::uint32_t>(ov_pcm_total(&state->vorbisFile, -1)));
  return &state->header;
}

std::int32_t OggRead(DecoderState* state, void* buffer, std::int32_t length, std::int32_t reserved,
                     std::int32_t flags) {
  (void)reserved;
  OggState* ogg = StateOf(state);
  if (!ogg || !buffer || length <= 0 || ogg->channels <= 0 || ogg->decoderFailed) return 0;
  // ov_read hands out whole frames only and refuses a piece too small for one.
  const std::int32_t frameBytes = ogg->channels * 2;
  const bool looping = (flags & kDecodeLooping) != 0;
  auto* bytes = static_cast<char*>(buffer);
  std::int32_t done = 0;
  int failures = 0;
  bool rewoundWithoutSound = false;  // an empty stream would otherwise be rewound forever
  while (done < length) {
    std::int32_t piece = std::min(kReadPiece, length - done);
    piece -= piece % frameBytes;
    if (piece == 0) break;
    int section = 0;
    const long got = ov_read(&ogg->vorbisFile, bytes + done, piece, 0, 2, 1, &section);
    if (got > 0) {
      done += static_cast<std::int32_t>(std::min<long>(got, piece));
      failures = 0;
      rewoundWithoutSound = false;
    } else if (got == 0) {
      if (!looping || rewoundWithoutSound || ov_raw_seek(&ogg->vorbisFile, 0) != 0) break;
      rewoundWithoutSound = true;
    } else if (got == OV_EBADLINK) {
      ogg->decoderFailed = true;
      break;
    } else if (++failures >= kFailuresWithoutProgress) {
      break;
    }
  }
  return done;
}

void OggRewind(DecoderState* state) {
  OggState* ogg = StateOf(state);
  if (ogg && !ogg->decoderFailed) ov_raw_seek(&ogg->vorbisFile, 0);
}

std::int32_t OggChannels(DecoderState* state) { return state ? StateOf(state)->channels : 0; }

std::int32_t OggLength(DecoderState* state) { return state ? StateOf(state)->length : 0; }

std::int32_t OggRate(DecoderState* state) { return state ? StateOf(state)->rate : 0; }

void OggClose(DecoderState* state) {
  OggState* ogg = StateOf(state);
  if (!ogg) return;
  // Closes a file source's stream; a memory block stays its owner's.
  ov_clear(&ogg->vorbisFile);
  HeapFree(MainHeap, 0, ogg);
}
