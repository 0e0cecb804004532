// Cooperative levels and display modes: who may take the screen, which modes it can be put
// in, and giving it back to the desktop.
#include "platform/user/Screen.h"
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;

// The window a case passes: none, one made by the fixture, or a made-up handle value the test
// expects to be refused.
enum class WindowArg { None, Real, Invented };

struct LevelCase {
  WindowArg window;
  DWORD flags;
  HRESULT expected;
};

// Prints the window kind as its enumerator number and the flags in hex.
void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << "window " << static_cast<int>(c.window) << ", flags 0x" << std::hex << c.flags;
}

class CooperativeLevelTest : public DDrawTest, public ::testing::WithParamInterface<LevelCase> {};

// Each case starts from the fixture's DirectDraw object, already at DDSCL_NORMAL with no window.
TEST_P(CooperativeLevelTest, AcceptsOnlyValidCombinations) {
  const LevelCase& c = GetParam();
  HWND window = c.window == WindowArg::Real       ? MakeWindow()
                : c.window == WindowArg::Invented ? reinterpret_cast<HWND>(0x5A5A0)
                                                  : nullptr;
  EXPECT_EQ(dd->SetCooperativeLevel(window, c.flags), c.expected);
}

// From these cases: normal level is accepted with no window or a real one. Exclusive and
// fullscreen are needed together, along with a real window. Normal cannot be mixed with them, an
// invented window is refused even at normal level, and zero flags are refused.
INSTANTIATE_TEST_SUITE_P(
    Levels, CooperativeLevelTest,
    ::testing::Values(LevelCase{WindowArg::None, DDSCL_NORMAL, DD_OK}, LevelCase{WindowArg::Real, DDSCL_NORMAL, DD_OK},
                      LevelCase{WindowArg::Real, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DD_OK},
                      LevelCase{WindowArg::Real, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT, DD_OK},
                      LevelCase{WindowArg::None, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
                      LevelCase{WindowArg::Invented, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
                      LevelCase{WindowArg::Invented, DDSCL_NORMAL, DDERR_INVALIDPARAMS},
                      LevelCase{WindowArg::Real, DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
                      LevelCase{WindowArg::Real, DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
                      LevelCase{WindowArg::Real, DDSCL_NORMAL | DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN,
                                DDERR_INVALIDPARAMS},
                      LevelCase{WindowArg::Real, 0, DDERR_INVALIDPARAMS}));

struct ModeCase {
  DWORD width, height, depth, refresh;
  HRESULT expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height << "x" << c.depth << " at " << c.refresh << " Hz";
}

class DisplayModeTest : public DDrawTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModeTest, SetsWhatTheHostCanShow) {
  const ModeCase& c = GetParam();
  // Exclusive fullscreen level is set first because SetDisplayMode fails without it, as
  // ExclusiveModeTest checks.
  ASSERT_EQ(dd->SetCooperativeLevel(MakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(c.width, c.height, c.depth, c.refresh, 0), c.expected);
  const platform::ScreenMode mode = platform::CurrentScreenMode();
  // A refused mode leaves the 1024-wide desktop mode from SetUp in place, and the host screen is
  // not taken.
  if (c.expected != DD_OK) {
    EXPECT_EQ(mode.width, 1024);
    EXPECT_FALSE(platform::headless::HasExclusiveScreen());
    return;
  }
  EXPECT_TRUE(platform::headless::HasExclusiveScreen());
  EXPECT_EQ(mode.width, static_cast<int>(c.width));
  EXPECT_EQ(mode.height, static_cast<int>(c.height));
  EXPECT_EQ(mode.bitsPerPixel, static_cast<int>(c.depth));
  // GetDisplayMode must report the same size as the host screen.
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(dd->GetDisplayMode(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, c.width);
  EXPECT_EQ(desc.dwHeight, c.height);

  // Back to normal: the desktop gets its screen and mode back.
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  EXPECT_FALSE(platform::headless::HasExclusiveScreen());
  EXPECT_EQ(platform::CurrentScreenMode().width, 1024);
  EXPECT_EQ(platform::CurrentScreenMode().bitsPerPixel, 32);
}

// A refresh of 0 is accepted with each listed depth. 60 is accepted because it equals the rate of
// the desktop mode set in SetUp, while 75 is refused. Depth 12, zero width, width 100000 and
// height 0xFFFFFFFF are all refused.
INSTANTIATE_TEST_SUITE_P(Modes, DisplayModeTest,
                         ::testing::Values(ModeCase{640, 480, 8, 0, DD_OK}, ModeCase{640, 480, 15, 0, DD_OK},
                                           ModeCase{800, 600, 16, 0, DD_OK}, ModeCase{1024, 768, 24, 0, DD_OK},
                                           ModeCase{1024, 768, 32, 60, DD_OK},  // the host's own rate
                                           ModeCase{1024, 768, 32, 75, DDERR_INVALIDMODE},
                                           ModeCase{640, 480, 12, 0, DDERR_INVALIDMODE},
                                           ModeCase{0, 480, 32, 0, DDERR_INVALIDMODE},
                                           ModeCase{100000, 480, 32, 0, DDERR_INVALIDMODE},
                                           ModeCase{640, 0xFFFFFFFF, 32, 0, DDERR_INVALIDMODE}));

using ExclusiveModeTest = DDrawTest;

// The fixture leaves dd at normal level, so the mode change is refused and the host screen stays
// unclaimed.
TEST_F(ExclusiveModeTest, ModeNeedsExclusiveLevel) {
  EXPECT_EQ(dd->SetDisplayMode(640, 480, 32, 0, 0), DDERR_NOEXCLUSIVEMODE);
  EXPECT_FALSE(platform::headless::HasExclusiveScreen());
}

// While dd holds exclusive level for the window, a second DirectDraw object is refused it but may
// still set normal level.
TEST_F(ExclusiveModeTest, OnlyOneObjectHoldsExclusiveMode) {
  HWND window = MakeWindow();
  ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  IDirectDraw7* raw = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&raw), IID_IDirectDraw7, nullptr), DD_OK);
  Ref<IDirectDraw7> second(raw);
  EXPECT_EQ(second->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DDERR_EXCLUSIVEMODEALREADYSET);
  EXPECT_EQ(second->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);

  // Releasing the holder frees the level and the screen.
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
  dd.reset();
  EXPECT_FALSE(platform::headless::HasExclusiveScreen());
  EXPECT_EQ(platform::CurrentScreenMode().width, 1024);
  // Once dd is gone, the second object may take exclusive level for the same window.
  EXPECT_EQ(second->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
}

TEST_F(ExclusiveModeTest, RestoreDisplayModeGivesTheDesktopBack) {
  ASSERT_EQ(dd->SetCooperativeLevel(MakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  ASSERT_EQ(dd->RestoreDisplayMode(), DD_OK);
  EXPECT_FALSE(platform::headless::HasExclusiveScreen());
  EXPECT_EQ(platform::CurrentScreenMode().width, 1024);
}

// The frequency is 60, the rate of the desktop mode from SetUp, and a null out pointer is refused.
TEST_F(ExclusiveModeTest, MonitorFrequencyIsTheModesRate) {
  DWORD hertz = 0;
  ASSERT_EQ(dd->GetMonitorFrequency(&hertz), DD_OK);
  EXPECT_EQ(hertz, 60u);
  EXPECT_EQ(dd->GetMonitorFrequency(nullptr), DDERR_INVALIDPARAMS);
  platform::headless::SetDesktopMode({1024, 768, 32, 0});
  // After the desktop mode is changed to rate 0, the window system is reset as in SetUp, and the
  // call then returns DDERR_UNSUPPORTED.
  platform::ResetWindowSystem();
  EXPECT_EQ(dd->GetMonitorFrequency(&hertz), DDERR_UNSUPPORTED);
}

}  // namespace
