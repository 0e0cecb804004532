// Mixes the song into one loop. Every note is added at its start modulo the loop's length, so
// tails that ring past the end come back in at the beginning, and the lead's echo runs twice
// round the loop so its state at the start is the one the end leaves. A soft clipper keeps
// the peaks under full scale.
#include "tools/data/Music.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/data/Synth.h"

namespace {

constexpr size_t kFrames = static_cast<size_t>(kLoopSamples);

struct Stereo {
  std::vector<float> left = std::vector<float>(kFrames), right = std::vector<float>(kFrames);
};

// Adds a voice to the mix from the given step on, wrapping past the loop's end; pan runs from
// -1 (left) to 1 (right) with equal-power gains.
void AddWrapped(Stereo& mix, const Mono& voice, int step, float gain, float pan) {
  float angle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  float left = gain * std::cos(angle), right = gain * std::sin(angle);
  size_t at = static_cast<size_t>(step) * kSamplesPerStep % kFrames;
  for (float sample : voice) {
    mix.left[at] += sample * left;
    mix.right[at] += sample * right;
    if (++at == kFrames) at = 0;
  }
}

void AddWrapped(std::vector<float>& bus, const Mono& voice, int step, float gain) {
  size_t at = static_cast<size_t>(step) * kSamplesPerStep % kFrames;
  for (float sample : voice) {
    bus[at] += sample * gain;
    if (++at == kFrames) at = 0;
  }
}

// A feedback echo over a circular buffer: after the second pass round the loop every sample
// has heard the end of the loop before it, exactly as it will when the game loops the music.
std::vector<float> LoopedEcho(const std::vector<float>& dry, size_t delay, float feedback) {
  std::vector<float> wet(kFrames, 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < kFrames; ++i) {
      size_t from = (i + kFrames - delay) % kFrames;
      wet[i] = dry[from] + feedback * wet[from];
    }
  }
  return wet;
}

float SoftClip(float x) {
  constexpr float kKnee = 0.6f, kRoom = 0.3f;
  float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  return std::copysign(kKnee + kRoom * std::tanh((magnitude - kKnee) / kRoom), x);
}

float SemitoneRatio(float cents) { return std::pow(2.0f, cents / 1200.0f); }

}  // namespace

std::vector<float> MixLoop(const std::vector<NoteEvent>& song) {
  Stereo mix;
  std::vector<float> leadBus(kFrames, 0.0f);
  std::uint32_t hitSeed = 1;
  for (const NoteEvent& note : song) {
    float gate = static_cast<float>(note.length * kSamplesPerStep) / static_cast<float>(kSampleRate);
    float frequency = NoteFrequency(note.midi);
    float v = note.velocity;
    switch (note.instrument) {
      case Instrument::Lead:
        AddWrapped(leadBus, RenderLead(frequency, gate * 0.92f), note.step, v);
        break;
      case Instrument::Bass:
        AddWrapped(mix, RenderBass(frequency, gate * 0.8f), note.step, 0.85f * v, 0.0f);
        break;
      case Instrument::Pad:
        // Two voices a few cents apart, one each side: a wide, slowly beating chord.
        AddWrapped(mix, RenderPad(frequency * SemitoneRatio(-7.0f), gate), note.step, 0.06f * v, -0.7f);
        AddWrapped(mix, RenderPad(frequency * SemitoneRatio(7.0f), gate), note.step, 0.06f * v, 0.7f);
        break;
      case Instrument::Arp:
        AddWrapped(mix, RenderArp(frequency, gate * 0.7f), note.step, 0.1f * v, -0.35f);
        break;
      case Instrument::Kick:
        AddWrapped(mix, RenderKick(), note.step, 0.75f * v, 0.0f);
        break;
      case Instrument::Snare:
        AddWrapped(mix, RenderSnare(hitSeed++), note.step, 0.75f * v, 0.08f);
        break;
      case Instrument::HatClosed:
      case Instrument::HatOpen:
        AddWrapped(mix, RenderHat(note.instrument == Instrument::HatOpen, hitSeed++), note.step, 0.4f * v, -0.25f);
        break;
      case Instrument::Crash:
        AddWrapped(mix, RenderCrash(hitSeed++), note.step, 0.3f * v, 0.3f);
        break;
    }
  }
  // The lead sits a little right; its echo, three sixteenths late, answers from the left.
  std::vector<float> echo = LoopedEcho(leadBus, 3 * kSamplesPerStep, 0.35f);
  for (size_t i = 0; i < kFrames; ++i) {
    mix.left[i] += 0.22f * leadBus[i] + 0.07f * echo[i];
    mix.right[i] += 0.27f * leadBus[i] + 0.03f * echo[i];
  }

  float peak = 0.0f;
  for (size_t i = 0; i < kFrames; ++i) peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
  float gain = peak > 0.0f ? 0.98f / peak : 1.0f;
  std::vector<float> out(kFrames * 2);
  for (size_t i = 0; i < kFrames; ++i) {
    out[i * 2] = SoftClip(mix.left[i] * gain);
    out[i * 2 + 1] = SoftClip(mix.right[i] * gain);
  }
  return out;
}

std::vector<float> RenderMusic() { return MixLoop(ComposeSong()); }

Bytes MakeMusic() { return EncodeOggVorbis(RenderMusic(), kSampleRate, 0.4f); }
