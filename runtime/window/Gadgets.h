// Gadgets: child controls of library windows, numbered like every runtime object, whose
// notifications, commands, scrolls and colour requests the window procedure hands to their
// kind's handler.
#pragma once

#include <cstdint>

#include "platform/user/UserTypes.h"
#include "runtime/core/ObjectNumber.h"

struct GadgetRecord;

// What a gadget's handler, or a stage of the library's window procedure, answers for a message
// it leaves to whoever comes next.
inline constexpr LRESULT NotHandled = 0xD0D0D0D1;

// What a kind of gadget does with a message its parent window forwards: the gadget, the parent
// window, the message and its parameters. NotHandled lets the parent handle it as usual.
using GadgetHandler = LRESULT (*)(GadgetRecord* gadget, HWND parent, UINT message, WPARAM wParam, LPARAM lParam);

// A kind of gadget. Its first two words belong to kinds of controls this system does not make;
// the third is the handler (null: the kind handles nothing).
struct GadgetKind {
  const void* reserved[2];
  GadgetHandler handler;
};

// The table record of one gadget.
struct GadgetRecord {
  HWND control;  // the live word
  const GadgetKind* kind;
};

// Makes an existing control window the gadget of that kind under the number: its identifier
// (GWL_ID) and its "Rx_ID" property become the number. A gadget under the number in use is
// freed first. The new handle for AnyNumber, else the control's handle; 0 for an unknown
// window, a null kind or a number that cannot name a gadget.
std::intptr_t AttachGadget(ObjectNumber number, HWND control, const GadgetKind* kind);
// Destroys the gadget's control window and frees the number; nothing for a number that names
// no gadget. It is also the table's free callback.
void FreeGadget(ObjectNumber number);
