// Start-up and shutdown of the game around its frame loop, and the one end sequence.
#include "game/Entry.h"

#include "game/GameState.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"

GameState Game;

void StartLibraries() {
  StartStrings();
  StartChain();
  StartFiles();
}

void EndLibraries() { EndFiles(); }

void EndProgram() {
  EndLibraries();
  HeapDestroy(MainHeap);
  MainHeap = nullptr;
  ExitProcess(0);
}

void ErrorExit(const char* /*step*/) { EndProgram(); }

void GameEntry() {
  Game = {};
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartLibraries();
  Game.quitRequested = 0;
  EndProgram();
}
