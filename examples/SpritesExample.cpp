// The first program to read: a full-screen display with a brick wall, a rocket steered with
// the arrow keys, a ball that follows the mouse, cars drawn as quads over a road, a frame
// counter, looping music and a horn on Space. Releasing Escape ends it. With --windowed the
// same scene is stretched over a borderless window as large as the desktop.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "examples/ExampleScene.h"
#include "platform/user/Messages.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/MessageBox.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Display.h"
#include "runtime/display/Drawing.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/PictureFormats.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"
#include "runtime/input/Keyboard.h"
#include "runtime/input/Mouse.h"
#include "runtime/sound/OggDecoder.h"
#include "runtime/sound/Sound.h"
#include "runtime/window/Desktop.h"
#include "runtime/window/Windows.h"

namespace {

constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 768;
constexpr std::int32_t kDepth = 32;

// The window of the windowed mode: a borderless pop-up (WS_POPUP) centred on the screen.
constexpr std::uint32_t kPopupCentred = 0x80000000u | kCentreOnScreen;
constexpr std::uint32_t kMessageIconError = 0x10;  // MB_ICONERROR

// Keys are scan codes; the arrows are extended keys, with bit 7 set.
constexpr std::int32_t kEscape = 1, kSpace = 0x39, kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0;

// Sprite numbers are ours to choose; each load puts a picture under one.
constexpr ObjectNumber kWall = 1, kShip = 2, kBall = 3, kCar = 4, kBackdrop = 5;
// Quads have numbers of their own; several quads may show the same sprite.
constexpr ObjectNumber kBackdropQuad = 1, kCarQuad = 2, kBigCarQuad = 3, kGlowingCarQuad = 4;
// And so do sounds.
constexpr ObjectNumber kMusic = 0, kHorn = 1;

// The road and its cars sit in the top-left corner, clear of the rocket's and the ball's paths.
constexpr std::int32_t kBackdropX = 16, kBackdropY = 16;
constexpr std::int32_t kOpaque = 255;
// Direct3D blend factors: the source weighted by its alpha plus the destination weighted by
// the back buffer's alpha, which is opaque, so the car's colour is added to the road's.
constexpr std::int32_t kBlendSourceAlpha = 5, kBlendDestAlpha = 7;

constexpr std::int32_t kShipSpeed = 6;  // pixels per frame while an arrow key is held
constexpr std::int32_t kWallRows = 2;   // rows of wall tiles along the bottom of the screen

// ClearDisplay takes a colour with red in the low byte.
constexpr std::uint32_t kSky = example::kSkyBlue << 16 | example::kSkyGreen << 8 | example::kSkyRed;

// The runtime's end routines, then the end of the process. Everything the program made (the
// quads, the sounds, the sprites, the display's surfaces, the input devices) is given back here.
[[noreturn]] void EndExample(UINT exitCode) {
  FreeAllQuads();
  EndSound();
  CloseDisplay();
  EndWindows();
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

// The exclusive full-screen display: the program has the screen to itself.
void OpenFullScreen() {
  if (!OpenFullDisplay(kWidth, kHeight, kDepth, "Sprites")) Fail("cannot open a 1024 x 768 x 32 display");
}

// A display inside a window shares the desktop, and takes the desktop's colour depth: one below
// 32 bits per pixel is refused. The window covers the desktop, stays above other windows, and
// the 1024 × 768 picture is stretched over all of it.
void OpenInDesktopWindow() {
  if (DesktopBitsPerPixel() < kDepth) {
    ShowMessage("", "The desktop must show at least 32 bits per pixel.", kMessageIconError);
    EndExample(0);
  }
  const auto window = static_cast<ObjectNumber>(
      OpenWindowObject(AnyNumber, 0, 0, DesktopWidth(), DesktopHeight(), "Sprites", kPopupCentred));
  if (!window) Fail("cannot open a window");
  SetWindowBackground(window, 0);
  KeepWindowOnTop(window, 1);
  if (!OpenDisplayInWindow(WindowHandleOf(window), 0, 0, kWidth, kHeight, 1, 0, 0))
    Fail("cannot open a display in the window");
}

// A display in a window leaves the window's messages to the program, which takes and handles
// them before each frame; the keys and the mouse reach the input devices on the way.
void HandleWindowMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Picture paths are Windows paths, relative to the working directory: run from the folder
// that holds ExampleData.
std::string DataPath(const char* file) { return std::string(example::kDataFolder) + "\\" + file; }

// Mode 0 for the BMP sprites drawn with DrawSprite; ModeTexture for the pictures quads show,
// with ModeAlpha as well to keep a PNG's alpha channel.
void LoadSprite(ObjectNumber number, const char* file, std::int32_t mode = 0) {
  const std::string path = DataPath(file);
  if (!LoadSpriteFile(number, path.c_str(), mode)) Fail(("cannot load " + path).c_str());
}

void MakeQuad(ObjectNumber quad, ObjectNumber sprite) {
  if (!CreateQuad(quad, sprite)) Fail("cannot make a quad");
}

// Sound is a nicety: without a sound device every sound call does nothing, and the example
// runs silent.
void StartSound() {
  if (!InitSoundSystem()) {
    std::fprintf(stderr, "sprites_example: no sound device, running silent\n");
    return;
  }
  EnableOggSounds();
  if (!LoadSoundFile(kMusic, DataPath(example::kMusicFile).c_str()) ||
      !LoadSoundFile(kHorn, DataPath(example::kHornFile).c_str()))
    Fail("cannot load the sounds");
  PlaySoundObject(kMusic, kSoundLoop);
}

// The road, one car as it is, one twice its size and one glowing, added onto what is below.
void DrawRoad() {
  if (!BeginQuads()) return;
  DrawQuad(kBackdropQuad, kBackdropX, kBackdropY, kOpaque);
  DrawQuad(kCarQuad, kBackdropX + 64, kBackdropY + 56, kOpaque);
  DrawQuad(kBigCarQuad, kBackdropX + 184, kBackdropY + 24, kOpaque);
  SetQuadBlending(kBlendSourceAlpha, kBlendDestAlpha);
  DrawQuad(kGlowingCarQuad, kBackdropX + 320, kBackdropY + 88, kOpaque);
  EndQuads();
}

// Text goes through the drawing library onto the back buffer, after the quads, in the pale
// strip along the bottom of the road.
void DrawFrameCounter(std::int32_t frame) {
  if (!BeginDrawing(DisplayDrawTarget())) return;
  SetDrawingMode(kDrawTransparent);
  const std::string text = "Frame " + std::to_string(frame);
  DrawTextAt(kBackdropX + 12, kBackdropY + example::kBackdropHeight - 32, text.c_str());
  EndDrawing();
}

// Covers the bottom of the screen with copies of the wall tile.
void DrawWall() {
  const std::int32_t tileWidth = SpriteWidthOf(kWall);
  const std::int32_t tileHeight = SpriteHeightOf(kWall);
  for (std::int32_t y = kHeight - kWallRows * tileHeight; y < kHeight; y += tileHeight)
    for (std::int32_t x = 0; x < kWidth; x += tileWidth) DrawSprite(kWall, x, y);
}

}  // namespace

int main(int argc, char** argv) {
  const bool windowed = argc > 1 && std::string_view(argv[1]) == "--windowed";
  // What every program of the runtime does first: its instance, the main heap, and the start
  // routines of the libraries the display stands on.
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartStrings();
  StartChain();
  StartFiles();
  StartDrawing();
  StartMessageBox();
  StartWindows();
  // PNG and JPEG files are read through the decoder registry; BMP files need no decoder.
  ResetPictureDecoders();
  EnableJpegPictures();
  EnablePngPictures();

  // Quads draw with the display's Direct3D device, so they start after the display.
  if (!InitDisplay() || !InitQuads() || !InitKeyboardInput() || !InitMouseInput())
    Fail("cannot start the display, the quads or the input");
  if (windowed)
    OpenInDesktopWindow();
  else
    OpenFullScreen();
  SetFrameLimit(50);
  PlaceMouse(kWidth / 2, kHeight / 2);

  // Sprites belong to the open display: they are loaded after it opens.
  LoadSprite(kWall, example::kWallFile);
  LoadSprite(kShip, example::kShipFile);
  LoadSprite(kBall, example::kBallFile);
  LoadSprite(kCar, example::kCarFile, ModeTexture | ModeAlpha);
  LoadSprite(kBackdrop, example::kBackdropFile, ModeTexture);
  MakeQuad(kBackdropQuad, kBackdrop);
  MakeQuad(kCarQuad, kCar);
  MakeQuad(kBigCarQuad, kCar);
  ResizeQuad(kBigCarQuad, 2 * example::kCarWidth, 2 * example::kCarHeight);
  MakeQuad(kGlowingCarQuad, kCar);
  StartSound();

  std::int32_t shipX = 200;
  std::int32_t shipY = 400;
  std::int32_t frame = 0;
  for (;;) {
    // Shows the frame drawn last time round, handles the host's events and waits until the
    // next frame is due; then the keys and the mouse are read once for the whole frame.
    if (windowed) HandleWindowMessages();
    PresentFrame();
    ReadKeyboard();
    ReadMouse();
    if (KeyReleased(kEscape)) break;
    if (KeyReleased(kSpace)) PlaySoundObject(kHorn, 0);
    // While another window has the focus there is nothing to draw into (full screen), or
    // nobody looking (in a window).
    if (!IsDisplayActive()) continue;

    if (KeyDown(kLeft)) shipX -= kShipSpeed;
    if (KeyDown(kRight)) shipX += kShipSpeed;
    if (KeyDown(kUp)) shipY -= kShipSpeed;
    if (KeyDown(kDown)) shipY += kShipSpeed;
    shipX = std::clamp(shipX, 0, kWidth - SpriteWidthOf(kShip));
    shipY = std::clamp(shipY, 0, kHeight - SpriteHeightOf(kShip));

    // Back to front: sky, wall, rocket, the ball centred on the mouse, then the road and its
    // cars, and the counter over them.
    ClearDisplay(kSky);
    DrawWall();
    DrawSprite(kShip, shipX, shipY);
    DrawSprite(kBall, MousePosX() - SpriteWidthOf(kBall) / 2, MousePosY() - SpriteHeightOf(kBall) / 2);
    DrawRoad();
    DrawFrameCounter(++frame);
  }
  EndExample(0);
}
