// CloseWindowObject: the activation handed back to the owner, the library's properties, the
// window and its class, and what the record held.
#include "platform/gdi/GdiObjects.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"
#include "runtime/core/Heaps.h"
#include "runtime/window/WindowInternals.h"

std::int32_t CloseWindowObject(ObjectNumber number) {
  const auto* found = LookupObjectAs<WindowRecord>(WindowTable, number);
  if (!found) return 0;
  // The number is freed first, so a close re-entered from a window procedure while this one
  // runs finds nothing left to close or free.
  const WindowRecord record = *found;
  ReleaseObject(WindowTable, number);
  HWND window = record.window;

  HWND owner = GetWindow(window, GW_OWNER);
  if (owner && !record.mdiClient) SetActiveWindow(owner);
  RemovePropA(window, kWindowIdProperty);
  if (RemovePropA(window, kDropAcceptProperty)) RevokeDragDrop(window);
  if (record.mdiClient)
    SendMessageA(record.mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  else
    DestroyWindow(window);
  UnregisterClassA(ClassNameOf(number).text, ProgramInstance);

  HeapFree(MainHeap, 0, record.acceleratorEntries);
  DestroyAcceleratorTable(record.acceleratorTable);
  if (record.backgroundBrush) DeleteObject(record.backgroundBrush);
  return 1;
}
