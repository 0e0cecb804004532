// The music: stereo at 44.1 kHz, a whole number of bars between 30 and 60 seconds, never
// clipping, and running from its last sample into its first without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Decoders.h"
#include "MadeFile.h"
#include "tools/data/Music.h"
#include "tools/data/Score.h"

namespace {

const Sound& Music() {
  static const Sound sound = DecodeOggVorbis(MadeFile("Data/Music/1.ogg"));
  return sound;
}

TEST(Music, IsAStereoLoopOfWholeBarsBetweenThirtyAndSixtySeconds) {
  const Sound& music = Music();
  ASSERT_EQ(music.channels, 2);
  ASSERT_EQ(music.sampleRate, 44100);
  size_t frames = music.samples.size() / 2;
  double seconds = static_cast<double>(frames) / music.sampleRate;
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 60.0);
  EXPECT_EQ(frames, static_cast<size_t>(kLoopSamples));
  EXPECT_EQ(frames % (static_cast<size_t>(kSamplesPerStep) * kStepsPerBar), 0u);
}

TEST(Music, IsLoudButNeverClips) {
  const Sound& music = Music();
  ASSERT_FALSE(music.samples.empty());
  float peak = 0;
  double energy = 0;
  for (float s : music.samples) {
    peak = std::max(peak, std::fabs(s));
    energy += static_cast<double>(s) * s;
  }
  double rms = std::sqrt(energy / static_cast<double>(music.samples.size()));
  EXPECT_LT(peak, 0.99f);
  EXPECT_GT(rms, 0.1);
}

TEST(Music, LastSampleRunsIntoTheFirstWithoutAClick) {
  const Sound& music = Music();
  size_t frames = music.samples.size() / 2;
  ASSERT_GT(frames, 1000u);
  for (int channel = 0; channel < 2; ++channel) {
    auto at = [&](size_t frame) { return music.samples[(frame % frames) * 2 + static_cast<size_t>(channel)]; };
    // The step across the loop point must be no bigger than the steps the music itself takes
    // just before and after it; a cut note would jump by its whole amplitude.
    float around = 0;
    for (size_t i = frames - 64; i < frames - 1; ++i) around = std::max(around, std::fabs(at(i + 1) - at(i)));
    for (size_t i = 0; i < 64; ++i) around = std::max(around, std::fabs(at(i + 1) - at(i)));
    float join = std::fabs(at(0) - at(frames - 1));
    EXPECT_LE(join, around) << "channel " << channel;
  }
}

TEST(MusicLoop, ANoteHeldToTheEndRingsOnIntoTheStart) {
  // A chord held through the last bar: its release must come round to the loop's beginning,
  // where nothing else plays, as smoothly as if the music had gone on.
  std::vector<NoteEvent> song;
  for (int midi : {57, 61, 64}) song.push_back({Instrument::Pad, kLoopSteps - kStepsPerBar, kStepsPerBar, midi, 1.0f});
  std::vector<float> loop = MixLoop(song);
  ASSERT_EQ(loop.size(), static_cast<size_t>(kLoopSamples) * 2);
  size_t frames = loop.size() / 2;
  auto rms = [&](size_t first, size_t count) {
    double energy = 0;
    for (size_t i = first; i < first + count; ++i) energy += static_cast<double>(loop[i * 2]) * loop[i * 2];
    return std::sqrt(energy / static_cast<double>(count));
  };
  double end = rms(frames - 441, 441), start = rms(0, 441);
  EXPECT_GT(start, 0.5 * end);
  EXPECT_LT(start, 2.0 * end);
  float around = 0;
  for (size_t i = frames - 64; i < frames - 1; ++i)
    around = std::max(around, std::fabs(loop[(i + 1) * 2] - loop[i * 2]));
  EXPECT_LE(std::fabs(loop[0] - loop[(frames - 1) * 2]), around);
}

}  // namespace
