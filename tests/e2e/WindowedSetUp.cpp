// The game's start-up with its display in a window instead of on the full screen, on the real
// host: the libraries and the six checks as the game runs them, then the windowed branch of
// SetUpDisplay. A desktop below 32 bits per pixel is refused there with a message box, and the
// program ends with code 0 once it is closed; on any other desktop the window opens and the
// program closes it again and ends, with code 0 as well.
#include "game/Entry.h"
#include "game/GameDisplay.h"
#include "game/GameState.h"
#include "runtime/core/Lifecycle.h"

int main() {
  Game = {};
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartLibraries();
  StartSubsystems();
  SetUpDisplay("test", 50, 1);
  CloseGameDisplay();
  EndProgram();
}
