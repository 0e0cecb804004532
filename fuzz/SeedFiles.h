// The seed files the fuzz targets start from: small, valid pictures, sounds and number texts
// of every kind the loaders read, made here so that no file comes from anywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace seeds {

using Bytes = std::vector<std::uint8_t>;

struct SeedFile {
  std::string name;
  Bytes bytes;
};

// BMP files of 1, 4, 8, 16, 24 and 32 bits, with bit fields, RLE8, RLE4 and top-down rows.
std::vector<SeedFile> BmpSeeds();
// Icon files: a 32-bit one with its mask and a 4-bit one with a palette.
std::vector<SeedFile> IconSeeds();
// PNG files of every colour type, several depths, with and without interlacing and tRNS.
std::vector<SeedFile> PngSeeds();
// JPEG files: colour and gray, baseline and progressive, subsampled, with restart markers.
std::vector<SeedFile> JpegSeeds();
// WAV files of 8 and 16 bits, mono and stereo, with extra and padded chunks.
std::vector<SeedFile> WaveSeeds();
// Short Ogg Vorbis files, mono and stereo.
std::vector<SeedFile> OggSeeds();
// Decimal, hexadecimal and binary number texts, at and beyond the limits of 32 bits.
std::vector<SeedFile> NumberSeeds();

}  // namespace seeds
