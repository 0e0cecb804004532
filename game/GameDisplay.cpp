// Opening and closing the game's display.
#include "game/GameDisplay.h"

#include "game/Entry.h"
#include "game/GameState.h"
#include "runtime/core/MessageBox.h"
#include "runtime/display/Display.h"
#include "runtime/input/Mouse.h"
#include "runtime/window/Desktop.h"
#include "runtime/window/Windows.h"

namespace {

constexpr std::int32_t kDisplayWidth = 1024;
constexpr std::int32_t kDisplayHeight = 768;
constexpr std::int32_t kDisplayDepth = 32;
// A borderless pop-up window (WS_POPUP) centred on the screen.
constexpr std::uint32_t kPopupCentred = 0x80000000u | kCentreOnScreen;
constexpr std::uint32_t kMessageIconError = 0x10;  // MB_ICONERROR
// "Качество цветопередачи должно быть не менее 32 бит." in the Windows-1251 code page.
constexpr char kDepthRefusal[] =
    "\xCA\xE0\xF7\xE5\xF1\xF2\xE2\xEE \xF6\xE2\xE5\xF2\xEE\xEF\xE5\xF0\xE5\xE4\xE0\xF7\xE8 "
    "\xE4\xEE\xEB\xE6\xED\xEE \xE1\xFB\xF2\xFC \xED\xE5 \xEC\xE5\xED\xE5\xE5 32 \xE1\xE8\xF2.";

// A 1024 × 768 display stretched over a borderless window as large as the desktop. A desktop
// of fewer than 32 bits per pixel is refused before any window is made.
void OpenWindowedDisplay(const char* title) {
  Game.windowedMode = 1;
  if (DesktopBitsPerPixel() < kDisplayDepth) {
    ShowMessage("", kDepthRefusal, kMessageIconError);
    EndProgram();
  }
  Game.gameWindow = static_cast<ObjectNumber>(
      OpenWindowObject(AnyNumber, 0, 0, DesktopWidth(), DesktopHeight(), title, kPopupCentred));
  SetWindowBackground(Game.gameWindow, 0);
  KeepWindowOnTop(Game.gameWindow, 1);
  OpenDisplayInWindow(WindowHandleOf(Game.gameWindow), 0, 0, kDisplayWidth, kDisplayHeight, 1, 0, 0);
}

}  // namespace

void SetUpDisplay(const char* title, std::int32_t frameLimit, std::int32_t windowed) {
  if (windowed != 0) {
    OpenWindowedDisplay(title);
  } else {
    Game.windowedMode = 0;
    OpenFullDisplay(kDisplayWidth, kDisplayHeight, kDisplayDepth, title);
  }
  SetFrameLimit(frameLimit);
  // The pointer starts in the middle of the display.
  PlaceMouse(kDisplayWidth / 2, kDisplayHeight / 2);
}

void CloseGameDisplay() {
  CloseDisplay();
  if (Game.windowedMode == 1) CloseWindowObject(Game.gameWindow);
}
