// The drawing library on the display's back buffer and on other targets: text at positions,
// background and mix modes, opening and closing drawings in every order.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "runtime/display/Drawing.h"
#include "tests/display/DisplayFixture.h"

namespace {

using namespace display_test;

constexpr DWORD kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000;

// An open 1024 × 768 × 32 display and the drawing library started once for the process.
class DrawingTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    static const bool started = (StartDrawing(), true);
    (void)started;
    ASSERT_EQ(OpenFullDisplay(1024, 768, 32, "test"), 1);
  }
  void TearDown() override {
    EndDrawing();
    DisplayTest::TearDown();
  }

  static LONG Width(const char* text) {
    SIZE size{};
    HDC dc = CreateCompatibleDC(nullptr);
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    DeleteDC(dc);
    return size.cx;
  }

  // Whether any pixel of the back buffer in the rectangle has this value.
  static bool Holds(int left, int top, int right, int bottom, DWORD value) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (PixelAt(Display.backBuffer, x, y) == value) return true;
    return false;
  }
};

TEST_F(DrawingTest, TextEndsWhereItSaysAndThePositionGoesBack) {
  ClearDisplay(0xFFFFFF);
  ASSERT_NE(BeginDrawing(DisplayDrawTarget()), nullptr);
  SetDrawingMode(1);
  const LONG score = Width("Score: 123");
  EXPECT_EQ(DrawTextAt(845, 160, "Score: 123"), 845 + score);
  EXPECT_EQ(DrawTextAt(845, 180, "Speed: 5"), 845 + Width("Speed: 5"));
  EXPECT_EQ(DrawTextAt(900, 300, ""), 900);
  EXPECT_EQ(DrawTextAt(901, 300, nullptr), 901);
  EndDrawing();

  // Black ink inside each line's cell only; the second line starts at 845, not after the first.
  EXPECT_TRUE(Holds(845, 160, 845 + score, 176, kBlack));
  EXPECT_TRUE(Holds(845, 180, 852, 196, kBlack));
  EXPECT_FALSE(Holds(800, 140, 845, 200, kBlack));
  EXPECT_FALSE(Holds(845 + score, 160, 1024, 176, kBlack));
  EXPECT_FALSE(Holds(845, 176, 1024, 180, kBlack));
  EXPECT_FALSE(Holds(880, 290, 920, 320, kBlack));
}

TEST_F(DrawingTest, ModesChooseTheBackgroundAndTheMix) {
  const struct {
    std::int32_t mode;
    DWORD behind;  // what the cell shows around the glyphs
    DWORD ink;
  } cases[] = {{0, kWhite, kBlack}, {1, kRed, kBlack}, {3, kRed, kRed ^ 0xFFFFFF}};
  for (const auto& c : cases) {
    ClearDisplay(0x0000FF);  // red, in the colour order of the runtime
    ASSERT_NE(BeginDrawing(DisplayDrawTarget()), nullptr) << c.mode;
    SetDrawingMode(c.mode);
    const std::int32_t right = DrawTextAt(10, 10, "Hi");
    EndDrawing();
    bool sawInk = false;
    for (int y = 10; y < 26; ++y)
      for (int x = 10; x < right; ++x) {
        const DWORD pixel = PixelAt(Display.backBuffer, x, y);
        sawInk = sawInk || pixel == c.ink;
        EXPECT_TRUE(pixel == c.ink || pixel == c.behind) << c.mode << " at " << x << "," << y << ": " << pixel;
      }
    EXPECT_TRUE(sawInk) << c.mode;
    EXPECT_EQ(PixelAt(Display.backBuffer, right, 10), kRed) << c.mode;
    EXPECT_EQ(PixelAt(Display.backBuffer, 9, 10), kRed) << c.mode;
  }
}

// The back buffer's context comes fresh each time, whatever the last drawing did to it.
TEST_F(DrawingTest, EachDrawingStartsFromAFreshContext) {
  HDC dc = BeginDrawing(DisplayDrawTarget());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(SetTextAlign(dc, TA_UPDATECP), TA_UPDATECP);
  EXPECT_EQ(SetTextColor(dc, 0), RGB(0, 0, 0));
  EXPECT_EQ(SelectObject(dc, Drawing.defaultBrush), Drawing.defaultBrush);
  SetDrawingMode(kDrawTransparent | kDrawInvert | kDrawOutlineOnly);
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(NULL_BRUSH));
  SetBkColor(dc, RGB(1, 2, 3));
  EndDrawing();
  dc = BeginDrawing(DisplayDrawTarget());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), OPAQUE);
  EXPECT_EQ(SetROP2(dc, R2_COPYPEN), R2_COPYPEN);
  EXPECT_EQ(SetBkColor(dc, 0), RGB(255, 255, 255));
}

TEST_F(DrawingTest, BeginningAgainClosesTheOpenDrawingByItsOwnRule) {
  DrawTarget* display = DisplayDrawTarget();
  ASSERT_NE(BeginDrawing(display), nullptr);

  // Another kind of target: a memory context, which the drawing deletes when it ends.
  HDC memory = CreateCompatibleDC(nullptr);
  DrawTarget other{};
  other.kind = 3;
  other.deviceContext = memory;
  ASSERT_EQ(BeginDrawing(&other), memory);
  EXPECT_EQ(Display.targetDc, nullptr);  // the display's context went back through its finish routine
  HBRUSH fill = Drawing.fillBrush;
  EXPECT_EQ(GetObjectType(fill), OBJ_BRUSH);
  EndDrawing();
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(memory)), 0u);
  EXPECT_EQ(GetObjectType(fill), 0u);

  // The display's old record names a context it took back: nothing opens on it.
  EXPECT_EQ(BeginDrawing(display), nullptr);
  EXPECT_EQ(DrawTextAt(10, 10, "Hi"), 0);
}

TEST_F(DrawingTest, NullTargetsAndRepeatedEndsDoNothingHarmful) {
  ASSERT_NE(BeginDrawing(DisplayDrawTarget()), nullptr);
  EXPECT_EQ(BeginDrawing(nullptr), nullptr);
  EXPECT_EQ(Display.targetDc, nullptr);  // the open drawing was closed
  EXPECT_EQ(DrawTextAt(5, 5, "Hi"), 0);
  SetDrawingMode(1);

  // A second end does not give the display's context back again after it was lent anew.
  ASSERT_NE(BeginDrawing(DisplayDrawTarget()), nullptr);
  EndDrawing();
  DrawTarget* lent = DisplayDrawTarget();
  ASSERT_NE(lent, nullptr);
  EndDrawing();
  EXPECT_EQ(Display.targetDc, lent->deviceContext);
  ReleaseTargetDc();
}

// The target's own brush and pen come back, and a finish routine is called once.
int finished = 0;
void CountFinish() { ++finished; }

TEST_F(DrawingTest, EndingPutsBackTheTargetsObjects) {
  HDC memory = CreateCompatibleDC(nullptr);
  DrawTarget target{};
  target.kind = 2;
  target.deviceContext = memory;
  target.finish = CountFinish;
  finished = 0;
  ASSERT_EQ(BeginDrawing(&target), memory);
  EndDrawing();
  EndDrawing();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(SelectObject(memory, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(memory, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteDC(memory));

  // A window target: its context comes from GetDC and goes back with ReleaseDC.
  DrawTarget window{};
  window.kind = kDrawTargetWindow;
  window.window = Display.baseWindow;
  ASSERT_NE(BeginDrawing(&window), nullptr);
  EXPECT_EQ(DrawTextAt(3, 4, "Hi"), 3 + Width("Hi"));
  EndDrawing();
}

}  // namespace
