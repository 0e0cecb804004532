// Object tables and chains: numbered slots, AnyNumber handles, walks that free as they go.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/Heaps.h"
#include "runtime/core/ObjectTable.h"

namespace {

// The record kept for each object. LookupObject yields a record only once the tests have set live,
// as the FindSees test shows.
struct Thing {
  std::uintptr_t live;
  int value;
};

// The free callback of the table under test records what it was asked to free.
std::vector<ObjectNumber> freed;
// The table FreeThing works on. A free callback receives only a number, so it reaches the table
// through this global, which SetUp sets.
ObjectTable* current = nullptr;

// Frees an object only if it is live, recording its number. A repeated call, or a number that
// names nothing, therefore does nothing.
void FreeThing(ObjectNumber number) {
  if (!LookupObject(current, number)) return;
  freed.push_back(number);
  ReleaseObject(current, number);
}

class ObjectTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freed.clear();
    // Record size, 64 slots to begin with, and the free callback. The fixture and the callback's
    // global both point at the new table.
    table = current = CreateObjectTable(sizeof(Thing), 64, FreeThing);
    ASSERT_NE(table, nullptr);
  }

  // Allocates a slot number or AnyNumber, marks the record live, and returns the number actually
  // given. For AnyNumber that is a new handle.
  ObjectNumber Make(ObjectNumber number, int value) {
    ObjectAllocation allocation = AllocateObject(table, number);
    EXPECT_NE(allocation.record, nullptr);
    auto* thing = static_cast<Thing*>(allocation.record);
    thing->value = value;
    thing->live = 1;
    return allocation.number;
  }

  // Collects values in walk order. With freeEach, each object is freed as soon as it is yielded,
  // which tests that NextObject copes with the current object vanishing.
  std::vector<int> WalkValues(bool freeEach) {
    std::vector<int> values;
    BeginObjectWalk(table);
    ObjectNumber number = 0;
    while (auto* thing = static_cast<Thing*>(NextObject(table, &number))) {
      values.push_back(thing->value);
      if (freeEach) FreeThing(number);
    }
    return values;
  }

  ObjectTable* table = nullptr;
};

TEST_F(ObjectTableTest, ReusingANumberFreesTheOldObjectFirst) {
  Make(5, 1);
  // Allocating slot 5 a second time first hands the old object to the free callback. So freed
  // holds 5 exactly once, and the slot has the new value.
  Make(5, 2);
  EXPECT_EQ(freed, std::vector<ObjectNumber>{5});
  EXPECT_EQ(LookupObjectAs<Thing>(table, 5)->value, 2);
}

TEST_F(ObjectTableTest, ANumberBeyondCapacityGrowsTheTableKeepingObjects) {
  for (int i = 0; i < 64; ++i) Make(i, i + 1000);
  // 100 is past the 64 slots. The test expects a capacity of 164, which is 100 plus the starting
  // 64, with the first 64 objects kept.
  Make(100, 7);
  EXPECT_EQ(table->capacity, 164);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(LookupObjectAs<Thing>(table, i)->value, i + 1000);
  for (int i = 64; i < 164; ++i) {
    if (i == 100) continue;
    EXPECT_EQ(LookupObject(table, i), nullptr) << i;
  }
  EXPECT_EQ(LookupObjectAs<Thing>(table, 100)->value, 7);
}

TEST_F(ObjectTableTest, AnyNumberHandlesAreDistinctCheckedAndNeverSlotNumbers) {
  ObjectNumber a = Make(AnyNumber, 1);
  ObjectNumber b = Make(AnyNumber, 2);
  EXPECT_NE(a, b);
  // Handles lie above kMaxObjectSlots, so no handle can be taken for a slot number.
  EXPECT_GT(a, kMaxObjectSlots);
  EXPECT_EQ(LookupObjectAs<Thing>(table, a)->value, 1);
  EXPECT_EQ(static_cast<Thing*>(FindObject(table, b))->value, 2);

  ReleaseObject(table, a);
  EXPECT_EQ(FindObject(table, a), nullptr);
  EXPECT_EQ(LookupObject(table, a), nullptr);
  // The freed entry is reused, but the stale handle still names nothing.
  ObjectNumber c = Make(AnyNumber, 3);
  EXPECT_NE(c, a);
  EXPECT_EQ(LookupObject(table, a), nullptr);
  EXPECT_EQ(LookupObjectAs<Thing>(table, c)->value, 3);
}

TEST_F(ObjectTableTest, NumbersThatNameNothingYieldNull) {
  ObjectNumber handle = Make(AnyNumber, 1);
  ObjectTable* other = CreateObjectTable(sizeof(Thing), 16, nullptr);
  // Negative numbers, empty slots inside and beyond the table, a huge number, near misses of a
  // real handle (plus one, one bit flipped) and a plain address. None may name an object, and
  // releasing them must change nothing.
  for (ObjectNumber number : {ObjectNumber{-1}, ObjectNumber{-5}, ObjectNumber{3}, ObjectNumber{63},
                              ObjectNumber{64}, ObjectNumber{1} << 40, handle + 1, handle ^ (ObjectNumber{1} << 30),
                              reinterpret_cast<ObjectNumber>(&freed)}) {
    EXPECT_EQ(LookupObject(table, number), nullptr) << number;
    EXPECT_EQ(FindObject(table, number), nullptr) << number;
    ReleaseObject(table, number);  // ignored
  }
  EXPECT_EQ(LookupObject(other, handle), nullptr) << "a handle of another table";
  EXPECT_NE(LookupObject(table, handle), nullptr);
}

TEST_F(ObjectTableTest, FindSeesAnAllocatedHandleBeforeItIsLiveLookupDoesNot) {
  ObjectAllocation allocation = AllocateObject(table, AnyNumber);
  // live is still zero here, so LookupObject refuses the record while FindObject already returns
  // it.
  EXPECT_EQ(LookupObject(table, allocation.number), nullptr);
  EXPECT_EQ(FindObject(table, allocation.number), allocation.record);
}

TEST_F(ObjectTableTest, WalkYieldsNumbersInOrderThenHandlesInCreationOrderWhileFreeing) {
  Make(3, 3);
  Make(1, 1);
  Make(AnyNumber, 100);
  Make(AnyNumber, 200);
  Make(AnyNumber, 300);
  // Slots come first in ascending order, even though 3 was made before 1. The handles follow in
  // creation order.
  EXPECT_EQ(WalkValues(false), (std::vector<int>{1, 3, 100, 200, 300}));
  // The freeing walk still yields all five. Afterwards nothing is left and the handle chain is
  // empty.
  EXPECT_EQ(WalkValues(true), (std::vector<int>{1, 3, 100, 200, 300}));
  EXPECT_TRUE(WalkValues(false).empty());
  EXPECT_EQ(table->anyChain, nullptr);
}

TEST_F(ObjectTableTest, ForEachStopsAtTheFirstZeroAndMayFreeTheVisitedObject) {
  Make(2, 2);
  Make(AnyNumber, 100);
  Make(AnyNumber, 200);
  std::vector<int> seen;
  // Returns 1 to go on, and frees each object it visits. ForEachObject then returns 1 after
  // visiting all three.
  auto visitAll = [](ObjectNumber number, void* record, void* user) {
    static_cast<std::vector<int>*>(user)->push_back(static_cast<Thing*>(record)->value);
    FreeThing(number);
    return 1;
  };
  EXPECT_EQ(ForEachObject(table, visitAll, &seen), 1);
  EXPECT_EQ(seen, (std::vector<int>{2, 100, 200}));

  Make(0, 1);
  Make(1, 2);
  int visits = 0;
  // Returns 0 at the first object, so ForEachObject stops after one visit and returns 0.
  auto stop = [](ObjectNumber, void*, void* user) {
    ++*static_cast<int*>(user);
    return 0;
  };
  EXPECT_EQ(ForEachObject(table, stop, &visits), 0);
  EXPECT_EQ(visits, 1);
}

TEST_F(ObjectTableTest, FreeAllCallsTheCallbackForEveryObjectAndIsANoOpWithoutOne) {
  Make(4, 4);
  ObjectNumber handle = Make(AnyNumber, 9);
  FreeAllObjects(table);
  // Slot objects are passed to the callback before handles.
  EXPECT_EQ(freed, (std::vector<ObjectNumber>{4, handle}));

  ObjectTable* plain = CreateObjectTable(sizeof(Thing), 8, nullptr);
  ObjectAllocation allocation = AllocateObject(plain, 1);
  static_cast<Thing*>(allocation.record)->live = 1;
  // Without a callback FreeAllObjects frees nothing, so the object in slot 1 is still found.
  FreeAllObjects(plain);
  EXPECT_NE(LookupObject(plain, 1), nullptr);
}

TEST_F(ObjectTableTest, AnExhaustedHeapGivesNoRecordNeverABadAddress) {
  Make(AnyNumber, 1);
  // Both heaps are capped at their live bytes, so any further allocation fails.
  platform::SetHeapLimit(MainHeap, platform::HeapCountsOf(MainHeap).liveBytes);
  platform::SetHeapLimit(ChainHeap, platform::HeapCountsOf(ChainHeap).liveBytes);
  // Slot 500 would need the table to grow. The refusal leaves the capacity at 64.
  EXPECT_EQ(AllocateObject(table, 500).record, nullptr);
  EXPECT_EQ(table->capacity, 64);
  // Handle entries come in blocks, so exhaust them before the chain refuses.
  for (int i = 0; i < 100; ++i) {
    ObjectAllocation allocation = AllocateObject(table, AnyNumber);
    EXPECT_EQ(allocation.record, nullptr);
  }
  EXPECT_EQ(CreateObjectTable(sizeof(Thing), 4, nullptr), nullptr);
  platform::SetHeapLimit(MainHeap, 0);
  platform::SetHeapLimit(ChainHeap, 0);
  // With the caps lifted, the object made before is still there, and none of the failed
  // allocations left anything behind to walk.
  EXPECT_EQ(WalkValues(false), std::vector<int>{1});
}

TEST_F(ObjectTableTest, HugeAndNegativeNumbersAreRefused) {
  // kMaxObjectSlots itself is already out of range, and -7 is refused too. Neither refusal grows
  // the table.
  EXPECT_EQ(AllocateObject(table, kMaxObjectSlots).record, nullptr);
  EXPECT_EQ(AllocateObject(table, -7).record, nullptr);
  EXPECT_EQ(table->capacity, 64);
}

TEST(ChainTest, RemovingNodesKeepsTheLinksRight) {
  ChainHead head = nullptr;
  // ChainAdd makes each new node the head, so c ends up newest. ChainFind matches only the exact
  // data address of a node.
  void* a = ChainAdd(head, 8);
  void* b = ChainAdd(head, 8);
  void* c = ChainAdd(head, 8);
  EXPECT_EQ(ChainFind(head, b), b);
  EXPECT_EQ(ChainFind(head, static_cast<char*>(b) + 1), nullptr);

  ChainRemove(head, c);  // the newest: the next older becomes the head
  EXPECT_EQ(ChainDataOf(head), b);
  EXPECT_EQ(head->prev, nullptr);
  ChainRemove(head, a);  // the oldest
  EXPECT_EQ(head->next, nullptr);
  EXPECT_EQ(ChainFind(head, a), nullptr);
  ChainRemove(head, b);  // the only one
  EXPECT_EQ(head, nullptr);
}

TEST(ChainTest, NodesAreZeroFilled) {
  ChainHead head = nullptr;
  // All 32 data bytes of a new node start at zero.
  auto* bytes = static_cast<unsigned char*>(ChainAdd(head, 32));
  for (int i = 0; i < 32; ++i) EXPECT_EQ(bytes[i], 0);
  ChainRemove(head, bytes);
}

}  // namespace
