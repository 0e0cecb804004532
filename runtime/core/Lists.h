// Doubly linked lists of fixed-size, zero-initialised records on MainHeap, walked and changed
// through one built-in cursor, the current element.
#pragma once

#include <cstdint>

// A list element: its links, then the data.
struct ListElement {
  ListElement* next;  // towards the last
  ListElement* prev;  // towards the first
};

// Where a record holds string variables: entries >= 0 are byte offsets of one variable; -2
// starts a nested array (count, offset, stride, address of the item's map: five words in all);
// -1 ends the map.
using StringFieldMap = std::intptr_t;

struct ListRecord {
  ListElement* first;
  ListElement* last;
  std::int32_t elementBlockSize;  // data size + the two links
  std::int32_t count;
  std::int32_t index;  // 1-based position of the current element; 0 before the first
  const StringFieldMap* stringFields;
  std::int32_t kind;
};

// The two words through which the user of a list holds it; both start zero.
struct ListVariable {
  ListRecord* list;
  ListElement* current;  // null: the cursor stands before the first element
};

// Frees an existing list of this variable (elements, their strings, the record), then makes
// a new empty one for elements of `dataSize` bytes.
void ListInit(ListVariable* variable, std::int32_t dataSize, const StringFieldMap* stringFields, std::int32_t kind);
// Inserts a zeroed element after the current one (in front when there is none) and makes it
// current; returns it, or null when the heap could not give it.
ListElement* ListAdd(ListVariable* variable);
// Puts the cursor before the first element.
void ListRewind(ListVariable* variable);
// Advances the cursor; null at the end, where the cursor stays on the last element.
ListElement* ListNext(ListVariable* variable);
// Removes the current element; the cursor moves back one, so the next ListNext yields the
// element that followed the deleted one.
void ListDeleteCurrent(ListVariable* variable);

// The data of an element, behind its links.
inline void* ListDataOf(ListElement* element) { return element ? element + 1 : nullptr; }

// The data of the current element as a record of the user's type; null before the first.
template <class Record>
Record* ListCurrentAs(const ListVariable* variable) {
  return static_cast<Record*>(ListDataOf(variable->current));
}
