// The file encoders the generators write with: PNG (libpng), JPEG (libjpeg) and Ogg Vorbis
// (libvorbisenc and libogg), each into memory so the bytes can be compared and written whole.
#pragma once

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// rows: width × height pixels of 3 (RGB) or 4 (RGBA, straight alpha) bytes each.
Bytes EncodePng(const std::vector<std::uint8_t>& rows, int width, int height, int channels);

// rows: width × height RGB pixels. Full-resolution chroma, so thin coloured lines stay sharp.
Bytes EncodeJpeg(const std::vector<std::uint8_t>& rows, int width, int height, int quality);

// samples: interleaved stereo in [-1, 1]. Variable bit rate at the given quality (-0.1 … 1).
Bytes EncodeOggVorbis(const std::vector<float>& samples, int sampleRate, float quality);
