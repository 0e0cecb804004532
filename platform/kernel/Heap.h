// Private heaps: growable blocks of memory that can be released all at once, with live counts.
#pragma once

#include "platform/kernel/Types.h"

constexpr DWORD HEAP_NO_SERIALIZE = 0x00000001;
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;

// Creates a heap. Without HEAP_NO_SERIALIZE every call on it takes the heap's lock.
// maximumSize 0 means growable without limit; otherwise allocations beyond it fail.
HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
// Allocates a block; HEAP_ZERO_MEMORY clears it. Null when the heap is invalid or full.
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// Resizes a block, keeping its contents; with HEAP_ZERO_MEMORY a grown tail is cleared.
// Null on failure, the old block then stays valid and unchanged.
LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes);
// Frees a block of this heap; a null block is accepted. FALSE for a foreign block.
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
// Releases the heap and every block still held in it.
BOOL HeapDestroy(HANDLE heap);

namespace platform {

// What a heap holds now, so that tests can see leaks, and how often it was asked for memory,
// so that benchmarks can count the allocations of a piece of work.
struct HeapCounts {
  std::int64_t liveBlocks = 0;
  std::int64_t liveBytes = 0;
  std::int64_t allocations = 0;  // successful HeapAlloc and HeapReAlloc calls since HeapCreate
};

// Counts of one heap; zeros for a handle that names no heap.
HeapCounts HeapCountsOf(HANDLE heap);
// Counts summed over every heap that exists.
HeapCounts AllHeapCounts();
// True while the handle names a heap that has not been destroyed.
bool IsHeap(HANDLE heap);
// Caps a heap's live bytes from now on (0 lifts the cap), so tests can make allocations fail.
void SetHeapLimit(HANDLE heap, SIZE_T maximumLiveBytes);

}  // namespace platform
