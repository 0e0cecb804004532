// The queue of events the window procedure records: one node per event on MainHeap, a repeat
// of the newest event merged into it.
#include "runtime/core/Heaps.h"
#include "runtime/window/WindowInternals.h"

void QueueWindowEvent(std::int32_t code, ObjectNumber window) {
  if (!WindowLibrary) return;
  WindowEventNode* last = WindowLibrary->lastEvent;
  if (last && last->code == code && last->window == window) return;
  auto* node = static_cast<WindowEventNode*>(HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, sizeof(WindowEventNode)));
  if (!node) return;
  node->code = code;
  node->window = window;
  if (last)
    last->next = node;
  else
    WindowLibrary->firstEvent = node;
  WindowLibrary->lastEvent = node;
}

std::int32_t TakeWindowEvent(WindowEvent* event) {
  if (!WindowLibrary || !WindowLibrary->firstEvent || !event) return 0;
  WindowEventNode* node = WindowLibrary->firstEvent;
  *event = {node->code, node->window};
  WindowLibrary->firstEvent = node->next;
  if (!node->next) WindowLibrary->lastEvent = nullptr;
  HeapFree(MainHeap, 0, node);
  return 1;
}

void DropWindowEvents() {
  WindowEvent ignored{};
  while (TakeWindowEvent(&ignored)) {
  }
}
