// Start-up and shutdown of the game around its frame loop, and the one end sequence.
#include "game/Entry.h"

#include "game/Catalogue.h"
#include "game/FrameLoop.h"
#include "game/GameDisplay.h"
#include "game/GameState.h"
#include "game/Loading.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/MessageBox.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Display.h"
#include "runtime/display/Drawing.h"
#include "runtime/display/Images.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/PictureFormats.h"
#include "runtime/display/Quads.h"
#include "runtime/input/Keyboard.h"
#include "runtime/input/Mouse.h"
#include "runtime/sound/Sound.h"
#include "runtime/window/Windows.h"

GameState Game;

namespace {

// The score box's title, "Результат" in the Windows-1251 code page.
constexpr char kScoreTitle[] = "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2";

void ShowScoreBox() {
  const std::int32_t start = TempPosition;
  StrFromInt(FloatToInt(Game.score), start);
  // No text at all rather than stale bytes, should TempString have failed to grow.
  const char* text = TempPosition > start ? TempStringBase + start : "";
  ShowMessage(kScoreTitle, text, 0);
  TempPosition = start;
}

}  // namespace

void StartLibraries() {
  StartStrings();
  StartChain();
  StartDrawing();
  StartFiles();
  ResetPictureDecoders();
  StartImages();
  StartMessageBox();
  StartGadgets();
  StartWindows();
}

void EndLibraries() {
  EndWindows();
  FreeAllQuads();
  EndSound();
  EndMouseInput();
  EndKeyboardInput();
  EndDisplay();
  EndImages();
  EndFiles();
}

void EndProgram() {
  EndLibraries();
  HeapDestroy(MainHeap);
  MainHeap = nullptr;
  ExitProcess(0);
}

void ErrorExit(const char* /*step*/) { EndProgram(); }

void StartSubsystems() {
  if (!InitDisplay()) ErrorExit("Init DirectX");
  if (!InitQuads()) ErrorExit("Init DirectX");
  if (!InitKeyboardInput()) ErrorExit("Init keyboard");
  if (!InitMouseInput()) ErrorExit("Init mouse");
  if (!EnableJpegPictures()) ErrorExit("JPEG decoder");
  if (!EnablePngPictures()) ErrorExit("PNG decoder");
}

void StartGame() {
  Game = {};
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartLibraries();
  Game.quitRequested = 0;
  StartSubsystems();
  ListInit(&Game.catalogue, sizeof(CatalogueEntry), nullptr, kGameListKind);
  SetUpDisplay("test", 50, 0);
  LoadGame();
}

void FinishGame() {
  StopSoundObject(kMusicSound);
  FreeSoundObject(kMusicSound);
  CloseGameDisplay();
  // Leaving with Escape while the bar is still up ends without a box.
  if (Game.barWidth <= 0) ShowScoreBox();
  EndProgram();
}

void GameEntry() {
  StartGame();
  PlayGame();
  FinishGame();
}
