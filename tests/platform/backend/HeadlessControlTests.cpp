// The headless backend's own controls: the stepped clock's retrace wait, the event queue, the
// presented frames and the program's windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/headless/Headless.h"

namespace {

namespace headless = platform::headless;
using platform::HostBackend;
using platform::HostEvent;

// The desktop mode TearDown puts back, so a test that changes the refresh rate cannot leave it
// changed for the next test.
constexpr platform::ScreenMode kDefaultDesktop{1024, 768, 32, 60};

class HeadlessTest : public ::testing::Test {
 protected:
  // The headless clock, desktop mode, event queue and kept frames outlive each test, so they are
  // reset here. A stepped clock left behind would leave later tests on a clock that moves only
  // when a present waits.
  void TearDown() override {
    headless::UseRealClock();
    headless::SetDesktopMode(kDefaultDesktop);
    headless::ClearEvents();
    headless::ForgetFrames();
  }

  // pitch counts pixels, not bytes: the padding test passes 5 for rows of 3 pixels followed by two
  // padding entries. wait asks the present to wait for the next retrace.
  static void Present(const std::vector<std::uint32_t>& pixels, int width, int height, int pitch, bool wait) {
    HostBackend().PresentExclusiveFrame({pixels.data(), width, height, pitch}, wait);
  }
};

// before is where the stepped clock starts, in nanoseconds; after is where a waiting present must
// leave it.
struct RetraceCase {
  int refreshHz;
  std::int64_t before;
  std::int64_t after;
};

class RetraceTest : public HeadlessTest, public ::testing::WithParamInterface<RetraceCase> {};

TEST_P(RetraceTest, WaitingMovesTheSteppedClockToTheNextRefresh) {
  const RetraceCase& c = GetParam();
  headless::SetDesktopMode({640, 480, 32, c.refreshHz});
  headless::UseSteppedClock(c.before);
  const std::vector<std::uint32_t> pixels(4);
  Present(pixels, 2, 2, 2, false);
  EXPECT_EQ(HostBackend().MonotonicNanoseconds(), c.before) << "a present without the wait takes no time";
  Present(pixels, 2, 2, 2, true);
  EXPECT_EQ(HostBackend().MonotonicNanoseconds(), c.after);
}

// At 60 Hz a period is 1'000'000'000 / 60 = 16'666'666 ns, truncated, and the boundaries fall on
// its multiples. From 0 or 16'666'665 the wait stops at 16'666'666. From exactly 16'666'666 it
// goes on to 2 × 16'666'666 = 33'333'332. At 75 Hz the period is 13'333'333.
INSTANTIATE_TEST_SUITE_P(Boundaries, RetraceTest,
                         ::testing::Values(RetraceCase{60, 0, 16'666'666}, RetraceCase{60, 16'666'665, 16'666'666},
                                           RetraceCase{60, 16'666'666, 33'333'332},  // on a boundary: the next one
                                           RetraceCase{75, 1, 13'333'333},
                                           RetraceCase{0, 5, 16'666'666}));  // unknown rate: 60 Hz

// True when every field the tests fill matches, so each expected event is checked whole and not
// only by kind.
bool Same(const HostEvent& a, const HostEvent& b) {
  return a.kind == b.kind && a.scanCode == b.scanCode && a.dx == b.dx && a.dy == b.dy && a.dz == b.dz && a.x == b.x &&
         a.y == b.y && a.button == b.button && a.down == b.down;
}

TEST_F(HeadlessTest, EventsComeOutInTheOrderTheyWereQueued) {
  HostEvent wheel{HostEvent::Kind::MouseWheel};
  wheel.dz = -240;
  headless::QueueKey(0x1E, true);
  headless::QueueFocus(false);
  headless::QueueMouseMotion(3, -4);
  headless::QueueEvent(wheel);
  headless::QueueMouseButton(1, true);
  headless::QueueKey(0x1E, false);

  HostEvent key{HostEvent::Kind::KeyDown}, keyUp{HostEvent::Kind::KeyUp};
  key.scanCode = keyUp.scanCode = 0x1E;
  HostEvent motion{HostEvent::Kind::MouseMotion};
  motion.dx = 3;
  motion.dy = -4;
  HostEvent button{HostEvent::Kind::MouseButton};
  button.button = 1;
  button.down = true;
  // Same order as queued; the focus-loss event carries nothing beyond its kind.
  const HostEvent expected[] = {key, HostEvent{HostEvent::Kind::FocusLost}, motion, wheel, button, keyUp};

  for (const HostEvent& want : expected) {
    // Seeded with Quit, a kind none of the expected events has, so a poll that reports an event
    // but writes nothing fails Same.
    HostEvent got{HostEvent::Kind::Quit};
    ASSERT_TRUE(HostBackend().PollEvent(got));
    EXPECT_TRUE(Same(got, want)) << "kind " << static_cast<int>(want.kind);
  }
  // Once all six events are drained, the queue reports empty.
  HostEvent none{};
  EXPECT_FALSE(HostBackend().PollEvent(none));
}

TEST_F(HeadlessTest, ClearedEventsAreNeverSeen) {
  headless::QueueKey(0x01, true);
  headless::QueueFocus(true);
  headless::ClearEvents();
  HostEvent event{};
  EXPECT_FALSE(HostBackend().PollEvent(event));
}

TEST_F(HeadlessTest, KeptFramesLeaveOutTheRowPadding) {
  // Starts from zero presents, since TearDown only resets after a test.
  headless::ForgetFrames();
  // Two rows of three pixels in rows of five: the last two of each row are padding.
  const std::vector<std::uint32_t> pixels = {1, 2, 3, 0xDEAD, 0xDEAD, 4, 5, 6, 0xDEAD, 0xDEAD};
  Present(pixels, 3, 2, 5, false);
  ASSERT_EQ(headless::PresentedFrameCount(), 1);
  const headless::Frame& frame = headless::LastFrame();
  EXPECT_EQ(frame.width, 3);
  EXPECT_EQ(frame.height, 2);
  // Only the first width pixels of each pitch-long row are kept, so the 0xDEAD padding drops out.
  EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));

  headless::ForgetFrames();
  EXPECT_EQ(headless::PresentedFrameCount(), 0);
  // After ForgetFrames, LastFrame still returns a frame, but one with no pixels.
  EXPECT_TRUE(headless::LastFrame().pixels.empty());
}

// With keeping off, presents are counted but leave the last kept frame as it was.
TEST_F(HeadlessTest, UnkeptFramesAreCountedButNotCopied) {
  headless::ForgetFrames();
  Present({7, 8}, 2, 1, 2, false);
  headless::KeepPresentedFrames(false);
  Present({9, 9, 9}, 3, 1, 3, false);
  // Keeping is turned back on before the checks because TearDown does not reset it; left off,
  // later tests would keep no frames.
  headless::KeepPresentedFrames(true);
  EXPECT_EQ(headless::PresentedFrameCount(), 2);
  EXPECT_EQ(headless::LastFrame().width, 2);
  EXPECT_EQ(headless::LastFrame().pixels, (std::vector<std::uint32_t>{7, 8}));
}

// A window keeps its picture through a move, loses it when resized, and takes only pictures of
// its own size; hidden, it is gone.
TEST_F(HeadlessTest, WindowsKeepTheirPictureUntilResizedAndTakeOnlyTheirSize) {
  constexpr std::uint64_t kId = 7;
  // Fields in the order the checks below read them: id, title, x, y, width, height, captioned,
  // topmost.
  HostBackend().ShowWindow({kId, "one", 10, 20, 2, 2, false, true});
  const std::vector<std::uint32_t> picture{1, 2, 0xAA, 3, 4, 0xAA};  // 2 × 2, pitch 3
  HostBackend().PresentWindow(kId, {picture.data(), 2, 2, 3});
  HostBackend().PresentWindow(kId, {picture.data(), 3, 2, 3});  // not its size: refused
  HostBackend().ShowWindow({kId, "moved", 30, 40, 2, 2, true, false});
  auto shown = headless::ShownWindowOf(kId);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "moved");
  EXPECT_EQ(shown->x, 30);
  EXPECT_TRUE(shown->captioned);
  EXPECT_FALSE(shown->topmost);
  // The refused 3 × 2 present is not counted. The move kept the 2 × 2 picture, with its row
  // padding dropped.
  EXPECT_EQ(shown->presentCount, 1);
  EXPECT_EQ(shown->picture.pixels, (std::vector<std::uint32_t>{1, 2, 3, 4}));

  HostBackend().ShowWindow({kId, "moved", 30, 40, 3, 1, true, false});
  // A new size replaces the picture with a zero-filled one of the new 3 × 1 size.
  EXPECT_EQ(headless::ShownWindowOf(kId)->picture.pixels, (std::vector<std::uint32_t>{0, 0, 0}));
  HostBackend().HideWindow(kId);
  EXPECT_FALSE(headless::ShownWindowOf(kId));
  EXPECT_TRUE(headless::ShownWindows().empty());
}

}  // namespace
