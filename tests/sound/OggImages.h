// Ogg Vorbis file images encoded in the tests with libvorbisenc.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sound_test {

// The signal to encode: a sample in -1…1 for a channel and a frame.
using Signal = std::function<float(int channel, int frame)>;

// An Ogg Vorbis stream of `frames` frames of the signal; empty when the encoder refuses the
// channels or rate. Deterministic for the same arguments. Pages are the usual 4 kB or so, or
// with `pagePerPacket` as small as they come, so that a cut loses little.
std::vector<std::uint8_t> EncodeOgg(int channels, int rate, int frames, const Signal& signal,
                                    bool pagePerPacket = false);

// A sine of `hertz` at `amplitude` (of full scale) for the given rate.
Signal Sine(double hertz, double amplitude, int rate);

// How closely two signals agree in shape: their normalised correlation, 1 for the same shape.
double Correlation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace sound_test
