// Test program main for the runtime core: makes MainHeap and runs the core start routines
// once, as the program entry does, before any test runs.
#include <gtest/gtest.h>

#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/MessageBox.h"
#include "runtime/core/Strings.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  MainHeap = HeapCreate(0, 4096, 0);
  StartStrings();
  StartChain();
  StartFiles();
  StartMessageBox();
  return RUN_ALL_TESTS();
}
