// The frame loop: presenting, the active frame's work, and the end of the game.
#include "game/FrameLoop.h"

#include "game/Driving.h"
#include "game/GameState.h"
#include "game/Scene.h"
#include "game/Traffic.h"
#include "runtime/display/Display.h"
#include "runtime/input/Keyboard.h"
#include "runtime/input/Mouse.h"

void RunGamePass() {
  PresentFrame();
  // While the display has lost the focus the game stands still: nothing moves or is drawn.
  if (IsDisplayActive()) {
    ClearDisplay(0);
    ReadKeyboard();
    ReadMouse();
    AdvanceDrivingModel();
    UpdateTraffic();
    DrawScene();
    DrawPanelTexts();
    if (Game.barWidth <= 0) Game.quitRequested = 1;
  }
  // Tested on every pass, active or not; the keyboard's snapshot is only taken while active.
  if (KeyReleased(kKeyEscape)) Game.quitRequested = 1;
}

void (*gamePassRunner)() = RunGamePass;

void PlayGame() {
  do {
    (gamePassRunner ? gamePassRunner : RunGamePass)();
  } while (Game.quitRequested != 1);
}
