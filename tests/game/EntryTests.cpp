// The program's entry and its one end sequence: every path ends the process with code 0 after
// the end routines ran and MainHeap was destroyed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "game/GameState.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"

namespace {

// Reports at exit whether MainHeap was destroyed, so the parent can read it from stderr.
void ReportMainHeapAtExit() {
  std::fprintf(stderr, "main heap %s\n", platform::IsHeap(MainHeap) ? "alive" : "destroyed");
}

// One pass of the game, after which the loop ends as if Escape had been let go.
void OnePassThenQuit() {
  RunGamePass();
  Game.quitRequested = 1;
}

TEST(EntryDeathTest, TheProgramEndsWithCodeZeroAndDestroysMainHeap) {
  EXPECT_EXIT(
      {
        std::atexit(ReportMainHeapAtExit);
        gamePassRunner = OnePassThenQuit;
        GameEntry();
      },
      ::testing::ExitedWithCode(0), "main heap destroyed");
}

TEST(EntryDeathTest, ErrorExitRunsTheEndRoutinesAndEndsWithCodeZero) {
  std::string path = (std::filesystem::temp_directory_path() / "entry-error-exit.txt").string();
  std::filesystem::remove(path);
  EXPECT_EXIT(
      {
        MainHeap = HeapCreate(0, 4096, 0);
        StartLibraries();
        ObjectNumber file = CreateFileObject(AnyNumber, path.c_str());
        WriteTextLine(file, "still buffered");
        ErrorExit("Init keyboard");
      },
      ::testing::ExitedWithCode(0), "");
  // The end routines closed the file, and so wrote out what was still in its buffer.
  std::ifstream in(path, std::ios::binary);
  std::string contents{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(contents, "still buffered\r\n");
  std::filesystem::remove(path);
}

TEST(EntryDeathTest, EndProgramReleasesEveryBlockOfMainHeap) {
  EXPECT_EXIT(
      {
        MainHeap = HeapCreate(0, 4096, 0);
        StartLibraries();
        for (int i = 0; i < 10; ++i) HeapAlloc(MainHeap, 0, 100);
        HANDLE heap = MainHeap;
        std::int64_t before = platform::AllHeapCounts().liveBlocks;
        std::int64_t held = platform::HeapCountsOf(heap).liveBlocks;
        static std::int64_t expectedAfter;
        expectedAfter = before - held;
        std::atexit([] {
          std::fprintf(stderr, "%s\n",
                       platform::AllHeapCounts().liveBlocks == expectedAfter ? "all released" : "blocks left");
        });
        EndProgram();
      },
      ::testing::ExitedWithCode(0), "all released");
}

}  // namespace
