// The instruments of the music: each renders one note or hit, from its start to the end of its
// release, as mono samples at kSampleRate; tails fade to exactly zero so nothing clicks.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kSampleRate = 44100;

using Mono = std::vector<float>;

// Frequency of a MIDI note number (69 is A at 440 Hz).
float NoteFrequency(int midi);

// A pulse lead with a quarter duty cycle, a snappy envelope and vibrato that sets in late.
Mono RenderLead(float frequency, float gateSeconds);
// A saw bass through a low-pass filter that closes after each pluck, over a sine for weight.
Mono RenderBass(float frequency, float gateSeconds);
// One voice of the soft pad: a filtered saw, slightly detuned by the caller per side.
Mono RenderPad(float frequency, float gateSeconds);
// A short square pluck for the arpeggios.
Mono RenderArp(float frequency, float gateSeconds);

// Drums: a pitch-swept sine kick; a snare of tone and noise; closed and open hats and a crash
// of high-passed noise. Noise comes from the seed, so every hit is the same on every run.
Mono RenderKick();
Mono RenderSnare(std::uint32_t seed);
Mono RenderHat(bool open, std::uint32_t seed);
Mono RenderCrash(std::uint32_t seed);
