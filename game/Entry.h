// The game's entry, its start-up and shutdown around the frame loop, the start and end of the
// runtime libraries, and the one end sequence every path takes.
#pragma once

// The whole program: start-up, the game, shutdown. Never returns; the process ends with code 0.
[[noreturn]] void GameEntry();

// Everything before the frame loop: the state cleared, MainHeap, the libraries, the six checks,
// the display and the loading. A failed check ends the program through ErrorExit.
void StartGame();
// Starts display, quads, keyboard, mouse and the JPEG and PNG decoders, testing each at once;
// the first that fails ends the program through ErrorExit.
void StartSubsystems();
// Everything after the frame loop: the music stopped, the display closed, the score box when
// the bar ran out, then EndProgram.
[[noreturn]] void FinishGame();

// Runs the start routines of the runtime libraries in their fixed order.
void StartLibraries();
// Runs the end routines of the runtime libraries in their fixed order.
void EndLibraries();
// Ends the libraries, destroys MainHeap and ends the process with exit code 0.
[[noreturn]] void EndProgram();
// A start-up step failed: ends the program silently through EndProgram. `step` names the step.
[[noreturn]] void ErrorExit(const char* step);
