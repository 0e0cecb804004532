// The command line of headless-game: how many passes, the clock's start, the keys held over
// ranges of passes, and what to report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A key held down from pass `first` to pass `last`, both included (passes count from 1).
struct KeyHold {
  int scanCode;
  int first;
  int last;
};

// A frame to write: the one presented at `pass`.
struct FrameShot {
  int pass;
  std::string path;
};

// What one run of headless-game does.
struct GameScript {
  int frames = 0;              // 0: no limit, the game ends by itself
  std::int64_t tick = 100000;  // the stepped clock's start, in milliseconds
  std::vector<KeyHold> keys;
  bool state = false;  // one line of the driving model per active pass
  std::vector<FrameShot> shots;
  bool timing = false;  // median and 99th percentile of the passes' work at the end
};

// Parses "203:10-50,1:100-100": a scan code 0-255 and a range of passes, comma-separated.
std::optional<std::vector<KeyHold>> ParseKeySpec(const std::string& keyScript);
// Parses the arguments after the program's name; nullopt (and a message in `error`) when they
// are not understood.
std::optional<GameScript> ParseGameScript(const std::vector<std::string>& arguments, std::string& error);
