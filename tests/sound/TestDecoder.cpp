// The scripted sound decoder.
#include "TestDecoder.h"

#include <algorithm>

#include "runtime/sound/SoundDecoders.h"

namespace sound_test {
namespace {

// `header` is the first member, so a pointer to it is also a pointer to the whole TestState;
// StateOf depends on that.
struct TestState {
  DecoderState header;
  TestScript script;
};

TestState* StateOf(DecoderState* state) { return reinterpret_cast<TestState*>(state); }

DecoderState* Open(std::FILE* file, const std::uint8_t* memory, std::size_t size, std::int32_t) {
  // Only memory images are accepted, and only when they hold "TDEC" plus a whole TestScript; files
  // and short images return null.
  if (file || !memory || size < 4 + sizeof(TestScript) || std::memcmp(memory, "TDEC", 4) != 0) return nullptr;
  auto* state = new TestState{};
  // The script is copied out with memcpy, since it may sit at any alignment in the image.
  std::memcpy(&state->script, memory + 4, sizeof(TestScript));
  ++TestDecoderSeen().opens;
  return &state->header;
}

std::int32_t Read(DecoderState* state, void* buffer, std::int32_t length, std::int32_t, std::int32_t) {
  const TestScript& script = StateOf(state)->script;
  TestDecoderSeen().lastReadLength = length;
  const bool all = script.delivered == -1;
  // -1 writes the full `length`. Any other value is clamped to 0..length: delivered 10 with length
  // 4 writes 4 bytes but returns 10.
  const std::int32_t written = all ? length : std::clamp(script.delivered, 0, length);
  std::memset(buffer, script.fill, static_cast<std::size_t>(written));
  return all ? length : script.delivered;  // may claim more, or less, than it wrote
}

void Rewind(DecoderState*) {}
std::int32_t Channels(DecoderState* state) { return StateOf(state)->script.channels; }
std::int32_t Length(DecoderState* state) { return StateOf(state)->script.length; }
std::int32_t Rate(DecoderState* state) { return StateOf(state)->script.rate; }

// Counts the close before freeing the state that Open allocated.
void Close(DecoderState* state) {
  ++TestDecoderSeen().closes;
  delete StateOf(state);
}

const SoundDecoder kTestDecoder = {Open, Read, Rewind, Channels, Length, Rate, Close};

}  // namespace

void RegisterTestDecoder() { RegisterSoundDecoder(&kTestDecoder); }

// A function-local static, so the log exists as soon as Open or Read first touches it.
TestDecoderLog& TestDecoderSeen() {
  static TestDecoderLog log;
  return log;
}

}  // namespace sound_test
