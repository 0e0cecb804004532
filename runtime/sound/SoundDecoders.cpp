// The sound decoder registry.
#include "runtime/sound/SoundDecoders.h"

namespace {

const SoundDecoder* decoders[kMaxSoundDecoders];
int decoderCount = 0;

}  // namespace

void RegisterSoundDecoder(const SoundDecoder* decoder) {
  // A decoder without all seven operations could not be driven to the end of a load.
  if (!decoder || !decoder->open || !decoder->read || !decoder->rewind || !decoder->channels || !decoder->length ||
      !decoder->rate || !decoder->close)
    return;
  if (decoderCount < kMaxSoundDecoders) decoders[decoderCount++] = decoder;
}

DecoderState* FindSoundDecoder(const std::uint8_t* memory, std::size_t size, std::int32_t flags) {
  if (!memory) return nullptr;
  for (int i = 0; i < decoderCount; ++i) {
    DecoderState* state = decoders[i]->open(nullptr, memory, size, flags);
    if (!state) continue;
    state->decoder = decoders[i];
    state->stream = nullptr;
    return state;
  }
  return nullptr;
}
