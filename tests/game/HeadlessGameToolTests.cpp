// headless-game, the game's scripted runner: its command line, and a short run's report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/headless-game/GameScript.h"

namespace {

// One key script and whether ParseKeySpec must accept it.
struct SpecCase {
  const char* keyScript;
  bool valid;
};

// A script is a comma-separated list of holds, each a scan code, a colon and a first-last range of
// passes, kept in the order written.
TEST(HeadlessGameToolTest, KeySpecsNameAScanCodeAndARangeOfPasses) {
  const auto holds = ParseKeySpec("203:10-50,1:100-100");
  ASSERT_TRUE(holds.has_value());
  ASSERT_EQ(holds->size(), 2u);
  EXPECT_EQ((*holds)[0].scanCode, 203);
  EXPECT_EQ((*holds)[0].first, 10);
  EXPECT_EQ((*holds)[0].last, 50);
  EXPECT_EQ((*holds)[1].scanCode, 1);
  EXPECT_EQ((*holds)[1].first, 100);
  EXPECT_EQ((*holds)[1].last, 100);

  // Scan codes 0 to 255 pass while 256 and -1 fail; the first pass must be at least 1 and the last
  // no lower; spaces, trailing characters and an unfinished item after a comma each refuse the
  // whole script.
  const SpecCase cases[] = {
      {"0:1-1", true},    {"255:3-9", true}, {"203", false},    {"203:10", false}, {"203:50-10", false},
      {"256:1-2", false}, {"1:0-3", false},  {"x:1-2", false},  {"1:-3-4", false}, {"1:2-3,9", false},
      {"-1:1-2", false},  {"1: 2-3", false}, {"1:2-3x", false},
  };
  for (const SpecCase& test : cases) EXPECT_EQ(ParseKeySpec(test.keyScript).has_value(), test.valid) << test.keyScript;
}

// Each --png adds one shot in the order given, its pass and path split at the colon.
TEST(HeadlessGameToolTest, TheCommandLineIsReadWhole) {
  std::string error;
  const auto script = ParseGameScript({"--frames", "20", "--tick", "7", "--keys", "200:1-5", "--state", "--png",
                                       "3:a.png", "--png", "4:b.png", "--timing"},
                                      error);
  ASSERT_TRUE(script.has_value()) << error;
  EXPECT_EQ(script->frames, 20);
  EXPECT_EQ(script->tick, 7);
  EXPECT_EQ(script->keys.size(), 1u);
  EXPECT_TRUE(script->state);
  EXPECT_TRUE(script->timing);
  ASSERT_EQ(script->shots.size(), 2u);
  EXPECT_EQ(script->shots[1].pass, 4);
  EXPECT_EQ(script->shots[1].path, "b.png");

  // Each list is refused with error text: a flag without its value, zero frames, a negative tick,
  // a shot without a pass or a colon, and an unknown flag.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--frames"}, {"--frames", "0"}, {"--tick", "-5"}, {"--png", "3"}, {"--png", ":x.png"}, {"--fast"}}) {
    EXPECT_FALSE(ParseGameScript(bad, error).has_value()) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

// Runs the tool from the build's bin folder and returns what it printed.
std::string RunTool(const std::string& arguments, int& exitCode) {
  // GAME_BINARY_FOLDER and HEADLESS_GAME_PROGRAM join the adjacent literals, so they must expand
  // to string literals; stderr is discarded, so only printed lines are collected.
  const std::string command =
      "cd '" GAME_BINARY_FOLDER "' && '" HEADLESS_GAME_PROGRAM "' " + arguments + " 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // When popen fails, exitCode keeps the caller's value.
  if (!pipe) return output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  // A tool ended by a signal reports -1.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(HeadlessGameToolTest, EscapeLetGoEndsTheRunAfterOneLinePerPass) {
  int exitCode = -1;
  // Scan code 1 is held in pass 2 only.
  const std::string output = RunTool("--keys 1:2-2 --state --timing --frames 50", exitCode);
  EXPECT_EQ(exitCode, 0);
  std::istringstream lines(output);
  std::vector<std::string> passes;
  std::string line;
  while (std::getline(lines, line)) passes.push_back(line);
  // Three pass lines, then the timing line.
  ASSERT_EQ(passes.size(), 4u) << output;
  // Escape is held in pass 2 and seen let go in pass 3, which ends the game.
  EXPECT_EQ(passes[0], "1 0.00999999978 5.00500011 160 300 640 300 640 5 12 1");
  EXPECT_EQ(passes[2].substr(0, 2), "3 ");
  EXPECT_EQ(passes[3].substr(0, 8), "pass_us ");
}

TEST(HeadlessGameToolTest, BadArgumentsAreRefused) {
  int exitCode = -1;
  RunTool("--keys 1:5", exitCode);
  // The key spec has no pass range, and the tool refuses it with code 2.
  EXPECT_EQ(exitCode, 2);
}

}  // namespace
