// The runtime's three private heaps and the process-wide values the program entry shares.
#pragma once

#include "platform/kernel/Heap.h"

// Object tables, lists, library state records and buffers. Made by the program entry before
// any start routine and destroyed by it just before the process ends.
extern HANDLE MainHeap;
// Chain nodes, hence every object made for AnyNumber. Made by StartChain; never destroyed.
extern HANDLE ChainHeap;
// TempString and string variables; unserialised, main thread only. Made by StartStrings.
extern HANDLE StringHeap;
// The program's instance handle, for window classes and resources.
extern HINSTANCE ProgramInstance;

// A zero-filled block of `size` bytes from MainHeap for a library's process-wide state;
// `initialise` (when given) runs on it first. Null when the heap cannot give the block.
void* AllocateRecord(SIZE_T size, void (*initialise)(void* record));
