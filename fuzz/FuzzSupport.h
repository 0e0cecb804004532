// What every fuzz target shares: the program set-up the runtime expects and exactly sized
// copies of an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/Checksums.h"

namespace fuzz {

// MainHeap, the program instance and the start routines the program entry runs, once.
void StartProgram();

// A copy of the input in a block of exactly `size` bytes, so that a read past its end is
// caught by the address sanitizer like a read past the input itself.
std::unique_ptr<std::uint8_t[]> ExactCopy(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
