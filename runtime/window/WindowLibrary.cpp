// The window library's tables and state records, its start and end routines, and the names of
// its window classes.
#include <cinttypes>
#include <cstdio>

#include "platform/user/CommonControls.h"
#include "platform/user/Cursor.h"
#include "runtime/core/Heaps.h"
#include "runtime/window/WindowInternals.h"

// The tables and records start null, and the start routines fill each one only while it is still
// null, so running a start routine again keeps what is already there.
ObjectTable* WindowTable = nullptr;
ObjectTable* GadgetTable = nullptr;
WindowsState* WindowLibrary = nullptr;
SizingState* Sizing = nullptr;

namespace {

constexpr std::int32_t kWindowGrowStep = 16;
constexpr std::int32_t kGadgetGrowStep = 50;

// The window table frees an object through CloseWindowObject, so freeing a number also destroys
// its window, class, accelerators and brush.
void FreeWindowObject(ObjectNumber number) { CloseWindowObject(number); }

}  // namespace

// The number is printed at full address width with its sign: number 7 gives "WindowClass_7" and -3
// gives "WindowClass_-3".
WindowClassName ClassNameOf(ObjectNumber number) {
  WindowClassName name{};
  std::snprintf(name.text, sizeof name.text, "WindowClass_%" PRIdPTR, number);
  return name;
}

void StartGadgets() {
  if (!GadgetTable) GadgetTable = CreateObjectTable(sizeof(GadgetRecord), kGadgetGrowStep, FreeGadget);
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                ICC_TAB_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_INTERNET_CLASSES};
  InitCommonControlsEx(&controls);
}

void StartWindows() {
  if (!WindowTable) WindowTable = CreateObjectTable(sizeof(WindowRecord), kWindowGrowStep, FreeWindowObject);
  // When MainHeap cannot give the record, WindowLibrary stays null and the icon and cursor are
  // skipped, while Sizing is still tried on its own.
  if (!WindowLibrary) WindowLibrary = static_cast<WindowsState*>(AllocateRecord(sizeof(WindowsState), nullptr));
  if (WindowLibrary) {
    WindowLibrary->icon = LoadIconA(ProgramInstance, MAKEINTRESOURCEA(1));
    WindowLibrary->cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
  }
  if (!Sizing) Sizing = static_cast<SizingState*>(AllocateRecord(sizeof(SizingState), nullptr));
}

// Closes every window, then frees the events still queued.
void EndWindows() {
  FreeAllObjects(WindowTable);
  DropWindowEvents();
}
