// The mouse: buffered events in order with overflow, motion summed between state reads, and
// nothing collected while not acquired.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/platform/dinput/InputFixture.h"

namespace dinput_test {
namespace {

using platform::HostEvent;
namespace headless = platform::headless;

// Queues one wheel event with the given delta. The other HostEvent fields stay zeroed.
void QueueWheel(int dz) {
  HostEvent event{};
  event.kind = HostEvent::Kind::MouseWheel;
  event.dz = dz;
  headless::QueueEvent(event);
}

class Mouse : public InputTest {
 protected:
  // Takes up to `room` buffered events; the call's result goes to *result.
  std::vector<DIDEVICEOBJECTDATA> Take(IDirectInputDevice7A& mouse, DWORD room, HRESULT* result,
                                       DWORD flags = 0) {
    // count goes in as the room and comes back as the number of events delivered.
    std::vector<DIDEVICEOBJECTDATA> events(room);
    DWORD count = room;
    *result = mouse.GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events.data(), &count, flags);
    // Success codes are non-negative, DI_BUFFEROVERFLOW included, so overflow still returns its
    // events. On a failure the vector comes back empty.
    events.resize(*result >= 0 ? count : 0);
    return events;
  }
};

TEST_F(Mouse, BufferedEventsComeInOrderWithTimeAndSequence) {
  // The clock counts nanoseconds and timestamps come in milliseconds. 5,000,000,000 ns gives 5000,
  // and the 16,000,000 ns step below gives 5016.
  headless::UseSteppedClock(5'000'000'000);
  Device mouse = Acquired(GUID_SysMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND, 24);
  headless::QueueMouseMotion(5, -3);
  Pump();
  headless::AdvanceClock(16'000'000);
  QueueWheel(-120);
  headless::QueueMouseButton(0, true);
  headless::QueueMouseButton(1, true);
  headless::QueueMouseButton(0, false);
  headless::QueueMouseButton(3, true);
  // Button 4 produces no event, and motion (0,7) produces only a Y event, because a zero X delta
  // makes none. That leaves 8 expected events.
  headless::QueueMouseButton(4, true);  // no such button
  headless::QueueMouseMotion(0, 7);
  Pump();
  // The real clock is restored right after the last pump, before the assertions, so a failing
  // check below cannot leave the stepped clock behind.
  headless::UseRealClock();

  // Negative deltas arrive as their two's-complement DWORD. The first motion's X and Y events
  // share the first pump's time of 5000.
  struct Expected {
    DWORD offset;
    DWORD data;
    DWORD time;
  } expected[] = {
      {DIMOFS_X, 5, 5000},
      {DIMOFS_Y, static_cast<DWORD>(-3), 5000},
      {DIMOFS_Z, static_cast<DWORD>(-120), 5016},
      {DIMOFS_BUTTON0, 0x80, 5016},
      {DIMOFS_BUTTON1, 0x80, 5016},
      {DIMOFS_BUTTON0, 0, 5016},
      {DIMOFS_BUTTON3, 0x80, 5016},
      {DIMOFS_Y, 7, 5016},
  };
  HRESULT result;
  std::vector<DIDEVICEOBJECTDATA> events = Take(*mouse, 24, &result);
  EXPECT_EQ(result, DI_OK);
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].dwOfs, expected[i].offset) << "event " << i;
    EXPECT_EQ(events[i].dwData, expected[i].data) << "event " << i;
    EXPECT_EQ(events[i].dwTimeStamp, expected[i].time) << "event " << i;
  }
  // One motion's X and Y happened together; every other event comes later than the one before.
  EXPECT_EQ(events[0].dwSequence, events[1].dwSequence);
  // Counting from index 2, each event's sequence number is strictly greater than the one before.
  for (std::size_t i = 2; i < events.size(); ++i)
    EXPECT_GT(events[i].dwSequence, events[i - 1].dwSequence) << "event " << i;

  // A second take finds the buffer drained and still succeeds.
  EXPECT_TRUE(Take(*mouse, 24, &result).empty());
  EXPECT_EQ(result, DI_OK);
}

struct OverflowCase {
  DWORD bufferSize;
  int motions;  // motions dx = 1, 2, 3, ... each one event
  HRESULT expected;
};

// Six motions into 4 slots keep dx 3 to 6, and the check computes 6 - 4 + 1 + i. Three motions
// into 1 slot keep only dx 3. Four motions into 4 slots fit exactly and report no loss.
const OverflowCase kOverflowCases[] = {
    {4, 6, DI_BUFFEROVERFLOW},
    {4, 4, DI_OK},
    {1, 3, DI_BUFFEROVERFLOW},
};

TEST_F(Mouse, FullBufferKeepsTheNewestAndSaysEventsWereLost) {
  for (const OverflowCase& c : kOverflowCases) {
    // Each case makes a new device, and the one from the previous case is released when its Device
    // leaves scope. No case sees another's events.
    Device mouse = Acquired(GUID_SysMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, c.bufferSize);
    for (int dx = 1; dx <= c.motions; ++dx) headless::QueueMouseMotion(dx, 0);
    Pump();
    HRESULT result;
    std::vector<DIDEVICEOBJECTDATA> events = Take(*mouse, 24, &result);
    EXPECT_EQ(result, c.expected) << c.motions << " into " << c.bufferSize;
    ASSERT_EQ(events.size(), c.bufferSize) << c.motions << " into " << c.bufferSize;
    for (DWORD i = 0; i < c.bufferSize; ++i)
      EXPECT_EQ(events[i].dwData, static_cast<DWORD>(c.motions) - c.bufferSize + 1 + i);
    // The loss is told once.
    Take(*mouse, 24, &result);
    // Overflow is reported once. The next take of the now-empty buffer returns DI_OK.
    EXPECT_EQ(result, DI_OK);
  }
}

// Peeking at 2 returns dx 1 and 2 and leaves them queued. Taking 2 then removes those same two,
// and taking 8 returns the remaining 3, 4 and 5.
TEST_F(Mouse, TakesNoMoreThanAskedAndPeeksWithoutTaking) {
  Device mouse = Acquired(GUID_SysMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, 8);
  for (int dx = 1; dx <= 5; ++dx) headless::QueueMouseMotion(dx, 0);
  Pump();
  HRESULT result;
  std::vector<DIDEVICEOBJECTDATA> events = Take(*mouse, 2, &result, DIGDD_PEEK);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].dwData, 1u);
  events = Take(*mouse, 2, &result);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].dwData, 2u);
  events = Take(*mouse, 8, &result);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].dwData, 3u);
}

TEST_F(Mouse, NullBufferWithInfiniteCountFlushes) {
  Device mouse = Acquired(GUID_SysMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, 2);
  for (int dx = 1; dx <= 3; ++dx) headless::QueueMouseMotion(dx, 0);
  Pump();
  DWORD count = INFINITE;
  // A null buffer with an INFINITE count empties the buffer. The count comes back as the 2 events
  // held, and the third motion's loss is still reported.
  EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &count, 0), DI_BUFFEROVERFLOW);
  EXPECT_EQ(count, 2u);
  HRESULT result;
  EXPECT_TRUE(Take(*mouse, 8, &result).empty());
  EXPECT_EQ(result, DI_OK);
}

TEST_F(Mouse, GetDeviceDataChecksItsArguments) {
  Device mouse = Acquired(GUID_SysMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, 8);
  DIDEVICEOBJECTDATA event{};
  DWORD count = 1;
  EXPECT_EQ(mouse->GetDeviceData(20, &event, &count, 0), DIERR_INVALIDPARAM);  // a later, larger record
  // A null count pointer is refused, and so is a flags value of 2.
  EXPECT_EQ(mouse->GetDeviceData(sizeof event, &event, nullptr, 0), DIERR_INVALIDPARAM);
  EXPECT_EQ(mouse->GetDeviceData(sizeof event, &event, &count, 2), DIERR_INVALIDPARAM);
  Device unacquired = Create(GUID_SysMouse);
  // A device that was never acquired is refused before its buffer is looked at.
  EXPECT_EQ(unacquired->GetDeviceData(sizeof event, &event, &count, 0), DIERR_NOTACQUIRED);
}

TEST_F(Mouse, StateSumsMotionSinceTheLastRead) {
  Device mouse = Acquired(GUID_SysMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  headless::QueueMouseMotion(3, 4);
  headless::QueueMouseMotion(-10, 2);
  QueueWheel(-120);
  headless::QueueMouseButton(1, true);
  headless::QueueMouseButton(2, true);
  headless::QueueMouseButton(2, false);
  Pump();
  DIMOUSESTATE state{};
  ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
  // Motions are summed between reads: 3 - 10 = -7 and 4 + 2 = 6. Button 2 was pressed and released
  // within one pump, so it reads 0, because buttons report what is held now.
  EXPECT_EQ(state.lX, -7);
  EXPECT_EQ(state.lY, 6);
  EXPECT_EQ(state.lZ, -120);
  EXPECT_EQ(state.rgbButtons[0], 0);
  EXPECT_EQ(state.rgbButtons[1], 0x80);
  EXPECT_EQ(state.rgbButtons[2], 0);

  // A second read with no new input returns 0 on every axis, since each read resets the sums.
  ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lY, 0);
  EXPECT_EQ(state.lZ, 0);
  EXPECT_EQ(state.rgbButtons[1], 0x80) << "buttons are held, not summed";

  // The counters wrap at 32 bits like the device's.
  headless::QueueMouseMotion(INT_MAX, 0);
  // INT_MAX + 1 wraps to INT_MIN instead of saturating.
  headless::QueueMouseMotion(1, 0);
  Pump();
  ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, INT_MIN);

  // 12 bytes is smaller than DIMOUSESTATE, and 256 is not a size the mouse accepts. Both are
  // refused.
  EXPECT_EQ(mouse->GetDeviceState(12, &state), DIERR_INVALIDPARAM);
  EXPECT_EQ(mouse->GetDeviceState(256, &state), DIERR_INVALIDPARAM);
}

// The display unacquires the mouse when it is deactivated; motion meanwhile belongs to no one.
TEST_F(Mouse, CollectsNothingWhileNotAcquired) {
  // Motion and wheel input while unacquired are dropped, not held back. After reacquiring, the
  // buffer is empty and the state reads zero.
  Device mouse = Acquired(GUID_SysMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND, 8);
  ASSERT_EQ(mouse->Unacquire(), DI_OK);
  headless::QueueMouseMotion(9, 9);
  QueueWheel(120);
  Pump();
  HRESULT result;
  Take(*mouse, 8, &result);
  EXPECT_EQ(result, DIERR_NOTACQUIRED);

  ASSERT_EQ(mouse->Acquire(), DI_OK);
  EXPECT_TRUE(Take(*mouse, 8, &result).empty());
  DIMOUSESTATE state{};
  ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lZ, 0);
}

// The motion queued before the focus loss is also dropped. After reacquiring, only the new (4,0)
// motion arrives, as a single X event.
TEST_F(Mouse, FocusLossLosesItUntilUnacquiredAndAcquiredAgain) {
  Device mouse = Acquired(GUID_SysMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND, 8);
  headless::QueueMouseMotion(1, 1);
  headless::QueueFocus(false);
  headless::QueueMouseMotion(2, 2);
  Pump();
  HRESULT result;
  Take(*mouse, 8, &result);
  EXPECT_EQ(result, DIERR_INPUTLOST);
  DIMOUSESTATE state{};
  // The state read reports the loss too, not only the buffered read.
  EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);

  // Unacquire turns "input lost" into "not acquired". That is the state from which Acquire is then
  // tried again.
  EXPECT_EQ(mouse->Unacquire(), DI_OK);
  Take(*mouse, 8, &result);
  EXPECT_EQ(result, DIERR_NOTACQUIRED);

  headless::QueueFocus(true);
  Pump();
  ASSERT_EQ(mouse->Acquire(), DI_OK);
  headless::QueueMouseMotion(4, 0);
  Pump();
  std::vector<DIDEVICEOBJECTDATA> events = Take(*mouse, 8, &result);
  EXPECT_EQ(result, DI_OK);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].dwData, 4u);
}

}  // namespace
}  // namespace dinput_test
