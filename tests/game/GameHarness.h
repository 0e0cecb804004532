// What the game's tests share: the game's pictures made once in a temporary folder, child
// processes in which the game may start the runtime and end the process as it does, and passes
// of the frame loop on the headless backend's stepped clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

namespace game_test {

// A folder holding Data with the game's eight pictures (the music is left out: making it takes
// seconds, and a missing music file only means a silent game). Made once per test program.
const std::filesystem::path& PictureFolder();
// A new empty temporary folder of its own for one test.
std::filesystem::path FreshFolder(const char* name);
// Writes a file of these bytes, making its folders.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Puts the display's busy waits and the tick count on the headless backend's stepped clock,
// starting at `tick` milliseconds.
void UseSteppedTime(std::int64_t tick);
// The game's start-up from `folder`, on the stepped clock; the display is open and active.
void StartGameIn(const std::filesystem::path& folder);
// One pass of the frame loop, one frame interval after the previous.
void Pass();
// Queues a key's press or release; the next pass's present delivers it.
void PressKey(int scanCode);
void ReleaseKey(int scanCode);

// Runs `body` in a child process, so that the runtime it starts dies with it. The test fails
// when an assertion fails in the child, or when the child ends before the body's end.
void RunInChild(const std::function<void()>& body);

}  // namespace game_test
