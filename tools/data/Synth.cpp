// The instruments: band-limited oscillators (polyBLEP), ADSR envelopes, one-pole filters and
// the drum recipes. Phases run in double so long notes stay in tune.
#include "tools/data/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/data/Noise.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kRate = static_cast<float>(kSampleRate);

// Decay is used as an exponential time constant rather than a duration, so the level approaches
// sustain without reaching it.
struct Envelope {
  float attack, decay, sustain, release;  // seconds, seconds, level, seconds
};

// The envelope's level t seconds after the note started, the key held for gate seconds.
// The release falls along a curve that lands at zero with zero slope.
float EnvelopeLevel(const Envelope& e, float t, float gate) {
  // Clamping to gate freezes the level at its value when the key was released; the release then
  // scales that value down.
  float held = std::min(t, gate);
  float level =
      held < e.attack ? held / e.attack : e.sustain + (1.0f - e.sustain) * std::exp(-(held - e.attack) / e.decay);
  if (t <= gate) return level;
  float r = std::min((t - gate) / e.release, 1.0f);
  // (1 - r)² is a quarter of the release-start level halfway through, and 0 from r = 1 onward.
  return level * (1.0f - r) * (1.0f - r);
}

// Rounds up, so the buffer is never shorter than the requested time.
size_t SampleCount(float seconds) { return static_cast<size_t>(std::ceil(seconds * kRate)); }

// The polyBLEP correction that rounds off a step in a naive waveform, removing most aliasing.
double PolyBlep(double t, double dt) {
  // Within one sample after the wrap, the correction rises from -1 to 0. At phase 0 the naive saw
  // is -1, so Saw gives 0 there, halfway across the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Within one sample before the wrap, the correction rises from 0 to 1, pulling the naive value
  // near +1 down towards 0 so both sides meet.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Saw(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

// A pulse of the given duty with its DC offset taken out.
double Pulse(double phase, double dt, double duty) {
  double naive = phase < duty ? 1.0 : -1.0;
  // The phase measured from the falling edge at duty, wrapped into [0, 1), so the downward step
  // gets its own correction with the opposite sign.
  double falling = phase - duty + (phase < duty ? 1.0 : 0.0);
  // The naive pulse averages 2 * duty - 1; for duty 0.25 that is -0.5, so 0.5 is added.
  return naive + PolyBlep(phase, dt) - PolyBlep(falling, dt) - (2.0 * duty - 1.0);
}

double Advance(double phase, double dt) {
  phase += dt;
  // A single subtraction is enough only while dt stays below 1.
  return phase >= 1.0 ? phase - 1.0 : phase;
}

// Example: a 5200 Hz cutoff gives 1 - exp(-2π * 5200 / 44100) ≈ 1 - 0.477 = 0.523.
float OnePoleCoefficient(float cutoff) { return 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoff / kRate); }

class Lowpass {
 public:
  float Run(float x, float coefficient) {
    // Each sample moves the state this fraction of the way towards the input; a coefficient of 1
    // passes the input through unchanged.
    state_ += coefficient * (x - state_);
    return state_;
  }

 private:
  // Each filter starts from silence; every render creates new filters.
  float state_ = 0.0f;
};

class Highpass {
 public:
  // Whatever the low-pass keeps is taken out of the input, leaving the highs.
  float Run(float x, float coefficient) { return x - low_.Run(x, coefficient); }

 private:
  Lowpass low_;
};

float NoiseSample(std::uint32_t seed, size_t i) {
  // The result depends only on the seed and the sample index, with 7 as a fixed second hash
  // coordinate.
  return HashUnit(static_cast<std::uint32_t>(i), 7, seed) * 2.0f - 1.0f;
}

// Brings the last few milliseconds down to zero, for drums whose decay is cut at a length.
void FadeTail(Mono& samples, float seconds) {
  size_t fade = std::min(samples.size(), SampleCount(seconds));
  // i counts back from the end, so the last sample is multiplied by 0 and the gain rises linearly
  // to nearly 1 at fade samples before the end; a buffer shorter than the fade is faded over its
  // whole length.
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

// Example: MIDI 81 gives 880 Hz, and 62 gives 440 * 2^(-7/12) ≈ 293.7 Hz.
float NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

Mono RenderLead(float frequency, float gate) {
  const Envelope envelope{0.004f, 0.16f, 0.62f, 0.09f};
  // The buffer covers the gate plus the whole release, so the envelope reaches zero by its last
  // sample.
  Mono out(SampleCount(gate + envelope.release));
  double phase = 0.0;
  Lowpass tone1, tone2;
  float coefficient = OnePoleCoefficient(5200.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Vibrato creeps in on held notes only, as a player's would.
    float depth = 0.14f * std::clamp((t - 0.14f) / 0.2f, 0.0f, 1.0f);
    float bend = std::pow(2.0f, depth * static_cast<float>(std::sin(kTwoPi * 5.6 * t)) / 12.0f);
    // dt is recomputed every sample because the bend moves the pitch.
    double dt = frequency * bend / kRate;
    float v = static_cast<float>(Pulse(phase, dt, 0.25));
    phase = Advance(phase, dt);
    // Two one-pole low-passes in series roll the highs off more steeply than one.
    out[i] = tone2.Run(tone1.Run(v, coefficient), coefficient) * EnvelopeLevel(envelope, t, gate);
  }
  return out;
}

Mono RenderBass(float frequency, float gate) {
  const Envelope envelope{0.003f, 0.12f, 0.7f, 0.04f};
  Mono out(SampleCount(gate + envelope.release));
  double phase = 0.0, dt = frequency / kRate;
  Lowpass filter1, filter2;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The cutoff starts at 1760 Hz and falls towards 260 Hz; after 0.07 s it is about 260 + 1500 *
    // e^-1 ≈ 812 Hz.
    float cutoff = 260.0f + 1500.0f * std::exp(-t / 0.07f);
    // The coefficient is recomputed every sample because the cutoff moves.
    float coefficient = OnePoleCoefficient(cutoff);
    float saw = filter2.Run(filter1.Run(static_cast<float>(Saw(phase, dt)), coefficient), coefficient);
    float sine = static_cast<float>(std::sin(kTwoPi * phase));
    phase = Advance(phase, dt);
    out[i] = (0.8f * saw + 0.5f * sine) * EnvelopeLevel(envelope, t, gate);
  }
  return out;
}

Mono RenderPad(float frequency, float gate) {
  const Envelope envelope{0.12f, 0.6f, 0.7f, 0.35f};
  Mono out(SampleCount(gate + envelope.release));
  double phase = 0.0, dt = frequency / kRate;
  Lowpass filter1, filter2;
  float coefficient = OnePoleCoefficient(1700.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float v = filter2.Run(filter1.Run(static_cast<float>(Saw(phase, dt)), coefficient), coefficient);
    phase = Advance(phase, dt);
    out[i] = v * EnvelopeLevel(envelope, t, gate);
  }
  return out;
}

Mono RenderArp(float frequency, float gate) {
  // With sustain 0 the pluck dies away even while the key is held.
  const Envelope envelope{0.002f, 0.07f, 0.0f, 0.05f};
  Mono out(SampleCount(gate + envelope.release));
  double phase = 0.0, dt = frequency / kRate;
  Lowpass tone;
  float coefficient = OnePoleCoefficient(4000.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float v = tone.Run(static_cast<float>(Pulse(phase, dt, 0.5)), coefficient);
    phase = Advance(phase, dt);
    out[i] = v * EnvelopeLevel(envelope, t, gate);
  }
  return out;
}

Mono RenderKick() {
  Mono out(SampleCount(0.34f));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The pitch drops from 171 Hz towards 46 Hz with a 32 ms time constant.
    float frequency = 46.0f + 125.0f * std::exp(-t / 0.032f);
    // This phase is never wrapped; sin is periodic, and the double holds enough precision over
    // 0.34 s.
    phase += frequency / kRate;
    float body = static_cast<float>(std::sin(kTwoPi * phase)) * std::exp(-t / 0.16f);
    float click = NoiseSample(0x4B1C, i) * std::exp(-t / 0.0015f) * 0.35f;
    // tanh soft-clips the sum, and the 0.95 factor keeps the output below 0.95 in magnitude.
    out[i] = std::tanh(1.6f * (body + click)) * 0.95f;
  }
  FadeTail(out, 0.02f);
  return out;
}

Mono RenderSnare(std::uint32_t seed) {
  Mono out(SampleCount(0.3f));
  Highpass high;
  Lowpass soften;
  float highCoefficient = OnePoleCoefficient(1400.0f), lowCoefficient = OnePoleCoefficient(9000.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float tone = static_cast<float>(std::sin(kTwoPi * 188.0 * t)) * std::exp(-t / 0.045f) * 0.55f;
    float noise = soften.Run(high.Run(NoiseSample(seed, i), highCoefficient), lowCoefficient);
    out[i] = tone + noise * std::exp(-t / 0.1f) * 1.1f;
  }
  FadeTail(out, 0.03f);
  return out;
}

Mono RenderHat(bool open, std::uint32_t seed) {
  float decay = open ? 0.2f : 0.04f;
  Mono out(SampleCount(open ? 0.45f : 0.1f));
  Highpass high1, high2;
  float coefficient = OnePoleCoefficient(7000.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float noise = high2.Run(high1.Run(NoiseSample(seed, i), coefficient), coefficient);
    out[i] = noise * std::exp(-t / decay);
  }
  FadeTail(out, 0.02f);
  return out;
}

Mono RenderCrash(std::uint32_t seed) {
  Mono out(SampleCount(2.0f));
  Highpass high;
  Lowpass soften;
  float highCoefficient = OnePoleCoefficient(3500.0f), lowCoefficient = OnePoleCoefficient(12000.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float noise = soften.Run(high.Run(NoiseSample(seed, i), highCoefficient), lowCoefficient);
    // The 2 ms ramp at the start avoids a click at the onset.
    out[i] = noise * std::exp(-t / 0.55f) * std::min(t / 0.002f, 1.0f);
  }
  FadeTail(out, 0.2f);
  return out;
}
