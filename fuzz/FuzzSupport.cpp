// The fuzz targets' shared set-up.
#include "fuzz/FuzzSupport.h"

#include <cstring>

#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"

namespace fuzz {

void StartProgram() {
  // One flag for the whole process: later calls return at once, so each target's initializer can
  // call this freely.
  static bool started = false;
  if (started) return;
  started = true;
  MainHeap = HeapCreate(0, 4096, 0);
  ProgramInstance = GetModuleHandleA(nullptr);
  StartStrings();
  StartChain();
  StartFiles();
}

std::unique_ptr<std::uint8_t[]> ExactCopy(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
  // Skipped for an empty input, whose data pointer may be null; memcpy with a null pointer is
  // undefined even for zero bytes.
  if (size > 0) std::memcpy(copy.get(), data, size);
  return copy;
}

}  // namespace fuzz
