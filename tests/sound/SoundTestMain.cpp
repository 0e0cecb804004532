// Test program main for the sound library: makes MainHeap and runs the start routines the
// program entry runs, then registers the decoders every test may meet, once.
#include <gtest/gtest.h>

#include "TestDecoder.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/sound/OggDecoder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  MainHeap = HeapCreate(0, 4096, 0);
  ProgramInstance = GetModuleHandleA(nullptr);
  StartStrings();
  StartChain();
  StartFiles();
  // The registry only grows, so its order is fixed here: Ogg first, as in the game, then the
  // scripted decoder the registry tests drive.
  EnableOggSounds();
  sound_test::RegisterTestDecoder();
  return RUN_ALL_TESTS();
}
