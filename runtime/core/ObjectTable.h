// Object tables: per object kind, records indexed by a number the caller chose, plus the
// records made for AnyNumber, which live in a chain and are named by checked handles.
// A record is live while its first word is non-zero; that word is all the table knows of it.
#pragma once

#include "platform/kernel/Types.h"
#include "runtime/core/Chain.h"
#include "runtime/core/ObjectNumber.h"

using FreeObjectCallback = void (*)(ObjectNumber number);
using ObjectVisitor = int (*)(ObjectNumber number, void* record, void* userData);

// One entry of the handle table: the record an AnyNumber handle names, and the serial the
// handle must carry to name it. A serial of 0 marks a free entry.
struct HandleEntry {
  void* record;
  std::uint64_t serial;
  std::int32_t nextFree;
};

struct ObjectTable {
  std::int32_t elementSize;
  std::int32_t growStep;
  std::int32_t capacity;  // numbered slots: 0 … capacity-1
  ChainHead anyChain;     // newest AnyNumber record first
  FreeObjectCallback freeCallback;
  std::int32_t walkIndex;
  ChainNode* walkNode;
  BYTE* slots;
  HandleEntry* handles;
  std::int32_t handleCount;
  std::int32_t firstFreeHandle;  // -1 when every entry is in use
};

// What AllocateObject gives: the record to fill in and the number that names it (the new
// handle for AnyNumber). A null record means the heap could not give the memory, or the
// number can never name a slot.
struct ObjectAllocation {
  void* record;
  ObjectNumber number;
};

// Numbered slots stop below this; higher numbers are refused rather than allocated.
inline constexpr ObjectNumber kMaxObjectSlots = ObjectNumber{1} << 20;

// A table with `growStep` zeroed slots, on MainHeap; null when the heap is exhausted.
ObjectTable* CreateObjectTable(std::int32_t elementSize, std::int32_t growStep, FreeObjectCallback freeCallback);
// The record to fill for `number`. A numbered slot is grown into when needed and whatever
// lived in it is freed first through the free callback. The caller writes the live word last.
ObjectAllocation AllocateObject(ObjectTable* table, ObjectNumber number);
// The live record a number names, or null. Constant time for slots and handles alike.
void* LookupObject(const ObjectTable* table, ObjectNumber number);
// Like LookupObject, but a handle counts as soon as it is allocated, live word or not.
void* FindObject(const ObjectTable* table, ObjectNumber number);
// Zeroes the slot, or unlinks and frees the AnyNumber record. Numbers naming nothing are ignored.
void ReleaseObject(ObjectTable* table, ObjectNumber number);
// A walk over the live records: numbered ones by increasing number, then AnyNumber ones in
// the order they were made. The cursor is past a record when it is handed out, so the caller
// may free it before asking for the next.
void BeginObjectWalk(ObjectTable* table);
void* NextObject(ObjectTable* table, ObjectNumber* number);
// Visits every live record in walk order; returns 0 as soon as a visitor returns 0, else 1.
int ForEachObject(ObjectTable* table, ObjectVisitor visitor, void* userData);
// Calls the free callback for every live object.
void FreeAllObjects(ObjectTable* table);

template <class Record>
Record* LookupObjectAs(const ObjectTable* table, ObjectNumber number) {
  return static_cast<Record*>(LookupObject(table, number));
}
