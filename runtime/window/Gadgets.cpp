// The gadgets' table: control windows made gadgets of a kind, their release, and the messages
// their parent windows forward to them.
#include "platform/user/Window.h"
#include "runtime/window/WindowInternals.h"

LRESULT ForwardToGadget(HWND control, HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!control) return NotHandled;
  const auto id = reinterpret_cast<std::intptr_t>(GetPropA(control, kGadgetIdProperty));
  if (id != GetWindowLongA(control, GWL_ID)) return NotHandled;
  // The gadget of that number must be this very control: any other control whose identifier
  // happens to be a gadget's number (0 is common) is no gadget.
  auto* gadget = LookupObjectAs<GadgetRecord>(GadgetTable, id);
  if (!gadget || gadget->control != control || !gadget->kind || !gadget->kind->handler) return NotHandled;
  return gadget->kind->handler(gadget, parent, message, wParam, lParam);
}

std::intptr_t AttachGadget(ObjectNumber number, HWND control, const GadgetKind* kind) {
  if (!IsWindow(control) || !kind) return 0;
  const bool anyNumber = number == AnyNumber;
  const ObjectAllocation allocation = AllocateObject(GadgetTable, number);
  auto* record = static_cast<GadgetRecord*>(allocation.record);
  // Freeing an old gadget under the number may have taken the control with it.
  if (!record || !IsWindow(control)) {
    if (record) ReleaseObject(GadgetTable, allocation.number);
    return 0;
  }
  record->kind = kind;
  record->control = control;
  SetWindowLongA(control, GWL_ID, allocation.number);
  SetPropA(control, kGadgetIdProperty, reinterpret_cast<HANDLE>(allocation.number));
  return anyNumber ? allocation.number : reinterpret_cast<std::intptr_t>(control);
}

void FreeGadget(ObjectNumber number) {
  const auto* record = LookupObjectAs<GadgetRecord>(GadgetTable, number);
  if (!record) return;
  HWND control = record->control;
  ReleaseObject(GadgetTable, number);
  DestroyWindow(control);
}
