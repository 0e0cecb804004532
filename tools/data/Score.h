// The tune: its tempo and length, and every note and drum hit on a grid of sixteenth notes.
#pragma once

#include <vector>

// 140 beats a minute makes a sixteenth exactly 4725 samples, so every note starts on a whole
// sample and the loop's length is exact.
inline constexpr int kStepsPerBar = 16;
inline constexpr int kBars = 24;
inline constexpr int kSamplesPerStep = 4725;
inline constexpr int kLoopSteps = kStepsPerBar * kBars;
inline constexpr int kLoopSamples = kSamplesPerStep * kLoopSteps;

enum class Instrument { Lead, Bass, Pad, Arp, Kick, Snare, HatClosed, HatOpen, Crash };

struct NoteEvent {
  Instrument instrument;
  int step;    // start, in sixteenths from the loop's start
  int length;  // in sixteenths (drums ignore it)
  int midi;    // note number (drums ignore it)
  float velocity;
};

// The whole loop, in a fixed order.
std::vector<NoteEvent> ComposeSong();
