// Chains of heap nodes, newest first.
#include "runtime/core/Chain.h"

#include "runtime/core/Heaps.h"

// A growable heap (maximum size 0) with 1024 bytes committed at first.
void StartChain() { ChainHeap = HeapCreate(0, 1024, 0); }

void* ChainAdd(ChainHead& head, SIZE_T dataSize) {
  // Links and data share one block; zero-filling leaves the new head's prev null.
  auto* node = static_cast<ChainNode*>(HeapAlloc(ChainHeap, HEAP_ZERO_MEMORY, sizeof(ChainNode) + dataSize));
  if (!node) return nullptr;
  if (head) {
    head->prev = node;
    node->next = head;
  }
  head = node;
  return ChainDataOf(node);
}

void* ChainFind(ChainHead head, const void* handle) {
  for (ChainNode* node = head; node; node = node->next)
    if (ChainDataOf(node) == handle) return ChainDataOf(node);
  return nullptr;
}

void ChainRemove(ChainHead& head, void* handle) {
  ChainNode* node = ChainNodeOf(handle);
  // A node other than the head has a newer node, so its prev is set.
  if (node == head) {
    head = node->next;
    if (head) head->prev = nullptr;
  } else {
    node->prev->next = node->next;
    if (node->next) node->next->prev = node->prev;
  }
  HeapFree(ChainHeap, 0, node);
}
