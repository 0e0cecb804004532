// make_example_media: makes the sprites example's decoded pictures and sounds (a car with an
// alpha channel, a night road backdrop, a short music loop and a horn) in the folder it is given.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "examples/ExampleScene.h"
#include "tools/data/Encoders.h"

namespace {

constexpr double kTau = 2 * std::numbers::pi;

std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

// How much of a pixel lies inside a rounded rectangle, from its signed distance to the edge:
// one pixel of soft edge, so the alpha channel has in-between values to blend.
double Coverage(double x, double y, double left, double top, double right, double bottom, double radius) {
  const double dx = std::max({left + radius - x, x - (right - radius), 0.0});
  const double dy = std::max({top + radius - y, y - (bottom - radius), 0.0});
  return std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
}

// A yellow car seen from above, nose up, on a transparent ground: straight RGBA rows.
Bytes PaintCar() {
  constexpr int w = example::kCarWidth, h = example::kCarHeight;
  Bytes rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double wheel = std::max({Coverage(px, py, 1, 10, 7, 22, 2), Coverage(px, py, 25, 10, 31, 22, 2),
                                     Coverage(px, py, 1, 42, 7, 54, 2), Coverage(px, py, 25, 42, 31, 54, 2)});
      const double body = Coverage(px, py, 3, 2, 29, 62, 6);
      const bool glass = Coverage(px, py, 7, 16, 25, 26, 3) > 0.5 || Coverage(px, py, 8, 46, 24, 52, 2) > 0.5;
      double r = 240, g = 200, b = 40;
      if (glass) r = 30, g = 40, b = 90;
      // Where the body does not reach, the wheels show, black.
      const double cover = std::max(body, wheel);
      if (body < wheel) r = g = b = 10;
      rows.insert(rows.end(), {Channel(r), Channel(g), Channel(b), Channel(255 * cover)});
    }
  return EncodePng(rows, example::kCarWidth, example::kCarHeight, 4);
}

// A dark road between grass verges, dashed lane lines, and a pale strip along the bottom that
// the example writes its frame counter on.
Bytes PaintBackdrop() {
  constexpr int w = example::kBackdropWidth, h = example::kBackdropHeight;
  Bytes rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double r = 20, g = 70 + 20 * std::sin(x * 0.05) * std::sin(y * 0.07), b = 30;  // grass
      if (y >= 32 && y < h - 48) r = g = b = 55;                                      // road
      if ((y == 80 || y == 81 || y == 150 || y == 151) && x % 48 < 28) r = 250, g = 240, b = 120;
      if (y >= h - 40) r = 230, g = 220, b = 160;  // the text strip
      rows.insert(rows.end(), {Channel(r), Channel(g), Channel(b)});
    }
  return EncodeJpeg(rows, w, h, 90);
}

// A few seconds of a soft arpeggio over a low drone, stereo, looping without a click: every
// note starts and ends at silence and the drone completes whole periods.
Bytes MakeMusic() {
  constexpr int kRate = 44100, kNotes = 16, kNoteSamples = kRate / 4;
  constexpr double kScale[] = {220.0, 261.63, 329.63, 392.0, 440.0, 392.0, 329.63, 261.63};
  std::vector<float> samples;
  for (int n = 0; n < kNotes; ++n)
    for (int i = 0; i < kNoteSamples; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double envelope = std::sin(std::numbers::pi * i / kNoteSamples);
      const double note = 0.35 * envelope * std::sin(kTau * kScale[n % 8] * t);
      const double drone = 0.2 * std::sin(kTau * 110.0 * (n * kNoteSamples + i) / kRate);
      // The note leans left and right in turn.
      const double pan = n % 2 ? 0.7 : 0.3;
      samples.push_back(static_cast<float>(drone + note * (1 - pan)));
      samples.push_back(static_cast<float>(drone + note * pan));
    }
  return EncodeOggVorbis(samples, kRate, 0.3f);
}

void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A short two-tone horn as a 16-bit mono WAV file at 22.05 kHz.
Bytes MakeHorn() {
  constexpr std::uint32_t kRate = 22050, kSamples = kRate * 3 / 10;
  Bytes out{'R', 'I', 'F', 'F'};
  Put(out, 36 + kSamples * 2, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, kSamples * 2, 4);
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double fade = std::min(1.0, (kSamples - i) / 400.0);  // no click at the end
    const double value = fade * 0.4 * (std::sin(kTau * 392 * t) + std::sin(kTau * 494 * t));
    Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
  }
  return out;
}

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file) return true;
  std::fprintf(stderr, "make_example_media: cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_example_media FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const bool written = Write(folder / example::kCarFile, PaintCar()) &&
                       Write(folder / example::kBackdropFile, PaintBackdrop()) &&
                       Write(folder / example::kMusicFile, MakeMusic()) && Write(folder / example::kHornFile, MakeHorn());
  return written ? 0 : 1;
}
