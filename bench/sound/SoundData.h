// The sounds the sound benchmarks load: a minute of the game's music as an Ogg Vorbis file,
// and short WAV images of a tone for the mixer's buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_bench {

using Bytes = std::vector<std::uint8_t>;

// One minute of stereo 44100 Hz: the game's music loop repeated, encoded once per process.
const Bytes& MinuteOfMusic();

// A WAV image of a one-second 16-bit tone: mono or stereo at the given rate.
Bytes ToneWave(int channels, int rate, double hertz);

// Writes bytes to a file in the temporary folder and answers the path in the program's
// Windows-style spelling; the file is removed at exit.
std::string WriteTempFile(const std::string& name, const Bytes& bytes);

}  // namespace sound_bench
