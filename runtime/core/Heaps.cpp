// The runtime's heaps and the process-wide values shared with the program entry.
#include "runtime/core/Heaps.h"

HANDLE MainHeap = nullptr;
HANDLE ChainHeap = nullptr;
HANDLE StringHeap = nullptr;
HINSTANCE ProgramInstance = nullptr;

void* AllocateRecord(SIZE_T size, void (*initialise)(void* record)) {
  void* record = HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, size);
  if (record && initialise) initialise(record);
  return record;
}
