// The sound library's two costs: loading a minute of Ogg Vorbis music through LoadSoundFile,
// beside vorbisfile decoding the same bytes into memory and nothing else; and the mixer making
// one second of output with eight looping buffers at different rates, volumes and pans.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SoundData.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/sound/OggDecoder.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundState.h"

namespace {

using sound_bench::Bytes;

constexpr int kOutputRate = 44100;
constexpr ObjectNumber kMusicSound = 1;
constexpr int kMixedBuffers = 8;

// The runtime started as a program starts it, with the sound system on the headless output.
void StartSound() {
  static bool started = false;
  if (started) return;
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartStrings();
  StartChain();
  StartFiles();
  EnableOggSounds();
  platform::headless::SetAudioAvailable(true);
  platform::headless::SetAudioFormat({kOutputRate, 2});
  if (!InitSoundSystem()) std::abort();
  started = true;
}

void OggLoadSoundFile(benchmark::State& state) {
  StartSound();
  const std::string path = sound_bench::WriteTempFile("sound_bench_minute.ogg", sound_bench::MinuteOfMusic());
  // Each load replaces the sound before, so the buffer's release is counted too.
  for (auto _ : state)
    if (!LoadSoundFile(kMusicSound, path.c_str())) std::abort();
  FreeSoundObject(kMusicSound);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sound_bench::MinuteOfMusic().size()));
}

// vorbisfile reading straight from the bytes in memory.
struct MemoryReader {
  const Bytes* bytes;
  std::size_t at = 0;

  static std::size_t Read(void* to, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    const std::size_t n = std::min(size * count, reader->bytes->size() - reader->at);
    std::memcpy(to, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return size == 0 ? 0 : n / size;
  }
  static int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->at) : size;
    if (base + offset < 0 || base + offset > size) return -1;
    reader->at = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }
};

void OggPlainVorbisfile(benchmark::State& state) {
  const Bytes& file = sound_bench::MinuteOfMusic();
  const ov_callbacks callbacks{MemoryReader::Read, MemoryReader::Seek, nullptr, MemoryReader::Tell};
  std::vector<char> pcm;
  for (auto _ : state) {
    MemoryReader reader{&file};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks) != 0) std::abort();
    // The whole length is known up front, as a loader sizing its buffer would ask for it.
    pcm.resize(static_cast<std::size_t>(ov_pcm_total(&vorbis, -1)) * 4);
    std::size_t filled = 0;
    int section = 0;
    for (long got = 1; got > 0 && filled < pcm.size(); filled += static_cast<std::size_t>(got)) {
      got = ov_read(&vorbis, pcm.data() + filled, static_cast<int>(std::min<std::size_t>(pcm.size() - filled, 4096)),
                    0, 2, 1, &section);
      if (got < 0) std::abort();
    }
    ov_clear(&vorbis);
    benchmark::DoNotOptimize(pcm.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Eight tones, mono and stereo at 22050 and 44100 Hz, each played looped at its own rate,
// volume and pan, so that the mixer resamples, attenuates and pans every one.
void StartEightLoops() {
  static bool playing = false;
  if (playing) return;
  StartSound();
  for (int i = 0; i < kMixedBuffers; ++i) {
    const ObjectNumber number = 10 + i;
    const int rate = i % 2 == 0 ? 22050 : 44100;
    const Bytes wave = sound_bench::ToneWave(1 + i % 4 / 2, rate, 220.0 * (i + 1));
    if (!LoadSoundFromMemory(number, wave.data(), wave.size())) std::abort();
    IDirectSoundBuffer* buffer = LookupObjectAs<SoundRecord>(SoundLibrary.table, number)->buffer;
    if (buffer->SetFrequency(static_cast<DWORD>(rate * (80 + 7 * i) / 100)) != DS_OK ||
        buffer->SetVolume(-150 * i) != DS_OK || buffer->SetPan(-2000 + 600 * i) != DS_OK ||
        !PlaySoundObject(number, kSoundLoop))
      std::abort();
  }
  playing = true;
}

void MixSecondOfEightLoops(benchmark::State& state) {
  StartEightLoops();
  const std::vector<std::int16_t> first = platform::headless::PullAudio(kOutputRate);
  // Silence would mean the buffers are not playing and the mixer skipped the work measured.
  if (std::none_of(first.begin(), first.end(), [](std::int16_t sample) { return sample != 0; })) std::abort();
  for (auto _ : state) {
    std::vector<std::int16_t> second = platform::headless::PullAudio(kOutputRate);
    benchmark::DoNotOptimize(second.data());
  }
  state.SetItemsProcessed(state.iterations() * kOutputRate);
}

BENCHMARK(OggLoadSoundFile)->Unit(benchmark::kMillisecond);
BENCHMARK(OggPlainVorbisfile)->Unit(benchmark::kMillisecond);
BENCHMARK(MixSecondOfEightLoops)->Unit(benchmark::kMicrosecond);

}  // namespace
