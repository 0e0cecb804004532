// The game's start-up, from its entry to the first presented frame, beside decoding its nine
// data files once with libpng, libjpeg and vorbisfile alone. Start-up runs once per process,
// so each repetition of either runs in a child process of its own, which reports the processor
// time it took.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "game/Entry.h"
#include "runtime/display/Display.h"

// After the platform's types: libjpeg defines TRUE and FALSE only where they are not defined.
#include <jpeglib.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) std::abort();
  return bytes;
}

// Into blue, green, red and alpha rows, as the game's sprites take them.
void DecodePng(const char* path) {
  const Bytes file = ReadWhole(path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) std::abort();
  image.format = PNG_FORMAT_BGRA;
  Bytes pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) std::abort();
  benchmark::DoNotOptimize(pixels.data());
}

void DecodeJpeg(const char* path) {
  Bytes file = ReadWhole(path);
  jpeg_decompress_struct decoder{};
  jpeg_error_mgr errors{};
  decoder.err = jpeg_std_error(&errors);  // the files are the build's own: an error aborts
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, file.data(), file.size());
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) std::abort();
  decoder.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&decoder);
  const std::size_t rowBytes = std::size_t{decoder.output_width} * decoder.output_components;
  Bytes pixels(rowBytes * decoder.output_height);
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = pixels.data() + rowBytes * decoder.output_scanline;
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  benchmark::DoNotOptimize(pixels.data());
}

// The whole file into 16-bit signed little-endian samples.
void DecodeOgg(const char* path) {
  OggVorbis_File vorbis;
  if (ov_fopen(path, &vorbis) != 0) std::abort();
  Bytes pcm(static_cast<std::size_t>(ov_pcm_total(&vorbis, -1)) * 2 * static_cast<std::size_t>(ov_info(&vorbis, -1)->channels));
  std::size_t done = 0;
  int section = 0;
  while (done < pcm.size()) {
    const long got = ov_read(&vorbis, reinterpret_cast<char*>(pcm.data() + done), static_cast<int>(pcm.size() - done),
                             0, 2, 1, &section);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ov_clear(&vorbis);
  if (done != pcm.size()) std::abort();
  benchmark::DoNotOptimize(pcm.data());
}

void DecodeDataFiles() {
  for (const char* png : {"Data/Cars/Player.png", "Data/Cars/Player_Stop.png", "Data/Cars/1.png", "Data/Cars/2.png",
                          "Data/GUI/PB.png", "Data/GUI/PBf.png"})
    DecodePng(png);
  for (const char* jpeg : {"Data/Sprites/Road.jpg", "Data/GUI/Panel.jpg"}) DecodeJpeg(jpeg);
  DecodeOgg("Data/Music/1.ogg");
}

// The entry's start-up (libraries, checks, display, pictures, music) and the first pass's
// present, which puts the first frame on the screen.
void StartUpToFirstFrame() {
  bench_game::StartSteppedGame();
  PresentFrame();
}

void TimedInChildren(benchmark::State& state, void (*work)()) {
  bench_game::EnterDataFolder();
  for (auto _ : state) state.SetIterationTime(static_cast<double>(bench_game::CpuNanosecondsInChild(work)) * 1e-9);
}

void GameStartUp(benchmark::State& state) { TimedInChildren(state, StartUpToFirstFrame); }
void DecodeNineDataFiles(benchmark::State& state) { TimedInChildren(state, DecodeDataFiles); }

BENCHMARK(GameStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(DecodeNineDataFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
