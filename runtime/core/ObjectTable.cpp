// Object tables: numbered slots in one growing array, AnyNumber records in a chain reached
// through a handle table, so a stale or invented handle is refused without touching memory.
#include "runtime/core/ObjectTable.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/Heaps.h"

namespace {

// A handle: a flag bit far above any slot number, a serial unique in the process, and the
// index of its entry in the table's handle table.
constexpr ObjectNumber kHandleFlag = ObjectNumber{1} << 62;
// Handle layout: bit 62 is the flag, bits 24 to 61 hold a 38-bit serial and bits 0 to 23 the entry
// index. For example, serial 5 at index 3 gives (1<<62) | (5<<24) | 3.
constexpr int kIndexBits = 24;
constexpr ObjectNumber kIndexMask = (ObjectNumber{1} << kIndexBits) - 1;
constexpr std::uint64_t kSerialMask = (std::uint64_t{1} << 38) - 1;

// Shared by every table in the process, so no two live handles anywhere carry the same serial
// until the 38-bit counter wraps.
std::uint64_t lastSerial = 0;

std::uint64_t NextSerial() {
  // Wraps within 38 bits and skips 0, because a serial of 0 marks a free handle entry.
  lastSerial = (lastSerial + 1) & kSerialMask;
  if (lastSerial == 0) lastSerial = 1;
  return lastSerial;
}

ObjectNumber MakeHandle(std::uint64_t serial, std::int32_t index) {
  // The index fits the low 24 bits because TakeHandleEntry never grows the handle table past
  // kIndexMask entries.
  return kHandleFlag | static_cast<ObjectNumber>(serial << kIndexBits) | index;
}

// An AnyNumber record sits in its chain node behind this prefix, which names its handle.
struct alignas(16) ChainedPrefix {
  ObjectNumber handle;
};

void* RecordOfNode(ChainNode* node) { return static_cast<ChainedPrefix*>(ChainDataOf(node)) + 1; }
ObjectNumber HandleOfNode(ChainNode* node) { return static_cast<ChainedPrefix*>(ChainDataOf(node))->handle; }
ChainedPrefix* PrefixOfRecord(void* record) { return static_cast<ChainedPrefix*>(record) - 1; }

bool IsSlotNumber(const ObjectTable* table, ObjectNumber number) {
  return number >= 0 && number < table->capacity;
}

// Reads at most elementSize bytes, so a 4-byte record is checked on its 4 bytes alone. memcpy lets
// the word be unaligned.
bool IsLive(const void* record, std::int32_t elementSize) {
  std::uintptr_t word = 0;
  std::memcpy(&word, record, std::min<std::size_t>(sizeof word, static_cast<std::size_t>(elementSize)));
  return word != 0;
}

// The product is taken in ObjectNumber width, pointer-sized, rather than 32 bits.
void* SlotRecord(const ObjectTable* table, ObjectNumber number) {
  return table->slots + number * table->elementSize;
}

// The handle table entry a handle names, or null when the handle is stale or invented.
HandleEntry* EntryOfHandle(const ObjectTable* table, ObjectNumber number) {
  // Negative numbers, AnyNumber among them, fail here since the flag is bit 62. The serial is
  // recovered by clearing the flag and shifting out the index.
  if (number < 0 || !(number & kHandleFlag)) return nullptr;
  ObjectNumber index = number & kIndexMask;
  std::uint64_t serial = static_cast<std::uint64_t>(number & ~kHandleFlag) >> kIndexBits;
  if (index >= table->handleCount) return nullptr;
  HandleEntry* entry = &table->handles[index];
  // A released entry has serial 0 and a null record. A reused one gets a fresh serial, so an old
  // handle to it no longer matches.
  return entry->serial == serial && entry->record ? entry : nullptr;
}

// A free entry of the handle table, growing the table when all are in use; -1 when it can't.
std::int32_t TakeHandleEntry(ObjectTable* table) {
  if (table->firstFreeHandle < 0) {
    std::int32_t oldCount = table->handleCount;
    // The first growth gives growStep entries and later ones double. The new tail comes zeroed
    // from HEAP_ZERO_MEMORY.
    std::int32_t newCount = oldCount == 0 ? table->growStep : oldCount * 2;
    if (newCount > kIndexMask) return -1;
    SIZE_T bytes = static_cast<SIZE_T>(newCount) * sizeof(HandleEntry);
    void* grown = table->handles ? HeapReAlloc(MainHeap, HEAP_ZERO_MEMORY, table->handles, bytes)
                                 : HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, bytes);
    if (!grown) return -1;
    table->handles = static_cast<HandleEntry*>(grown);
    table->handleCount = newCount;
    // Pushing from the top down leaves the free list in ascending order: growing 4 to 8 yields 4,
    // 5, 6, 7.
    for (std::int32_t i = newCount - 1; i >= oldCount; --i) {
      table->handles[i].nextFree = table->firstFreeHandle;
      table->firstFreeHandle = i;
    }
  }
  std::int32_t index = table->firstFreeHandle;
  table->firstFreeHandle = table->handles[index].nextFree;
  return index;
}

void GiveBackHandleEntry(ObjectTable* table, HandleEntry* entry) {
  // Clearing record and serial is what makes EntryOfHandle refuse every handle still naming this
  // entry.
  entry->record = nullptr;
  entry->serial = 0;
  entry->nextFree = table->firstFreeHandle;
  table->firstFreeHandle = static_cast<std::int32_t>(entry - table->handles);
}

ObjectAllocation AllocateChained(ObjectTable* table) {
  // The entry is taken before the node and handed back if the chain cannot give one, so a failed
  // allocation leaks neither.
  std::int32_t index = TakeHandleEntry(table);
  if (index < 0) return {nullptr, 0};
  void* data = ChainAdd(table->anyChain, sizeof(ChainedPrefix) + static_cast<SIZE_T>(table->elementSize));
  if (!data) {
    GiveBackHandleEntry(table, &table->handles[index]);
    return {nullptr, 0};
  }
  HandleEntry& entry = table->handles[index];
  entry.serial = NextSerial();
  entry.record = static_cast<ChainedPrefix*>(data) + 1;
  ObjectNumber handle = MakeHandle(entry.serial, index);
  static_cast<ChainedPrefix*>(data)->handle = handle;
  return {entry.record, handle};
}

bool GrowSlots(ObjectTable* table, ObjectNumber number) {
  // Leaves growStep spare slots past the requested one: number 10 with growStep 8 gives capacity
  // 18. The zeroed new slots read as not live.
  ObjectNumber capacity = number + table->growStep;
  void* grown = HeapReAlloc(MainHeap, HEAP_ZERO_MEMORY, table->slots,
                            static_cast<SIZE_T>(capacity) * static_cast<SIZE_T>(table->elementSize));
  if (!grown) return false;
  table->slots = static_cast<BYTE*>(grown);
  table->capacity = static_cast<std::int32_t>(capacity);
  return true;
}

ChainNode* OldestNode(ChainHead head) {
  // anyChain keeps the newest record first, so the tail is the oldest; walks go from there along
  // prev.
  ChainNode* node = head;
  while (node && node->next) node = node->next;
  return node;
}

}  // namespace

ObjectTable* CreateObjectTable(std::int32_t elementSize, std::int32_t growStep, FreeObjectCallback freeCallback) {
  if (elementSize <= 0 || growStep <= 0) return nullptr;
  auto* table = static_cast<ObjectTable*>(HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, sizeof(ObjectTable)));
  if (!table) return nullptr;
  table->slots = static_cast<BYTE*>(
      HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, static_cast<SIZE_T>(growStep) * static_cast<SIZE_T>(elementSize)));
  if (!table->slots) {
    HeapFree(MainHeap, 0, table);
    return nullptr;
  }
  table->elementSize = elementSize;
  table->growStep = growStep;
  table->capacity = growStep;
  table->freeCallback = freeCallback;
  // -1 means the first AnyNumber allocation grows the handle table from nothing.
  table->firstFreeHandle = -1;
  return table;
}

ObjectAllocation AllocateObject(ObjectTable* table, ObjectNumber number) {
  if (!table) return {nullptr, 0};
  if (number == AnyNumber) return AllocateChained(table);
  if (number < 0 || number >= kMaxObjectSlots) return {nullptr, 0};
  if (number >= table->capacity && !GrowSlots(table, number)) return {nullptr, 0};
  // Called for every numbered allocation, whether or not the slot held a live record.
  if (table->freeCallback) table->freeCallback(number);
  return {SlotRecord(table, number), number};
}

void* LookupObject(const ObjectTable* table, ObjectNumber number) {
  if (!table) return nullptr;
  // Numbers between capacity and kMaxObjectSlots fall through, and EntryOfHandle refuses them for
  // lacking the flag.
  if (IsSlotNumber(table, number)) {
    void* record = SlotRecord(table, number);
    return IsLive(record, table->elementSize) ? record : nullptr;
  }
  HandleEntry* entry = EntryOfHandle(table, number);
  return entry && IsLive(entry->record, table->elementSize) ? entry->record : nullptr;
}

void* FindObject(const ObjectTable* table, ObjectNumber number) {
  if (!table) return nullptr;
  // Slots have no allocated-but-unwritten state apart from their live word, so they follow
  // LookupObject.
  if (IsSlotNumber(table, number)) return LookupObject(table, number);
  HandleEntry* entry = EntryOfHandle(table, number);
  return entry ? entry->record : nullptr;
}

void ReleaseObject(ObjectTable* table, ObjectNumber number) {
  if (!table) return;
  if (IsSlotNumber(table, number)) {
    std::memset(SlotRecord(table, number), 0, static_cast<std::size_t>(table->elementSize));
    return;
  }
  HandleEntry* entry = EntryOfHandle(table, number);
  if (!entry) return;
  // Taken before GiveBackHandleEntry, which nulls entry->record.
  void* data = PrefixOfRecord(entry->record);
  GiveBackHandleEntry(table, entry);
  ChainRemove(table->anyChain, data);
}

void BeginObjectWalk(ObjectTable* table) {
  if (!table) return;
  table->walkIndex = 0;
  table->walkNode = OldestNode(table->anyChain);
}

void* NextObject(ObjectTable* table, ObjectNumber* number) {
  if (!table) return nullptr;
  // walkIndex advances before the record is handed out, so the caller may release it and still get
  // the next one.
  while (table->walkIndex >= 0 && table->walkIndex < table->capacity) {
    std::int32_t index = table->walkIndex++;
    void* record = SlotRecord(table, index);
    if (IsLive(record, table->elementSize)) {
      if (number) *number = index;
      return record;
    }
  }
  while (ChainNode* node = table->walkNode) {
    // Moves to the newer node before returning. Records whose live word has not been written yet
    // are skipped.
    table->walkNode = node->prev;
    void* record = RecordOfNode(node);
    if (!IsLive(record, table->elementSize)) continue;
    if (number) *number = HandleOfNode(node);
    return record;
  }
  return nullptr;
}

int ForEachObject(ObjectTable* table, ObjectVisitor visitor, void* userData) {
  if (!table || !visitor) return 1;
  for (std::int32_t index = 0; index < table->capacity; ++index) {
    void* record = SlotRecord(table, index);
    if (IsLive(record, table->elementSize) && visitor(index, record, userData) == 0) return 0;
  }
  for (ChainNode* node = OldestNode(table->anyChain); node;) {
    // Read before the visitor runs, so the visitor may release the record it is given.
    ChainNode* newer = node->prev;
    if (IsLive(RecordOfNode(node), table->elementSize) &&
        visitor(HandleOfNode(node), RecordOfNode(node), userData) == 0)
      return 0;
    node = newer;
  }
  return 1;
}

void FreeAllObjects(ObjectTable* table) {
  if (!table || !table->freeCallback) return;
  // Uses the table's one walk cursor, so any walk already in progress on this table starts over.
  BeginObjectWalk(table);
  ObjectNumber number = 0;
  while (NextObject(table, &number)) table->freeCallback(number);
}
