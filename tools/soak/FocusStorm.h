// Focus storms: the headless game played twice from the same start, with the same keys, once
// straight through and once losing and regaining the focus again and again at random moments.
// At every equal count of active passes the two must show the same frame, and after every
// return every sprite's pixels must be the same.
#pragma once

#include <cstdint>
#include <string>

struct StormOptions {
  int losses = 10'000;
  std::uint32_t seed = 1;
};

struct StormReport {
  int losses = 0;
  int activePasses = 0;    // of each of the two runs
  int inactivePasses = 0;  // of the run with the losses
  int framesCompared = 0;
  int spriteChecks = 0;  // sprite sets compared, one after each return
  std::string fault;     // the first difference or failure; empty when all matched
};

// Plays both runs from the Data folder in the working directory, each in a child process of
// its own (the runtime starts once per process), and compares what they saw.
StormReport RunFocusStorm(const StormOptions& options);
