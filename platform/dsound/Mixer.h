// The software mixer: the voices of the secondary buffers, mixed into the host's output on the
// host's audio thread, and the sound data they play. Private to the sound service.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/dsound/Definitions.h"

namespace platform::dsound {

// A range of sound data lent by Lock: the first part at offset, then the second part at 0.
struct LockedRange {
  DWORD offset;
  DWORD firstBytes;
  DWORD secondBytes;
};

// Sound data shared by a buffer and its duplicates; it lives as long as any of them.
struct SampleData {
  WAVEFORMATEX format{};  // a checked PCM format, cbSize 0
  DWORD size = 0;         // bytes, whole frames
  DWORD frames = 0;
  std::unique_ptr<BYTE[]> bytes;
  // Main thread only: the ranges lent by Lock and not yet given back.
  std::vector<LockedRange> locks;
  // Guarded by Mixer::lock: true while `locks` is not empty. The program may be writing the
  // bytes then, so the mixer does not read them.
  bool beingWritten = false;
};

// What the mixer plays of one secondary buffer.
struct Voice {
  explicit Voice(std::shared_ptr<SampleData> sound) : data(std::move(sound)) {}

  const std::shared_ptr<SampleData> data;
  // The fields below are guarded by Mixer::lock.
  bool playing = false;
  bool looping = false;
  std::uint64_t position = 0;  // play cursor in frames, 32.32 fixed point
  std::uint64_t step = 0;      // frames advanced per output frame, 32.32 fixed point
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
};

// Mixes every playing voice into the host's output. The main thread changes voices only
// under `lock`; the host's thread takes it for one short slice of output at a time, so the
// main thread never waits for a whole pull. Sound data is allocated and freed outside the lock.
class Mixer {
 public:
  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the host's audio output, which pulls this mixer from then on; false when the host
  // has no audio device or offers a format the mixer cannot fill.
  bool Open();
  // Stops the host's pulls; when it returns no mix is running or will run. Must be called
  // without holding `lock`, as the host waits for a running pull to finish.
  void Close();

  // The format the host runs at; fixed while open.
  const AudioFormat& Output() const { return output_; }
  // Frames a voice advances per output frame when it plays at this rate.
  std::uint64_t StepFor(DWORD frequency) const;

  // Starts and stops mixing a voice; a voice is forgotten before its buffer is freed.
  void Add(Voice* voice);
  void Remove(Voice* voice);
  // Gains applied to the whole mix (the primary buffer's volume and pan).
  void SetMasterGains(float left, float right);

  // Fills `frames` frames of interleaved 16-bit output. Runs on the host's audio thread.
  void Mix(std::int16_t* samples, int frames);

  // Guards the list of voices, every voice's playback fields, SampleData::beingWritten and
  // the master gains.
  std::mutex lock;

 private:
  // The host's pull, with the mixer as its context.
  static void Pull(std::int16_t* samples, int frames, void* context);
  // Mixes one slice of at most kSliceFrames frames into `mixed` (left, right pairs).
  void MixSlice(float* mixed, int frames);

  static constexpr int kSliceFrames = 256;

  // Filled by the host before its first pull and fixed until Close, so the host's thread
  // reads it without the lock.
  AudioFormat output_{0, 0};
  bool open_ = false;  // main thread only
  std::vector<Voice*> voices_;
  float masterLeft_ = 1.0f;
  float masterRight_ = 1.0f;
};

}  // namespace platform::dsound
