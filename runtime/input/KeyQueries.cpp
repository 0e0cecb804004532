// The questions asked of the keyboard snapshot: is a key down, has it been released.
#include "runtime/input/Keyboard.h"
#include "runtime/input/KeyboardState.h"

namespace {

// Any-key questions look at codes 0-254; code 255 is left out.
constexpr int kAnyKeyCount = kKeyCount - 1;

bool IsDownInSnapshot(int key) { return (Keyboard.keys[key] & 0x80) != 0; }

bool IsKeyCode(std::int32_t key) { return key >= 0 && key < kKeyCount; }

// Brings the key's latch up to date; true when a release was owed and is now reported.
bool TakeRelease(int key) {
  BYTE& latch = Keyboard.releaseLatches[key];
  if (IsDownInSnapshot(key)) {
    latch = 1;
    return false;
  }
  if (latch == 0) return false;
  latch = 0;
  return true;
}

}  // namespace

std::int32_t KeyDown(std::int32_t key) {
  if (Keyboard.readiness != kKeyboardAcquired) return 0;
  if (key == kAnyKey) {
    for (int code = 0; code < kAnyKeyCount; ++code)
      if (IsDownInSnapshot(code)) return 1;
    return 0;
  }
  if (!IsKeyCode(key)) return 0;
  return Keyboard.keys[key] & 0x80;
}

std::int32_t KeyReleased(std::int32_t key) {
  if (Keyboard.readiness != kKeyboardAcquired) return 0;
  if (key == kAnyKey) {
    // Every latch is visited, not just those up to the first release found.
    bool released = false;
    for (int code = 0; code < kAnyKeyCount; ++code) released = TakeRelease(code) || released;
    return released ? 1 : 0;
  }
  if (!IsKeyCode(key)) return 0;
  return TakeRelease(key) ? 1 : 0;
}
