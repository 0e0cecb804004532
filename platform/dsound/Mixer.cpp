// The software mixer: resampling by linear interpolation, gains, cursors and clipping.
#include "platform/dsound/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::dsound {
namespace {

constexpr std::uint64_t kOneFrame = std::uint64_t{1} << 32;

struct StereoSample {
  float left;
  float right;
};

// One frame of sound data on the 16-bit scale; a mono frame is heard on both sides.
StereoSample ReadFrame(const SampleData& data, DWORD frame) {
  const BYTE* bytes = data.bytes.get() + static_cast<std::size_t>(frame) * data.format.nBlockAlign;
  const bool stereo = data.format.nChannels == 2;
  if (data.format.wBitsPerSample == 8) {
    // 8-bit data is unsigned around 128.
    float left = static_cast<float>((bytes[0] - 128) * 256);
    return {left, stereo ? static_cast<float>((bytes[1] - 128) * 256) : left};
  }
  auto read16 = [](const BYTE* at) {
    return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8))));
  };
  float left = read16(bytes);
  return {left, stereo ? read16(bytes + 2) : left};
}

// The sound at a fractional cursor, between its frame and the next one. A looping voice's last
// frame leads to its first; a one-shot voice holds its last frame.
StereoSample Interpolate(const SampleData& data, std::uint64_t position, bool looping) {
  const auto frame = static_cast<DWORD>(position >> 32);
  const StereoSample here = ReadFrame(data, frame);
  const auto fraction = static_cast<std::uint32_t>(position);
  if (fraction == 0) return here;
  DWORD next = frame + 1;
  if (next >= data.frames) next = looping ? 0 : frame;
  const StereoSample there = ReadFrame(data, next);
  const float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
  return {here.left + (there.left - here.left) * t, here.right + (there.right - here.right) * t};
}

// A one-shot voice that ran past its end stops, back at the start.
void FinishVoice(Voice& voice) {
  voice.playing = false;
  voice.looping = false;
  voice.position = 0;
}

// Adds `frames` output frames of a playing voice to `mixed` and moves its cursor. A voice
// whose data is being written moves on in silence, as time goes on for it all the same.
void MixVoice(Voice& voice, float* mixed, int frames, float masterLeft, float masterRight) {
  const SampleData& data = *voice.data;
  const std::uint64_t end = std::uint64_t{data.frames} * kOneFrame;
  const bool audible = !data.beingWritten;
  const float left = voice.gainLeft * masterLeft;
  const float right = voice.gainRight * masterRight;
  for (int n = 0; n < frames; ++n) {
    if (voice.position >= end) {
      if (!voice.looping) {
        FinishVoice(voice);
        return;
      }
      voice.position %= end;
    }
    if (audible) {
      const StereoSample sample = Interpolate(data, voice.position, voice.looping);
      mixed[2 * n] += sample.left * left;
      mixed[2 * n + 1] += sample.right * right;
    }
    voice.position += voice.step;
  }
  // Settle the cursor now, so that a sound that just ended reports stopped at once and a
  // looping one reports a position inside the buffer.
  if (voice.position >= end) {
    if (voice.looping)
      voice.position %= end;
    else
      FinishVoice(voice);
  }
}

// Rounds to nearest (ties to even) and clips to 16 bits.
std::int16_t ToSample(float value) {
  if (value >= 32767.0f) return 32767;
  if (value <= -32768.0f) return -32768;
  return static_cast<std::int16_t>(std::lrint(value));
}

}  // namespace

Mixer::~Mixer() { Close(); }

bool Mixer::Open() {
  if (open_) return true;
  // The host fills output_ before it first pulls, so its thread sees the format it opened.
  if (!HostBackend().OpenAudio(&Mixer::Pull, this, output_)) return false;
  open_ = true;
  if (output_.sampleRate <= 0 || output_.channels <= 0) {
    Close();
    return false;
  }
  return true;
}

void Mixer::Close() {
  if (!open_) return;
  HostBackend().CloseAudio();
  open_ = false;
}

std::uint64_t Mixer::StepFor(DWORD frequency) const {
  if (output_.sampleRate <= 0) return 0;
  return (std::uint64_t{frequency} << 32) / static_cast<std::uint64_t>(output_.sampleRate);
}

void Mixer::Add(Voice* voice) {
  std::lock_guard guard(lock);
  voices_.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
  std::lock_guard guard(lock);
  std::erase(voices_, voice);
}

void Mixer::SetMasterGains(float left, float right) {
  std::lock_guard guard(lock);
  masterLeft_ = left;
  masterRight_ = right;
}

void Mixer::Pull(std::int16_t* samples, int frames, void* context) {
  static_cast<Mixer*>(context)->Mix(samples, frames);
}

void Mixer::Mix(std::int16_t* samples, int frames) {
  const int channels = output_.channels;
  if (!samples || frames <= 0 || channels <= 0) return;
  float mixed[2 * kSliceFrames];
  for (int done = 0; done < frames;) {
    const int slice = std::min(kSliceFrames, frames - done);
    std::fill_n(mixed, 2 * slice, 0.0f);
    MixSlice(mixed, slice);
    std::int16_t* out = samples + static_cast<std::size_t>(done) * channels;
    for (int n = 0; n < slice; ++n, out += channels) {
      const float left = mixed[2 * n];
      const float right = mixed[2 * n + 1];
      if (channels == 1) {
        out[0] = ToSample((left + right) * 0.5f);
        continue;
      }
      out[0] = ToSample(left);
      out[1] = ToSample(right);
      std::fill(out + 2, out + channels, std::int16_t{0});
    }
    done += slice;
  }
}

void Mixer::MixSlice(float* mixed, int frames) {
  std::lock_guard guard(lock);
  for (Voice* voice : voices_)
    if (voice->playing) MixVoice(*voice, mixed, frames, masterLeft_, masterRight_);
}

}  // namespace platform::dsound
