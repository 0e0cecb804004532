// Tests of the linked lists: order of insertion, deletion while walking, and freeing of the
// elements and the string variables they hold.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "runtime/core/Heaps.h"
#include "runtime/core/Lists.h"
#include "runtime/core/Strings.h"

namespace {

// Frees a list for good: ListInit empties it, and the record is freed by hand, as no list
// operation ever frees the last list of a variable.
void DropList(ListVariable* variable) {
  ListInit(variable, 0, nullptr, 0);
  HeapFree(MainHeap, 0, variable->list);
  *variable = {};
}

// Records of the game's larger kind: 28 bytes, a number first.
struct Car {
  std::int32_t number;
  std::int32_t rest[6];
};

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override { ListInit(&cars_, sizeof(Car), nullptr, 7); }
  void TearDown() override {
    platform::SetHeapLimit(MainHeap, 0);
    DropList(&cars_);
  }

  // Adds a car numbered `number` at the cursor.
  void Add(std::int32_t number) {
    ASSERT_NE(ListAdd(&cars_), nullptr);
    ListCurrentAs<Car>(&cars_)->number = number;
  }
  void AddAll(std::initializer_list<std::int32_t> numbers) {
    for (std::int32_t number : numbers) Add(number);
  }
  // Walks the cursor to the car numbered `number`.
  void WalkTo(std::int32_t number) {
    ListRewind(&cars_);
    while (ListNext(&cars_))
      if (ListCurrentAs<Car>(&cars_)->number == number) return;
    FAIL() << "no car " << number;
  }
  // The numbers in link order, checked against the back links, first, last and count.
  std::vector<std::int32_t> Order() const {
    std::vector<std::int32_t> numbers;
    const ListRecord* list = cars_.list;
    const ListElement* previous = nullptr;
    for (ListElement* e = list->first; e; previous = e, e = e->next) {
      EXPECT_EQ(e->prev, previous);
      numbers.push_back(static_cast<Car*>(ListDataOf(e))->number);
    }
    EXPECT_EQ(list->last, previous);
    EXPECT_EQ(list->count, static_cast<std::int32_t>(numbers.size()));
    return numbers;
  }
  std::int32_t CurrentNumber() const {
    const Car* car = ListCurrentAs<Car>(&cars_);
    return car ? car->number : -1;
  }

  ListVariable cars_{};
};

using Numbers = std::vector<std::int32_t>;

TEST_F(ListsTest, NewElementIsZeroedFirstLastAndCurrent) {
  EXPECT_EQ(cars_.list->elementBlockSize, static_cast<std::int32_t>(sizeof(Car) + 2 * sizeof(void*)));
  EXPECT_EQ(cars_.list->kind, 7);
  ListElement* e = ListAdd(&cars_);
  ASSERT_NE(e, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(ListDataOf(e));
  for (std::size_t i = 0; i < sizeof(Car); ++i) EXPECT_EQ(bytes[i], 0u) << i;
  EXPECT_EQ(cars_.list->first, e);
  EXPECT_EQ(cars_.list->last, e);
  EXPECT_EQ(cars_.current, e);
  EXPECT_EQ(cars_.list->index, 1);
  EXPECT_EQ(cars_.list->count, 1);
}

TEST_F(ListsTest, AddGoesAfterTheCursor) {
  AddAll({1, 2, 3});
  EXPECT_EQ(Order(), (Numbers{1, 2, 3}));
  ListRewind(&cars_);
  Add(0);  // in front
  EXPECT_EQ(Order(), (Numbers{0, 1, 2, 3}));
  EXPECT_EQ(cars_.list->index, 1);
  while (ListNext(&cars_)) {
  }
  Add(4);  // after a finished walk: at the end
  EXPECT_EQ(Order(), (Numbers{0, 1, 2, 3, 4}));
  EXPECT_EQ(cars_.list->index, 5);
  WalkTo(1);
  Add(9);  // in the middle of a walk: after the element just visited
  EXPECT_EQ(Order(), (Numbers{0, 1, 9, 2, 3, 4}));
  EXPECT_EQ(cars_.list->index, 3);
}

TEST_F(ListsTest, NextStopsOnTheLastElement) {
  EXPECT_EQ(ListNext(&cars_), nullptr);  // empty
  EXPECT_EQ(cars_.list->index, 0);
  AddAll({1, 2});
  ListRewind(&cars_);
  EXPECT_EQ(cars_.list->index, 0);
  EXPECT_NE(ListNext(&cars_), nullptr);
  EXPECT_NE(ListNext(&cars_), nullptr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ListNext(&cars_), nullptr);
    EXPECT_EQ(CurrentNumber(), 2);
    EXPECT_EQ(cars_.list->index, 2);
  }
}

TEST_F(ListsTest, DeleteMovesTheCursorBackOne) {
  struct Case {
    std::int32_t at;
    std::int32_t cursorAfter;  // -1: before the first
    std::int32_t indexAfter;
    std::int32_t nextAfter;  // -1: none
    Numbers left;
  };
  const Case cases[] = {
      {1, -1, 0, 2, {2, 3}},
      {2, 1, 1, 3, {1, 3}},
      {3, 2, 2, -1, {1, 2}},
  };
  for (const Case& c : cases) {
    ListInit(&cars_, sizeof(Car), nullptr, 7);
    AddAll({1, 2, 3});
    WalkTo(c.at);
    ListDeleteCurrent(&cars_);
    EXPECT_EQ(CurrentNumber(), c.cursorAfter) << "at " << c.at;
    EXPECT_EQ(cars_.list->index, c.indexAfter) << "at " << c.at;
    EXPECT_EQ(Order(), c.left) << "at " << c.at;
    ListNext(&cars_);
    // At the end the cursor stays where the delete left it.
    EXPECT_EQ(CurrentNumber(), c.nextAfter < 0 ? c.cursorAfter : c.nextAfter) << "at " << c.at;
  }
}

TEST_F(ListsTest, DeletingTheOnlyElementEmptiesTheList) {
  Add(1);
  ListDeleteCurrent(&cars_);
  EXPECT_EQ(cars_.list->first, nullptr);
  EXPECT_EQ(cars_.list->last, nullptr);
  EXPECT_EQ(cars_.current, nullptr);
  EXPECT_EQ(cars_.list->index, 0);
  EXPECT_EQ(cars_.list->count, 0);
}

TEST_F(ListsTest, DeleteBeforeTheFirstDoesNothing) {
  AddAll({1, 2});
  ListRewind(&cars_);
  ListDeleteCurrent(&cars_);
  EXPECT_EQ(Order(), (Numbers{1, 2}));
  EXPECT_EQ(cars_.current, nullptr);
}

TEST_F(ListsTest, WalkThatDeletesVisitsEveryElementOnce) {
  AddAll({1, 2, 3, 4, 5, 6});
  Numbers visited;
  ListRewind(&cars_);
  while (ListNext(&cars_)) {
    visited.push_back(CurrentNumber());
    if (CurrentNumber() % 3 != 2) ListDeleteCurrent(&cars_);
  }
  EXPECT_EQ(visited, (Numbers{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Order(), (Numbers{2, 5}));
}

TEST_F(ListsTest, AddWithoutHeapRoomChangesNothing) {
  AddAll({1, 2});
  const ListRecord before = *cars_.list;
  ListElement* current = cars_.current;
  platform::SetHeapLimit(MainHeap, static_cast<SIZE_T>(platform::HeapCountsOf(MainHeap).liveBytes));
  EXPECT_EQ(ListAdd(&cars_), nullptr);
  platform::SetHeapLimit(MainHeap, 0);
  EXPECT_EQ(cars_.current, current);
  EXPECT_EQ(cars_.list->first, before.first);
  EXPECT_EQ(cars_.list->last, before.last);
  EXPECT_EQ(cars_.list->count, before.count);
  EXPECT_EQ(cars_.list->index, before.index);
  EXPECT_EQ(Order(), (Numbers{1, 2}));
}

// A record holding string variables: one of its own and an array of three labelled items,
// deliberately at an offset that leaves the array unaligned.
struct Item {
  std::int32_t weight;
  StringVariable label;
};
struct Entry {
  StringVariable name;
  char pad[3];
  unsigned char items[3 * sizeof(Item)];
};
const StringFieldMap kItemMap[] = {offsetof(Item, label), -1};
const StringFieldMap kEntryMap[] = {
    offsetof(Entry, name), -2, 3, offsetof(Entry, items), sizeof(Item), reinterpret_cast<StringFieldMap>(kItemMap), -1};

// Gives item i of an entry a label, written bytewise since the item is not aligned.
void Label(Entry* entry, int i, const char* text) {
  StringVariable label = nullptr;
  StrAssign(&label, text);
  std::memcpy(entry->items + i * sizeof(Item) + offsetof(Item, label), &label, sizeof label);
}

TEST(ListStrings, DeletingAnElementFreesTheStringsItsMapNames) {
  const platform::HeapCounts strings = platform::HeapCountsOf(StringHeap);
  ListVariable entries{};
  ListInit(&entries, sizeof(Entry), kEntryMap, 3);

  // One entry with every field set, one with null fields only.
  ASSERT_NE(ListAdd(&entries), nullptr);
  auto* full = ListCurrentAs<Entry>(&entries);
  StrAssign(&full->name, "full");
  for (int i = 0; i < 3; ++i) Label(full, i, "label");
  ASSERT_NE(ListAdd(&entries), nullptr);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBlocks, strings.liveBlocks + 4);

  ListDeleteCurrent(&entries);  // the empty one: nothing to free
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBlocks, strings.liveBlocks + 4);
  ListDeleteCurrent(&entries);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBlocks, strings.liveBlocks);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBytes, strings.liveBytes);
  DropList(&entries);
}

TEST(ListStrings, InitAgainFreesEveryElementAndItsStrings) {
  const platform::HeapCounts main = platform::HeapCountsOf(MainHeap);
  const platform::HeapCounts strings = platform::HeapCountsOf(StringHeap);
  const StringFieldMap nameOnly[] = {0, -1};
  ListVariable names{};
  ListInit(&names, sizeof(StringVariable), nameOnly, 1);
  const platform::HeapCounts empty = platform::HeapCountsOf(MainHeap);
  for (const char* text : {"one", "two", "three"}) {
    ASSERT_NE(ListAdd(&names), nullptr);
    StrAssign(ListCurrentAs<StringVariable>(&names), text);
  }
  ListInit(&names, 4, nullptr, 2);
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, empty.liveBlocks);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBlocks, strings.liveBlocks);
  EXPECT_EQ(names.current, nullptr);
  EXPECT_EQ(names.list->count, 0);
  EXPECT_EQ(names.list->first, nullptr);
  EXPECT_EQ(names.list->kind, 2);

  DropList(&names);
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBytes, main.liveBytes);
}

}  // namespace
