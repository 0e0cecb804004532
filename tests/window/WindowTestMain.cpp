// Test program main for the window library: makes MainHeap and runs the start routines the
// program entry runs before the windows' own, then those, once, before any test runs.
#include <gtest/gtest.h>

#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/window/Windows.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  MainHeap = HeapCreate(0, 4096, 0);
  ProgramInstance = GetModuleHandleA(nullptr);
  StartStrings();
  StartChain();
  StartGadgets();
  StartWindows();
  return RUN_ALL_TESTS();
}
