// Test program main for the input libraries: makes MainHeap and runs the start routines the
// program entry runs before any library, once, before any test.
#include <gtest/gtest.h>

#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/display/PictureDecoders.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  MainHeap = HeapCreate(0, 4096, 0);
  ProgramInstance = GetModuleHandleA(nullptr);
  StartStrings();
  StartChain();
  StartFiles();
  ResetPictureDecoders();
  return RUN_ALL_TESTS();
}
