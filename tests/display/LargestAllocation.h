// The largest single allocation a piece of work makes, as the address sanitizer's allocator
// reports it: how a test sees that a hostile header did not make a loader allocate what it
// claims. Without the sanitizer nothing is watched.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARGEST_ALLOCATION_WATCHED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define LARGEST_ALLOCATION_WATCHED 1
#endif
#ifdef LARGEST_ALLOCATION_WATCHED
#include <sanitizer/allocator_interface.h>
#endif

namespace allocation_test {

#ifdef LARGEST_ALLOCATION_WATCHED
inline constexpr bool kAllocationsWatched = true;

inline std::atomic<bool> watching{false};
inline std::atomic<std::size_t> largestSeen{0};

inline void OnMalloc(const volatile void* /*block*/, std::size_t size) {
  if (watching && size > largestSeen) largestSeen = size;
}
inline void OnFree(const volatile void* /*block*/) {}
#else
inline constexpr bool kAllocationsWatched = false;
#endif

// The largest single allocation `work` makes; 0 when allocations are not watched.
template <typename Work>
std::size_t LargestAllocationDuring(Work work) {
#ifdef LARGEST_ALLOCATION_WATCHED
  // The sanitizer keeps a few hook pairs for the life of the process: this one goes in once.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  EXPECT_TRUE(installed);
  largestSeen = 0;
  watching = true;
  work();
  watching = false;
  return largestSeen;
#else
  work();
  return 0;
#endif
}

}  // namespace allocation_test
