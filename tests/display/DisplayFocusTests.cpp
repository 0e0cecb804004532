// The full-screen display's focus: the base window's messages, saving the sprites at the release
// of Tab or Alt and again at the loss, no flips while away, and the recovery of the lost
// surfaces on return.
#include <utility>
#include <vector>

#include "platform/dinput/Definitions.h"
#include "platform/user/Keys.h"
#include "runtime/display/Sprites.h"
#include "runtime/input/Mouse.h"
#include "runtime/input/MouseState.h"
#include "tests/display/DisplayFixture.h"

namespace {

using namespace display_test;

constexpr int kTabKey = 0x0F, kAltKey = 0x38, kAKey = 0x1E;
// Alt held while Tab goes down and up: the Tab release arrives as WM_SYSKEYUP.
constexpr std::pair<int, bool> kAltTab[] = {{kAltKey, true}, {kTabKey, true}, {kTabKey, false}, {kAltKey, false}};

class FocusTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_EQ(OpenFullDisplay(320, 240, 32, "focus"), 1);
    saves = 0;
    Display.saveSprites = CountSave;
  }

  static void CountSave() { ++saves; }
  static inline int saves = 0;
};

TEST_F(FocusTest, BaseWindowAnswersItsMessageTable) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LRESULT result;
  };
  const Case cases[] = {
      {WM_PAINT, 0, 1},       {WM_ERASEBKGND, 0, 1}, {WM_CLOSE, 0, 0},   {WM_LBUTTONDOWN, 0, 0},   {WM_LBUTTONUP, 0, 0},
      {WM_RBUTTONDOWN, 0, 0}, {WM_RBUTTONUP, 0, 0},  {WM_KEYUP, 'A', 0}, {WM_SYSKEYUP, VK_F10, 0}, {WM_USER, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(Display.baseWindow, c.message, c.wParam, 0), c.result) << c.message;
  EXPECT_TRUE(IsWindow(Display.baseWindow));  // WM_CLOSE closes nothing
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(IsDisplayActive(), 1);
}

// Each step is taken by one present, which pumps the host's events. A release of Tab or Alt
// saves once until the focus goes; the loss itself always saves, so the copies are current.
TEST_F(FocusTest, SpritesAreSavedAtTheFirstReleaseOfTabOrAltAndAtTheLoss) {
  enum class Step { TabUp, AltUp, AltTab, OtherKeyUp, Lose, Gain };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, int>> steps;  // step, saves expected after it
  };
  const Case cases[] = {
      {"focus loss alone", {{Step::OtherKeyUp, 0}, {Step::Lose, 1}}},
      {"Tab released first", {{Step::TabUp, 1}, {Step::TabUp, 1}, {Step::Lose, 2}}},
      {"Alt released first", {{Step::AltUp, 1}, {Step::Lose, 2}}},
      {"the Alt-Tab gesture", {{Step::AltTab, 1}, {Step::Lose, 2}}},
      {"each absence",
       {{Step::Lose, 1}, {Step::Gain, 1}, {Step::TabUp, 2}, {Step::Lose, 3}, {Step::Gain, 3}, {Step::Lose, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saves = 0;
    Display.spritesSaved = 0;
    for (auto [step, expected] : c.steps) {
      switch (step) {
        case Step::TabUp:
          platform::headless::QueueKey(kTabKey, true);
          platform::headless::QueueKey(kTabKey, false);
          break;
        case Step::AltUp:
          platform::headless::QueueKey(kAltKey, true);
          platform::headless::QueueKey(kAltKey, false);
          break;
        case Step::AltTab:
          for (auto [key, down] : kAltTab) platform::headless::QueueKey(key, down);
          break;
        case Step::OtherKeyUp:
          platform::headless::QueueKey(kAKey, true);
          platform::headless::QueueKey(kAKey, false);
          break;
        case Step::Lose:
          platform::headless::QueueFocus(false);
          break;
        case Step::Gain:
          platform::headless::QueueFocus(true);
          break;
      }
      PresentFrame();
      EXPECT_EQ(saves, expected) << "after step " << static_cast<int>(step);
    }
    platform::headless::QueueFocus(true);
    PresentFrame();
  }
}

TEST_F(FocusTest, NothingIsFlippedWhileTheFocusIsAway) {
  ClearDisplay(0x0000FF);
  PresentFrame();
  ASSERT_EQ(platform::headless::PresentedFrameCount(), 1);

  platform::headless::QueueFocus(false);
  ClearDisplay(0x00FF00);
  PresentFrame();
  EXPECT_EQ(IsDisplayActive(), 0);
  EXPECT_EQ(saves, 1);
  PresentFrame();
  EXPECT_EQ(platform::headless::PresentedFrameCount(), 1);
  EXPECT_EQ(platform::headless::LastFrame().At(0, 0), 0x00FF0000u);
  EXPECT_EQ(Display.backBuffer->IsLost(), DDERR_SURFACELOST);
}

TEST_F(FocusTest, TheFirstPresentAfterTheReturnRestoresAndTheNextIsShown) {
  platform::headless::QueueFocus(false);
  PresentFrame();
  ASSERT_EQ(IsDisplayActive(), 0);
  platform::headless::ForgetFrames();

  platform::headless::QueueFocus(true);
  PresentFrame();
  EXPECT_EQ(IsDisplayActive(), 1);
  EXPECT_EQ(platform::headless::PresentedFrameCount(), 0);  // the lost frame
  EXPECT_EQ(Display.primarySurface->IsLost(), DD_OK);
  EXPECT_EQ(Display.backBuffer->IsLost(), DD_OK);
  EXPECT_TRUE(platform::headless::HasExclusiveScreen());
  EXPECT_TRUE(IsWindowVisible(Display.baseWindow));
  EXPECT_EQ(Display.spritesSaved, 0);

  ClearDisplay(0xFF0000);
  PresentFrame();
  ASSERT_EQ(platform::headless::PresentedFrameCount(), 1);
  EXPECT_EQ(platform::headless::LastFrame().width, 320);
  EXPECT_EQ(platform::headless::LastFrame().At(319, 239), 0x000000FFu);
}

TEST_F(FocusTest, TheSpritesPixelsComeBackWithTheSurfaces) {
  Display.saveSprites = SaveAllSpriteContents;
  const ObjectNumber sprite = CreateBlankSprite(AnyNumber, 16, 16, 0);
  ASSERT_NE(IsSpriteObject(sprite), 0);
  DrawInto(sprite);
  ClearDisplay(0x00FF00);
  auto* surface = static_cast<IDirectDrawSurface7*>(SpriteRecordOf(sprite)->surface);

  platform::headless::QueueFocus(false);
  PresentFrame();
  ASSERT_EQ(surface->IsLost(), DDERR_SURFACELOST);
  platform::headless::QueueFocus(true);
  PresentFrame();
  EXPECT_EQ(surface->IsLost(), DD_OK);
  EXPECT_EQ(PixelAt(surface, 0, 0), 0x0000FF00u);
  EXPECT_EQ(PixelAt(surface, 15, 15), 0x0000FF00u);
}

// Alt-Tab is let go, the program draws on for a frame (a sprite made, another drawn into), then
// the focus goes: both come back as they were at the loss, not as at the release.
TEST_F(FocusTest, SpritesChangedAfterAltTabComeBackAsTheyWereAtTheLoss) {
  Display.saveSprites = SaveAllSpriteContents;
  const ObjectNumber older = CreateBlankSprite(AnyNumber, 16, 16, 0);
  DrawInto(older);
  ClearDisplay(0x0000FF);
  for (auto [key, down] : kAltTab) platform::headless::QueueKey(key, down);
  PresentFrame();
  ASSERT_NE(SpriteRecordOf(older)->savedPixels, nullptr);

  DrawInto(older);
  ClearDisplay(0x00FF00);
  const ObjectNumber newer = CreateBlankSprite(AnyNumber, 16, 16, 0);
  DrawInto(newer);
  ClearDisplay(0xFF0000);
  platform::headless::QueueFocus(false);
  PresentFrame();
  platform::headless::QueueFocus(true);
  PresentFrame();
  for (auto [sprite, colour] : {std::pair{older, 0x0000FF00u}, std::pair{newer, 0x000000FFu}}) {
    auto* surface = static_cast<IDirectDrawSurface7*>(SpriteRecordOf(sprite)->surface);
    ASSERT_EQ(surface->IsLost(), DD_OK);
    EXPECT_EQ(PixelAt(surface, 0, 0), colour);
    EXPECT_EQ(PixelAt(surface, 15, 15), colour);
    EXPECT_EQ(SpriteRecordOf(sprite)->savedPixels, nullptr);
  }
}

TEST_F(FocusTest, DeactivationDropsTheMouse) {
  ASSERT_EQ(InitMouseInput(), 1);
  ReadMouse();  // binds the device to the display's window and acquires it
  ASSERT_NE(Mouse.device, nullptr);
  ASSERT_EQ(Mouse.device->Acquire(), DI_NOEFFECT);
  SendMessageA(Display.baseWindow, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(Display.active, 0);
  EXPECT_EQ(Mouse.device->Acquire(), DI_OK);  // it had been let go
  EndMouseInput();
}

}  // namespace
