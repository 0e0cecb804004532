// Doubly linked lists of zeroed records on MainHeap, walked through one built-in cursor.
#include "runtime/core/Lists.h"

#include <cstddef>
#include <cstring>

#include "runtime/core/Heaps.h"
#include "runtime/core/Strings.h"

namespace {

constexpr StringFieldMap kNestedArray = -2;

void FreeRecordStrings(unsigned char* record, std::size_t size, const StringFieldMap* map);

// Frees the strings of `count` items, `stride` bytes apart from `offset`, each described by
// `itemMap`. Items are kept inside the record, whatever the map says.
void FreeArrayStrings(unsigned char* record, std::size_t size, StringFieldMap count, StringFieldMap offset,
                      StringFieldMap stride, const StringFieldMap* itemMap) {
  if (offset < 0 || stride < 0) return;
  if (stride == 0 && count > 1) count = 1;  // every item is the same one
  for (StringFieldMap i = 0; i < count; ++i) {
    std::size_t start = static_cast<std::size_t>(offset) + static_cast<std::size_t>(i * stride);
    if (start >= size) return;
    std::size_t itemSize = size - start;
    if (stride > 0 && static_cast<std::size_t>(stride) < itemSize) itemSize = static_cast<std::size_t>(stride);
    FreeRecordStrings(record + start, itemSize, itemMap);
  }
}

// Frees the string variables that `map` places in the `size` bytes at `record` and clears them.
// A field the map puts outside the record is skipped rather than read.
void FreeRecordStrings(unsigned char* record, std::size_t size, const StringFieldMap* map) {
  if (!map) return;
  for (;;) {
    StringFieldMap entry = map[0];
    if (entry >= 0) {
      auto offset = static_cast<std::size_t>(entry);
      if (offset <= size && size - offset >= sizeof(StringVariable)) {
        // Fields need not be aligned within the record, so they are read and written bytewise.
        StringVariable text;
        std::memcpy(&text, record + offset, sizeof text);
        StrFree(text);
        text = nullptr;
        std::memcpy(record + offset, &text, sizeof text);
      }
      map += 1;
    } else if (entry == kNestedArray) {
      FreeArrayStrings(record, size, map[1], map[2], map[3], reinterpret_cast<const StringFieldMap*>(map[4]));
      map += 5;
    } else {
      return;  // -1, or anything else that is no entry, ends the map
    }
  }
}

std::size_t DataSizeOf(const ListRecord* list) {
  return static_cast<std::size_t>(list->elementBlockSize) - sizeof(ListElement);
}

// Deletes every element.
void ListClear(ListVariable* variable) {
  ListRewind(variable);
  while (ListNext(variable)) ListDeleteCurrent(variable);
}

// Frees the list of the variable, if it has one, with its elements and their strings.
void ListFree(ListVariable* variable) {
  if (!variable->list) return;
  ListClear(variable);
  HeapFree(MainHeap, 0, variable->list);
  variable->list = nullptr;
}

}  // namespace

void ListInit(ListVariable* variable, std::int32_t dataSize, const StringFieldMap* stringFields, std::int32_t kind) {
  if (!variable) return;
  ListFree(variable);
  // Sizes that cannot be a record are held within what the block size can express; such an
  // element then simply cannot be allocated.
  constexpr std::int32_t kLinks = static_cast<std::int32_t>(sizeof(ListElement));
  if (dataSize < 0) dataSize = 0;
  if (dataSize > INT32_MAX - kLinks) dataSize = INT32_MAX - kLinks;
  auto* list = static_cast<ListRecord*>(HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, sizeof(ListRecord)));
  if (!list) return;
  list->elementBlockSize = dataSize + kLinks;
  list->stringFields = stringFields;
  list->kind = kind;
  variable->list = list;
}

ListElement* ListAdd(ListVariable* variable) {
  if (!variable || !variable->list) return nullptr;
  ListRecord* list = variable->list;
  auto* element = static_cast<ListElement*>(
      HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, static_cast<SIZE_T>(list->elementBlockSize)));
  if (!element) return nullptr;
  list->count += 1;
  list->index += 1;
  ListElement* current = variable->current;
  if (!current) {
    element->next = list->first;
    if (list->first) list->first->prev = element;
  } else {
    element->prev = current;
    element->next = current->next;
    if (current->next) current->next->prev = element;
    current->next = element;
  }
  variable->current = element;
  if (!element->prev) list->first = element;
  if (!element->next) list->last = element;
  return element;
}

void ListRewind(ListVariable* variable) {
  if (!variable) return;
  variable->current = nullptr;
  if (variable->list) variable->list->index = 0;
}

ListElement* ListNext(ListVariable* variable) {
  if (!variable || !variable->list) return nullptr;
  ListRecord* list = variable->list;
  ListElement* current = variable->current;
  if (current) {
    // At the end the cursor stays on the last element.
    if (!current->next) return nullptr;
    variable->current = current->next;
    list->index += 1;
    return variable->current;
  }
  variable->current = list->first;
  if (list->first) list->index = 1;
  return list->first;
}

void ListDeleteCurrent(ListVariable* variable) {
  if (!variable || !variable->list || !variable->current) return;
  ListRecord* list = variable->list;
  ListElement* element = variable->current;
  list->count -= 1;
  list->index -= 1;
  // The cursor moves back one, so that the next ListNext yields the following element.
  if (element->prev) element->prev->next = element->next;
  else list->first = element->next;
  if (element->next) element->next->prev = element->prev;
  else list->last = element->prev;
  variable->current = element->prev;
  FreeRecordStrings(static_cast<unsigned char*>(ListDataOf(element)), DataSizeOf(list), list->stringFields);
  HeapFree(MainHeap, 0, element);
}
