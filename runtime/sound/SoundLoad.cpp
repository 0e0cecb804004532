// Loading sounds: the whole file read into memory, WAV samples used where they lie, other
// formats decoded whole through the decoder registry, and the buffer that holds the sound.
#include <algorithm>
#include <cstring>

#include "platform/kernel/File.h"
#include "runtime/core/Heaps.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundDecoders.h"
#include "runtime/sound/SoundState.h"
#include "runtime/sound/WaveFile.h"

namespace {

constexpr DWORD kSoundBufferCaps = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                                   DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
// About six minutes of 44.1 kHz stereo; a longer decoded sound keeps its beginning.
constexpr std::int64_t kLongestDecodedSound = 64'000'000;
// Decoded samples are 16-bit; the block of a frame must fit a WORD.
constexpr std::int32_t kMostDecodedChannels = 0xFFFF / 2;

// The PCM a load puts into its buffer. `owned` is the MainHeap block a decoder filled, null
// when the bytes lie in the caller's file image.
struct SoundSamples {
  WAVEFORMATEX format;
  const BYTE* bytes;
  DWORD size;
  BYTE* owned;
};

// Buffers hold whole frames: a truncated file plays the frames it has.
std::size_t WholeFrames(std::size_t bytes, std::size_t blockAlign) {
  return blockAlign == 0 ? bytes : bytes - bytes % blockAlign;
}

bool SamplesOfWave(const BYTE* memory, std::size_t size, SoundSamples& samples) {
  WaveContents wave{};
  if (!ReadWaveFile(memory, size, wave)) return false;
  samples.format = wave.format;
  samples.bytes = wave.samples;
  // The format is DirectSound's to judge; a size it cannot hold is refused there too.
  const std::size_t bytes = std::min<std::size_t>(wave.sampleBytes, 0xFFFFFFFFu);
  samples.size = static_cast<DWORD>(WholeFrames(bytes, wave.format.nBlockAlign));
  return true;
}

// Decodes the whole sound at once into a MainHeap block; the buffer holds what the decoder
// delivered, which for a damaged file may be less than it announced.
bool SamplesOfDecoder(const BYTE* memory, std::size_t size, SoundSamples& samples) {
  DecoderState* state = FindSoundDecoder(memory, size, 0);
  if (!state) return false;
  const SoundDecoder& decoder = *state->decoder;
  const std::int32_t channels = decoder.channels(state);
  const std::int32_t rate = decoder.rate(state);
  if (channels <= 0 || channels > kMostDecodedChannels) {
    decoder.close(state);
    return false;
  }
  const std::int64_t frameBytes = std::int64_t{channels} * 2;
  std::int64_t bytes =
      std::clamp<std::int64_t>(std::int64_t{decoder.length(state)} * frameBytes, 0, kLongestDecodedSound);
  bytes -= bytes % frameBytes;
  BYTE* pcm = bytes > 0 ? static_cast<BYTE*>(HeapAlloc(MainHeap, 0, static_cast<SIZE_T>(bytes))) : nullptr;
  if (!pcm) {
    decoder.close(state);
    return false;
  }
  const std::int32_t read = decoder.read(state, pcm, static_cast<std::int32_t>(bytes), 0, 0);
  decoder.close(state);
  const auto delivered = static_cast<std::size_t>(std::clamp<std::int64_t>(read, 0, bytes));
  samples.size = static_cast<DWORD>(WholeFrames(delivered, static_cast<std::size_t>(frameBytes)));
  if (samples.size == 0) {
    HeapFree(MainHeap, 0, pcm);
    return false;
  }
  samples.format = {};
  samples.format.wFormatTag = WAVE_FORMAT_PCM;
  samples.format.nChannels = static_cast<WORD>(channels);
  samples.format.nSamplesPerSec = static_cast<DWORD>(rate);
  samples.format.wBitsPerSample = 16;
  samples.format.nBlockAlign = static_cast<WORD>(frameBytes);
  samples.format.nAvgBytesPerSec =
      static_cast<DWORD>(static_cast<std::uint64_t>(static_cast<DWORD>(rate)) * static_cast<std::uint64_t>(frameBytes));
  samples.bytes = pcm;
  samples.owned = pcm;
  return true;
}

// A static buffer holding the samples, or null when DirectSound refuses the format or size.
IDirectSoundBuffer* MakeBuffer(const SoundSamples& samples) {
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(DSBUFFERDESC);
  desc.dwFlags = kSoundBufferCaps;
  desc.dwBufferBytes = samples.size;
  desc.lpwfxFormat = &samples.format;
  IDirectSoundBuffer* buffer = nullptr;
  if (SoundLibrary.directSound->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK || !buffer) return nullptr;
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  if (buffer->Lock(0, samples.size, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK || !part1) {
    buffer->Release();
    return nullptr;
  }
  const DWORD first = std::min(bytes1, samples.size);
  std::memcpy(part1, samples.bytes, first);
  if (part2 && bytes2 > 0) std::memcpy(part2, samples.bytes + first, std::min(bytes2, samples.size - first));
  buffer->Unlock(part1, bytes1, part2, bytes2);
  return buffer;
}

}  // namespace

std::intptr_t LoadSoundFromMemory(ObjectNumber number, const BYTE* memory, std::size_t size) {
  if (!SoundLibrary.directSound || !SoundLibrary.table || !memory) return 0;
  SoundSamples samples{};
  const bool found =
      IsRiffFile(memory, size) ? SamplesOfWave(memory, size, samples) : SamplesOfDecoder(memory, size, samples);
  if (!found) return 0;
  IDirectSoundBuffer* buffer = MakeBuffer(samples);
  HeapFree(MainHeap, 0, samples.owned);
  if (!buffer) return 0;

  // A sound already under the number is freed here, once the new one is ready.
  ObjectAllocation allocation = AllocateObject(SoundLibrary.table, number);
  if (!allocation.record) {
    buffer->Release();
    return 0;
  }
  auto* record = static_cast<SoundRecord*>(allocation.record);
  record->instances = nullptr;
  record->pan = DSBPAN_CENTER;
  record->frequency = samples.format.nSamplesPerSec;
  record->volume = DSBVOLUME_MAX;
  buffer->GetPan(&record->pan);
  buffer->GetFrequency(&record->frequency);
  buffer->GetVolume(&record->volume);
  record->buffer = buffer;  // the live word, last
  return number == AnyNumber ? allocation.number : reinterpret_cast<std::intptr_t>(buffer);
}

std::intptr_t LoadSoundFile(ObjectNumber number, const char* path) {
  if (!path || !SoundLibrary.directSound) return 0;
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD sizeHigh = 0;
  const DWORD size = GetFileSize(file, &sizeHigh);
  // A file of 4 GB or more could never become one buffer.
  if (size == INVALID_FILE_SIZE || sizeHigh != 0) {
    CloseHandle(file);
    return 0;
  }
  auto* block = static_cast<BYTE*>(HeapAlloc(MainHeap, 0, size));
  if (!block) {
    CloseHandle(file);
    return 0;
  }
  // Only what was read counts: a file that shrank since its size was taken gives fewer bytes.
  DWORD read = 0;
  ReadFile(file, block, size, &read, nullptr);
  const std::intptr_t result = LoadSoundFromMemory(number, block, std::min(read, size));
  HeapFree(MainHeap, 0, block);
  CloseHandle(file);
  return result;
}
