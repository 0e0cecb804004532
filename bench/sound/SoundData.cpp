// Making the benchmark's sound files in memory and on disk.
#include "SoundData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "tools/data/Encoders.h"
#include "tools/data/Music.h"

namespace sound_bench {

namespace {

constexpr int kMusicRate = 44100;

// Writes the low bytes first and drops the rest: 0x0102 with two bytes gives 02 01.
void PutLe(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Removes the files written for the run when the program ends.
struct TempFiles {
  std::vector<std::filesystem::path> paths;
  // Runs at static destruction; a file already gone is skipped because errors are ignored.
  ~TempFiles() {
    std::error_code ignored;
    for (const auto& path : paths) std::filesystem::remove(path, ignored);
  }
};

}  // namespace

const Bytes& MinuteOfMusic() {
  // The encoding runs once, on the first call; later calls return the same bytes.
  static const Bytes file = [] {
    const std::vector<float> loop = RenderMusic();
    std::vector<float> minute(std::size_t{2} * kMusicRate * 60);
    // 2 × 44100 × 60 = 5,292,000 floats, two per frame; the loop repeats by index modulo its
    // length.
    for (std::size_t i = 0; i < minute.size(); ++i) minute[i] = loop[i % loop.size()];
    // The quality the game's own music is made at does not matter much to decoding; a middle
    // one keeps the bit rate typical.
    return EncodeOggVorbis(minute, kMusicRate, 0.4f);
  }();
  return file;
}

Bytes ToneWave(int channels, int rate, double hertz) {
  Bytes data;
  for (int i = 0; i < rate; ++i) {
    const double value = 8000.0 * std::sin(2.0 * std::numbers::pi * hertz * i / rate);
    // Negative samples keep their two's-complement bits: -1 goes through the casts as 0xFFFFFFFF
    // and PutLe writes FF FF.
    for (int c = 0; c < channels; ++c) PutLe(data, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
  }
  Bytes wave = {'R', 'I', 'F', 'F'};
  // 36 counts "WAVE", the 24-byte fmt chunk and the 8-byte data header.
  PutLe(wave, static_cast<std::uint32_t>(36 + data.size()), 4);
  for (char c : std::string("WAVEfmt ")) wave.push_back(static_cast<std::uint8_t>(c));
  PutLe(wave, 16, 4);
  PutLe(wave, 1, 2);  // PCM
  PutLe(wave, static_cast<std::uint32_t>(channels), 2);
  PutLe(wave, static_cast<std::uint32_t>(rate), 4);
  // The byte rate: 22050 Hz stereo gives 22050 × 2 × 2 = 88200.
  PutLe(wave, static_cast<std::uint32_t>(rate * channels * 2), 4);
  PutLe(wave, static_cast<std::uint32_t>(channels * 2), 2);
  PutLe(wave, 16, 2);
  for (char c : std::string("data")) wave.push_back(static_cast<std::uint8_t>(c));
  PutLe(wave, static_cast<std::uint32_t>(data.size()), 4);
  wave.insert(wave.end(), data.begin(), data.end());
  return wave;
}

std::string WriteTempFile(const std::string& name, const Bytes& bytes) {
  static TempFiles written;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
  // The path is recorded even if the same name was written before, so it may be removed twice; the
  // second error is ignored.
  written.paths.push_back(path);
  // A path such as /tmp/a.ogg becomes C:\tmp\a.ogg.
  std::string windows = "C:" + path.string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

}  // namespace sound_bench
