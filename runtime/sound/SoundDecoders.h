// The sound decoder registry: plug-in decoders that turn a whole encoded sound into
// interleaved signed 16-bit little-endian PCM, tried in registration order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct SoundDecoder;

// What every decoder's state starts with; the registry fills both fields after an open.
struct DecoderState {
  const SoundDecoder* decoder;
  std::FILE* stream;  // the stream a file source was opened from; null for a memory source
};

// Read flag: at the end of the sound start again from its beginning and go on filling.
inline constexpr std::int32_t kDecodeLooping = 1;

// A decoder keeps the state of one sound from its open to its close.
struct SoundDecoder {
  // Exactly one source is given: a read-only stream at its start, which the decoder owns from
  // a successful open on, or a whole file image of `size` bytes, which stays the caller's and
  // is never read past its end. Null when the data is not of the decoder's format.
  DecoderState* (*open)(std::FILE* file, const std::uint8_t* memory, std::size_t size, std::int32_t flags);
  // Writes at most `length` bytes of PCM; the bytes written. reserved is 0.
  std::int32_t (*read)(DecoderState* state, void* buffer, std::int32_t length, std::int32_t reserved,
                       std::int32_t flags);
  // Goes back to the start of the sound.
  void (*rewind)(DecoderState* state);
  // Channels, length in samples per channel, and samples per second.
  std::int32_t (*channels)(DecoderState* state);
  std::int32_t (*length)(DecoderState* state);
  std::int32_t (*rate)(DecoderState* state);
  // Releases everything, the stream included, and the state itself.
  void (*close)(DecoderState* state);
};

// Registrations beyond this many are ignored.
inline constexpr int kMaxSoundDecoders = 100;

// Appends a decoder that lives for the rest of the process; beyond 100 it is ignored.
void RegisterSoundDecoder(const SoundDecoder* decoder);
// The state of the first decoder that opens a whole file image of `size` bytes, or null.
DecoderState* FindSoundDecoder(const std::uint8_t* memory, std::size_t size, std::int32_t flags);
