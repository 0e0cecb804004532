// The game's entry, its start of the runtime libraries and the one end sequence every path takes.
#pragma once

// The whole program: start-up, the game, shutdown. Never returns; the process ends with code 0.
[[noreturn]] void GameEntry();
// Runs the start routines of the runtime libraries in their fixed order.
void StartLibraries();
// Runs the end routines of the runtime libraries in their fixed order.
void EndLibraries();
// Ends the libraries, destroys MainHeap and ends the process with exit code 0.
[[noreturn]] void EndProgram();
// A start-up step failed: ends the program silently through EndProgram. `step` names the step.
[[noreturn]] void ErrorExit(const char* step);
