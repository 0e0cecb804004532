// The first program to read: a full-screen display with a brick wall, a rocket steered with
// the arrow keys and a ball that follows the mouse. Releasing Escape ends it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "examples/ExampleScene.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Display.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/Sprites.h"
#include "runtime/input/Keyboard.h"
#include "runtime/input/Mouse.h"

namespace {

constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 768;

// Keys are scan codes; the arrows are extended keys, with bit 7 set.
constexpr std::int32_t kEscape = 1, kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0;

// Sprite numbers are ours to choose; each load puts a picture under one.
constexpr ObjectNumber kWall = 1, kShip = 2, kBall = 3;

constexpr std::int32_t kShipSpeed = 6;  // pixels per frame while an arrow key is held
constexpr std::int32_t kWallRows = 2;   // rows of wall tiles along the bottom of the screen

// ClearDisplay takes a colour with red in the low byte.
constexpr std::uint32_t kSky = example::kSkyBlue << 16 | example::kSkyGreen << 8 | example::kSkyRed;

// The runtime's end routines, then the end of the process. Everything the program made (the
// sprites, the display's surfaces, the input devices) is given back here.
[[noreturn]] void EndExample(UINT exitCode) {
  CloseDisplay();
  EndMouseInput();
  EndKeyboardInput();
  EndDisplay();
  EndFiles();
  HeapDestroy(MainHeap);
  ExitProcess(exitCode);
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "sprites_example: %s\n", what);
  EndExample(1);
}

// Picture paths are Windows paths, relative to the working directory: run from the folder
// that holds ExampleData.
void LoadSprite(ObjectNumber number, const char* file) {
  const std::string path = std::string(example::kDataFolder) + "\\" + file;
  if (!LoadSpriteFile(number, path.c_str(), 0)) Fail(("cannot load " + path).c_str());
}

// Covers the bottom of the screen with copies of the wall tile.
void DrawWall() {
  const std::int32_t tileWidth = SpriteWidthOf(kWall);
  const std::int32_t tileHeight = SpriteHeightOf(kWall);
  for (std::int32_t y = kHeight - kWallRows * tileHeight; y < kHeight; y += tileHeight)
    for (std::int32_t x = 0; x < kWidth; x += tileWidth) DrawSprite(kWall, x, y);
}

}  // namespace

int main() {
  // What every program of the runtime does first: its instance, the main heap, and the start
  // routines of the libraries the display stands on.
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartStrings();
  StartChain();
  StartFiles();
  ResetPictureDecoders();

  if (!InitDisplay() || !InitKeyboardInput() || !InitMouseInput()) Fail("cannot start the display or the input");
  if (!OpenFullDisplay(kWidth, kHeight, 32, "Sprites")) Fail("cannot open a 1024 x 768 x 32 display");
  SetFrameLimit(50);
  PlaceMouse(kWidth / 2, kHeight / 2);

  // Sprites belong to the open display: they are loaded after it opens.
  LoadSprite(kWall, example::kWallFile);
  LoadSprite(kShip, example::kShipFile);
  LoadSprite(kBall, example::kBallFile);

  std::int32_t shipX = 200;
  std::int32_t shipY = 400;
  for (;;) {
    // Shows the frame drawn last time round, handles the host's events and waits until the
    // next frame is due; then the keys and the mouse are read once for the whole frame.
    PresentFrame();
    ReadKeyboard();
    ReadMouse();
    if (KeyReleased(kEscape)) break;
    // While another window has the focus there is nothing to draw into.
    if (!IsDisplayActive()) continue;

    if (KeyDown(kLeft)) shipX -= kShipSpeed;
    if (KeyDown(kRight)) shipX += kShipSpeed;
    if (KeyDown(kUp)) shipY -= kShipSpeed;
    if (KeyDown(kDown)) shipY += kShipSpeed;
    shipX = std::clamp(shipX, 0, kWidth - SpriteWidthOf(kShip));
    shipY = std::clamp(shipY, 0, kHeight - SpriteHeightOf(kShip));

    // Back to front: sky, wall, rocket, and the ball on top, centred on the mouse.
    ClearDisplay(kSky);
    DrawWall();
    DrawSprite(kShip, shipX, shipY);
    DrawSprite(kBall, MousePosX() - SpriteWidthOf(kBall) / 2, MousePosY() - SpriteHeightOf(kBall) / 2);
  }
  EndExample(0);
}
