// The drawing target (back buffer or sprite) and the back buffer's device context lent to the
// drawing library: lending once, locking for pixel access, taking back.
#include "runtime/display/Sprites.h"
#include "tests/display/DisplayFixture.h"

namespace {

using namespace display_test;

// DrawInto returns the surface now drawn to and records it, with its size, in Display. An unknown
// number, -2, 0 and a sprite made with ModeRawMemory leave the current target as it is. -1 goes
// back to the back buffer at 320 × 240.
TEST_F(DisplayTest, DrawIntoSwitchesBetweenASpriteAndTheBackBuffer) {
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "target"), 1);
  const ObjectNumber sprite = CreateBlankSprite(AnyNumber, 40, 30, 0);
  const ObjectNumber raw = CreateBlankSprite(AnyNumber, 8, 8, ModeRawMemory);
  ASSERT_NE(IsSpriteObject(sprite), 0);
  ASSERT_NE(IsSpriteObject(raw), 0);

  IDirectDrawSurface7* surface = DrawInto(sprite);
  ASSERT_NE(surface, nullptr);
  EXPECT_NE(surface, Display.backBuffer);
  EXPECT_EQ(Display.targetSurface, surface);
  EXPECT_EQ(Display.targetWidth, 40);
  EXPECT_EQ(Display.targetHeight, 30);
  // Clearing touches only the current target: the sprite's far corner turns green while the back
  // buffer keeps 0.
  ClearDisplay(0x00FF00);
  EXPECT_EQ(PixelAt(surface, 39, 29), 0x0000FF00u);
  EXPECT_EQ(PixelAt(Display.backBuffer, 0, 0), 0u);

  // Numbers that name no drawable sprite leave the target alone.
  for (ObjectNumber other : {ObjectNumber{12345}, raw, ObjectNumber{-2}, ObjectNumber{0}}) {
    EXPECT_EQ(DrawInto(other), surface) << other;
    EXPECT_EQ(Display.targetWidth, 40) << other;
  }

  EXPECT_EQ(DrawInto(-1), Display.backBuffer);
  EXPECT_EQ(Display.targetWidth, 320);
  EXPECT_EQ(Display.targetHeight, 240);
}

// The record lives in Display, and only one borrower holds the context at a time. While it is out,
// DisplayDrawTarget gives null. Either its finish routine or a present clears targetDc so the
// context can be lent again.
TEST_F(DisplayTest, TheBackBuffersContextIsLentOnceUntilGivenBack) {
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "lend"), 1);
  DrawTarget* target = DisplayDrawTarget();
  ASSERT_EQ(target, &Display.drawingTarget);
  EXPECT_EQ(target->kind, kDrawTargetDisplay);
  EXPECT_NE(target->deviceContext, nullptr);
  EXPECT_EQ(target->deviceContext, Display.targetDc);
  EXPECT_EQ(target->width, 320);
  EXPECT_EQ(target->height, 240);
  EXPECT_EQ(target->depth, 32);
  EXPECT_EQ(target->pixelFormat, kPixel32RedHigh);
  EXPECT_EQ(target->finish, &ReleaseTargetDc);

  EXPECT_EQ(DisplayDrawTarget(), nullptr);
  target->finish();
  EXPECT_EQ(Display.targetDc, nullptr);
  ASSERT_NE(DisplayDrawTarget(), nullptr);
  // Every present takes it back as well.
  PresentFrame();
  EXPECT_EQ(Display.targetDc, nullptr);
  EXPECT_NE(DisplayDrawTarget(), nullptr);
}

// Locking trades the lent context for pixel access and marks targetDc with kTargetDcLocked.
// Reacquire unlocks and stores a new context both in Display and in the record.
TEST_F(DisplayTest, PixelAccessTradesTheContextForALockAndBack) {
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "lock"), 1);
  DrawTarget* target = DisplayDrawTarget();
  ASSERT_NE(target, nullptr);
  std::int32_t pitch = 0;
  auto* pixels = static_cast<BYTE*>(target->lockPixels(&pitch));
  ASSERT_NE(pixels, nullptr);
  // Rows may be padded, so the pitch is bounded only from below. Two pitches plus three 4-byte
  // pixels lands on (3, 2).
  EXPECT_GE(pitch, 320 * 4);
  EXPECT_EQ(Display.targetDc, kTargetDcLocked);
  reinterpret_cast<std::uint32_t*>(pixels + 2 * pitch)[3] = 0x00ABCDEF;
  EXPECT_EQ(DisplayDrawTarget(), nullptr);

  HDC dc = target->reacquire();
  EXPECT_NE(dc, nullptr);
  EXPECT_EQ(Display.targetDc, dc);
  EXPECT_EQ(target->deviceContext, dc);
  target->finish();
  EXPECT_EQ(PixelAt(Display.backBuffer, 3, 2), 0x00ABCDEFu);

  // Released straight from the lock, the back buffer is unlocked again.
  ASSERT_NE(DisplayDrawTarget(), nullptr);
  ASSERT_NE(LockTargetPixels(&pitch), nullptr);
  // Releasing straight from a lock still clears targetDc and keeps what was written.
  ReleaseTargetDc();
  EXPECT_EQ(Display.targetDc, nullptr);
  EXPECT_EQ(PixelAt(Display.backBuffer, 3, 2), 0x00ABCDEFu);
}

// Closing clears a context still on loan, so the next display can lend its own.
TEST_F(DisplayTest, ClosingTakesBackALentContext) {
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "first"), 1);
  ASSERT_NE(DisplayDrawTarget(), nullptr);
  CloseDisplay();
  EXPECT_EQ(Display.targetDc, nullptr);
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "second"), 1);
  EXPECT_NE(DisplayDrawTarget(), nullptr);
}

// With no display every call does nothing: DrawInto returns null, the lock leaves the pitch at 99
// and no frame is presented. The second round repeats this after a display opened, drew into a
// sprite and closed.
TEST_F(DisplayTest, TargetOperationsWithoutAnOpenDisplayDoNothing) {
  for (int round = 0; round < 2; ++round) {
    ClearDisplay(0xFFFFFF);
    PresentFrame();
    EXPECT_EQ(DrawInto(-1), nullptr);
    EXPECT_EQ(DrawInto(7), nullptr);
    EXPECT_EQ(DisplayDrawTarget(), nullptr);
    std::int32_t pitch = 99;
    EXPECT_EQ(LockTargetPixels(&pitch), nullptr);
    EXPECT_EQ(pitch, 99);
    EXPECT_EQ(ReacquireTargetDc(), nullptr);
    ReleaseTargetDc();
    EXPECT_EQ(platform::headless::PresentedFrameCount(), 0);
    // Once more after a display came and went.
    ASSERT_EQ(OpenFullDisplay(64, 48, 32, "gone"), 1);
    DrawInto(CreateBlankSprite(AnyNumber, 8, 8, 0));
    CloseDisplay();
  }
}

}  // namespace
