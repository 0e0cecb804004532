// Writes the seed corpus of every fuzz target into one folder per target under the folder
// given on the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/SeedFiles.h"

namespace {

using seeds::SeedFile;

void Write(const std::filesystem::path& folder, const std::string& name, const seeds::Bytes& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

void WriteAll(const std::filesystem::path& folder, const std::vector<SeedFile>& files) {
  for (const SeedFile& file : files) Write(folder, file.name, file.bytes);
}

// The sprite target reads a selector byte first: the mode (its value modulo 5) and the
// display's depth (the value divided by 5, modulo 4). Each picture gets two of the twenty
// pairs, and the pairs go round so that every one is used.
void WriteSpriteSeeds(const std::filesystem::path& folder, const std::vector<SeedFile>& pictures) {
  unsigned selector = 0;
  for (const SeedFile& picture : pictures) {
    for (int copy = 0; copy < 2; ++copy, selector = (selector + 7) % 20) {
      seeds::Bytes bytes{static_cast<std::uint8_t>(selector)};
      bytes.insert(bytes.end(), picture.bytes.begin(), picture.bytes.end());
      Write(folder, std::to_string(selector) + "-" + picture.name, bytes);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  try {
    const auto bmps = seeds::BmpSeeds();
    const auto pngs = seeds::PngSeeds();
    const auto jpegs = seeds::JpegSeeds();
    std::vector<SeedFile> decoded = pngs;
    decoded.insert(decoded.end(), jpegs.begin(), jpegs.end());
    std::vector<SeedFile> pictures = bmps;
    pictures.insert(pictures.end(), decoded.begin(), decoded.end());

    WriteSpriteSeeds(root / "sprite", pictures);
    WriteAll(root / "image", pictures);
    WriteAll(root / "image", seeds::IconSeeds());
    WriteAll(root / "decoder", decoded);
    WriteAll(root / "sound", seeds::WaveSeeds());
    WriteAll(root / "sound", seeds::OggSeeds());
    WriteAll(root / "intfromstr", seeds::NumberSeeds());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
