// The real game on the headless backend for benchmarks: started from the folder that holds its
// Data, on a stepped clock, and run pass by pass.
#pragma once

#include <cstdint>
#include <functional>

namespace bench_game {

// Makes the program's own folder, where the build puts Data, the working folder.
// Aborts when there is no Data there.
void EnterDataFolder();
// Puts the backend's clock and the display's busy waits on a stepped clock, so that pacing
// costs nothing, tells the backend to keep no copy of presented frames, and runs the game's
// start-up. The display is open and active afterwards.
void StartSteppedGame();
// One pass of the frame loop, one frame interval after the previous.
void NextPass();
// Runs `work` in a child process, which times it and ends: the processor time the work took
// there (all its threads), so that something that may run only once per process can be timed
// again and again, and a machine busy with other work does not count against it.
std::int64_t CpuNanosecondsInChild(const std::function<void()>& work);

}  // namespace bench_game
