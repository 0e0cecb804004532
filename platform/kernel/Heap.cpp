// Private heaps over the C allocator: each block carries a header linking it into its heap,
// so that destroying a heap frees everything it still holds and the heap can count its blocks.
#include "platform/kernel/Heap.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Stamped into each live block's header and cleared before that memory is freed or handed to
// realloc, so HeaderOf rejects pointers that no longer name a live block of this heap.
constexpr std::uint64_t kBlockMagic = 0x4B4C4248'4C414E45ull;

// Sits directly in front of every payload; alignas(16) rounds its size up to a multiple of 16, so
// the payload starts a whole number of 16-byte steps past the start of the allocation.
struct alignas(16) BlockHeader {
  struct Heap* owner;
  // prev and next chain the heap's live blocks into a doubly linked list whose head is
  // Heap::newest.
  BlockHeader* prev;
  BlockHeader* next;
  // The byte count the caller asked for, without the header; freeing or resizing subtracts it from
  // liveBytes.
  SIZE_T size;
  std::uint64_t magic;
};

struct Heap {
  // A slot is free while this is false; HeapCreate stores it with release only after the other
  // fields are set, so HeapOf's acquire load sees them filled in.
  std::atomic<bool> alive{false};
  bool serialized = false;
  SIZE_T limit = 0;  // 0: no cap on the live bytes
  // Taken by HeapGuard only for serialized heaps, but HeapDestroy takes it in every case.
  std::mutex lock;
  BlockHeader* newest = nullptr;
  platform::HeapCounts counts;
};

// Heaps live in a fixed pool, so a handle is checked by its address alone and a stale
// handle never points at freed memory. Slots are reused after HeapDestroy.
constexpr std::size_t kMaxHeaps = 256;
std::array<Heap, kMaxHeaps> heapPool;
// Serialises claiming a slot in HeapCreate against releasing one in HeapDestroy.
std::mutex poolLock;

// Accepts only an address at the start of a pool slot: if sizeof(Heap) were 128, first + 256 would
// name slot 2 and first + 200 would be rejected by the modulo test.
Heap* HeapOf(HANDLE handle) {
  auto address = reinterpret_cast<std::uintptr_t>(handle);
  auto first = reinterpret_cast<std::uintptr_t>(heapPool.data());
  if (address < first || address >= first + sizeof(heapPool)) return nullptr;
  if ((address - first) % sizeof(Heap) != 0) return nullptr;
  Heap* heap = static_cast<Heap*>(handle);
  return heap->alive.load(std::memory_order_acquire) ? heap : nullptr;
}

// Takes the heap's lock unless the heap or the call asks for no serialisation.
class HeapGuard {
 public:
  // heap_ stays null, and nothing is locked or unlocked, when the heap was created with
  // HEAP_NO_SERIALIZE or this call passes it.
  HeapGuard(Heap* heap, DWORD flags)
      : heap_(heap->serialized && !(flags & HEAP_NO_SERIALIZE) ? heap : nullptr) {
    if (heap_) heap_->lock.lock();
  }
  ~HeapGuard() {
    if (heap_) heap_->lock.unlock();
  }
  HeapGuard(const HeapGuard&) = delete;
  HeapGuard& operator=(const HeapGuard&) = delete;

 private:
  Heap* heap_;
};

void* PayloadOf(BlockHeader* header) { return header + 1; }

// Checks the owner as well as the magic, so a live block of another heap is refused.
BlockHeader* HeaderOf(Heap* heap, void* block) {
  if (!block) return nullptr;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  if (header->magic != kBlockMagic || header->owner != heap) return nullptr;
  return header;
}

// Example: with limit 1000 and 900 live bytes, a 100-byte request passes and a 101-byte one fails.
bool WithinLimit(const Heap* heap, SIZE_T liveBytesAfter) {
  return heap->limit == 0 || liveBytesAfter <= heap->limit;
}

void Link(Heap* heap, BlockHeader* header) {
  header->prev = nullptr;
  header->next = heap->newest;
  if (heap->newest) heap->newest->prev = header;
  heap->newest = header;
}

// Only the neighbours and the head are updated; the header's own prev and next are left as they
// were.
void Unlink(Heap* heap, BlockHeader* header) {
  if (header->prev) header->prev->next = header->next;
  else heap->newest = header->next;
  if (header->next) header->next->prev = header->prev;
}

}  // namespace

// initialSize is ignored; the first free slot is taken, and null comes back once all 256 slots are
// alive.
HANDLE HeapCreate(DWORD options, SIZE_T /*initialSize*/, SIZE_T maximumSize) {
  std::lock_guard guard(poolLock);
  for (Heap& heap : heapPool) {
    if (heap.alive.load(std::memory_order_relaxed)) continue;
    heap.serialized = !(options & HEAP_NO_SERIALIZE);
    heap.limit = maximumSize;
    heap.newest = nullptr;
    heap.counts = {};
    heap.alive.store(true, std::memory_order_release);
    return &heap;
  }
  return nullptr;
}

LPVOID HeapAlloc(HANDLE handle, DWORD flags, SIZE_T bytes) {
  Heap* heap = HeapOf(handle);
  // The cap keeps sizeof(BlockHeader) + bytes from wrapping around.
  if (!heap || bytes > SIZE_MAX / 2) return nullptr;
  HeapGuard guard(heap, flags);
  // Checked before allocating, so a refusal leaves the list and the counts untouched.
  if (!WithinLimit(heap, static_cast<SIZE_T>(heap->counts.liveBytes) + bytes)) return nullptr;
  auto* header = static_cast<BlockHeader*>(
      (flags & HEAP_ZERO_MEMORY) ? std::calloc(1, sizeof(BlockHeader) + bytes)
                                 : std::malloc(sizeof(BlockHeader) + bytes));
  if (!header) return nullptr;
  header->owner = heap;
  header->size = bytes;
  header->magic = kBlockMagic;
  Link(heap, header);
  heap->counts.liveBlocks += 1;
  heap->counts.liveBytes += static_cast<std::int64_t>(bytes);
  heap->counts.allocations += 1;
  return PayloadOf(header);
}

LPVOID HeapReAlloc(HANDLE handle, DWORD flags, LPVOID block, SIZE_T bytes) {
  Heap* heap = HeapOf(handle);
  if (!heap || bytes > SIZE_MAX / 2) return nullptr;
  HeapGuard guard(heap, flags);
  BlockHeader* header = HeaderOf(heap, block);
  if (!header) return nullptr;
  SIZE_T oldSize = header->size;
  // Example: 500 live bytes, a 200-byte block resized to 300 gives 600.
  SIZE_T liveAfter = static_cast<SIZE_T>(heap->counts.liveBytes) - oldSize + bytes;
  // Shrinking or keeping the size is never refused, even if a lowered limit is already exceeded.
  if (bytes > oldSize && !WithinLimit(heap, liveAfter)) return nullptr;

  // realloc may move or free the old memory, so the block leaves the list and loses its stamp
  // first; the neighbours are relinked to wherever it ends up.
  Unlink(heap, header);
  header->magic = 0;
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + bytes));
  // realloc leaves the old memory intact on failure, so the block is stamped again and relinked at
  // the head.
  if (!moved) {
    header->magic = kBlockMagic;
    Link(heap, header);
    return nullptr;
  }
  moved->size = bytes;
  moved->magic = kBlockMagic;
  Link(heap, moved);
  // Only the new tail is cleared: growing from 16 to 40 bytes zeroes payload bytes 16 through 39.
  if ((flags & HEAP_ZERO_MEMORY) && bytes > oldSize)
    std::memset(static_cast<char*>(PayloadOf(moved)) + oldSize, 0, bytes - oldSize);
  // liveBlocks is unchanged because the block count stays the same.
  heap->counts.liveBytes += static_cast<std::int64_t>(bytes) - static_cast<std::int64_t>(oldSize);
  heap->counts.allocations += 1;
  return PayloadOf(moved);
}

BOOL HeapFree(HANDLE handle, DWORD flags, LPVOID block) {
  Heap* heap = HeapOf(handle);
  if (!heap) return FALSE;
  // A null block succeeds without taking the lock.
  if (!block) return TRUE;
  HeapGuard guard(heap, flags);
  BlockHeader* header = HeaderOf(heap, block);
  if (!header) return FALSE;
  Unlink(heap, header);
  heap->counts.liveBlocks -= 1;
  heap->counts.liveBytes -= static_cast<std::int64_t>(header->size);
  header->magic = 0;
  std::free(header);
  return TRUE;
}

BOOL HeapDestroy(HANDLE handle) {
  Heap* heap = HeapOf(handle);
  if (!heap) return FALSE;
  std::lock_guard poolGuard(poolLock);
  std::lock_guard heapGuard(heap->lock);
  // Cleared first, so HeapOf rejects the handle from then on.
  heap->alive.store(false, std::memory_order_release);
  for (BlockHeader* header = heap->newest; header;) {
    // next is read before the header's memory is freed.
    BlockHeader* next = header->next;
    header->magic = 0;
    std::free(header);
    header = next;
  }
  heap->newest = nullptr;
  heap->counts = {};
  return TRUE;
}

namespace platform {

HeapCounts HeapCountsOf(HANDLE handle) {
  Heap* heap = HeapOf(handle);
  if (!heap) return {};
  HeapGuard guard(heap, 0);
  return heap->counts;
}

// Dead slots add zero because HeapOf rejects them.
HeapCounts AllHeapCounts() {
  HeapCounts total;
  for (Heap& heap : heapPool) {
    HeapCounts counts = HeapCountsOf(&heap);
    total.liveBlocks += counts.liveBlocks;
    total.liveBytes += counts.liveBytes;
    total.allocations += counts.allocations;
  }
  return total;
}

bool IsHeap(HANDLE handle) { return HeapOf(handle) != nullptr; }

// Blocks already above the new cap stay; only later growth is refused.
void SetHeapLimit(HANDLE handle, SIZE_T maximumLiveBytes) {
  if (Heap* heap = HeapOf(handle)) {
    HeapGuard guard(heap, 0);
    heap->limit = maximumLiveBytes;
  }
}

}  // namespace platform
