// The game tests' harness: pictures, child processes, stepped passes.
#include "tests/game/GameHarness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "platform/backend/headless/Headless.h"
#include "tools/data/GameData.h"
#include "tools/headless-game/SteppedClock.h"

namespace game_test {
namespace {

namespace headless = platform::headless;

// Removes the folders this test program made when it ends (not when a child ends).
class FolderCleanUp : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const std::filesystem::path& folder : made) std::filesystem::remove_all(folder);
  }
  std::vector<std::filesystem::path> made;
};

FolderCleanUp* const cleanUp = static_cast<FolderCleanUp*>(::testing::AddGlobalTestEnvironment(new FolderCleanUp));

std::filesystem::path MakePictureFolder() {
  std::filesystem::path folder = FreshFolder("pictures");
  for (const DataFile& file : GameDataFiles()) {
    const std::string path = file.path;
    if (path.ends_with(".ogg")) continue;
    const Bytes bytes = file.make();
    WriteFile(folder / path, std::string(bytes.begin(), bytes.end()));
  }
  return folder;
}

}  // namespace

const std::filesystem::path& PictureFolder() {
  static const std::filesystem::path folder = MakePictureFolder();
  return folder;
}

std::filesystem::path FreshFolder(const char* name) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lanes-game-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  cleanUp->made.push_back(folder);
  return folder;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void UseSteppedTime(std::int64_t tick) { UseSteppedGameClock(tick); }

void StartGameIn(const std::filesystem::path& folder) {
  std::filesystem::current_path(folder);
  UseSteppedTime(100000);
  StartGame();
}

void Pass() {
  AdvanceOneFrame();
  RunGamePass();
}

void PressKey(int scanCode) { headless::QueueKey(scanCode, true); }
void ReleaseKey(int scanCode) { headless::QueueKey(scanCode, false); }

void RunInChild(const std::function<void()>& body) {
  // The child's code when the body ran to its end without a failure: not 0, which is what a
  // program that ended itself inside the body leaves.
  constexpr int kBodyDone = 42;
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    body();
    // exit, not _Exit: the sanitizers' leak check runs at exit.
    std::exit(::testing::Test::HasFailure() ? 1 : kBodyDone);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child did not end by itself, status " << status;
  EXPECT_NE(WEXITSTATUS(status), 0) << "the program ended the child before the test's end";
  EXPECT_NE(WEXITSTATUS(status), 1) << "the child reported a failure";
  EXPECT_EQ(WEXITSTATUS(status), kBodyDone);
}

}  // namespace game_test
