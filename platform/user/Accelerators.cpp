// Accelerator tables behind checked handles, and the translation of key messages into commands.
#include "platform/user/Accelerators.h"

#include <vector>

#include "platform/gdi/HandleTable.h"
#include "platform/user/Keys.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// Apart from the bases of the gdi and window tables (ours).
constexpr std::uintptr_t kAcceleratorHandleBase = 0x2A000000;

// Holds its own copy of the entries, so the caller's array may be freed after creation.
struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

HandleTable<AcceleratorTable>& Tables() {
  static HandleTable<AcceleratorTable> tables(kAcceleratorHandleBase);
  return tables;
}

std::uintptr_t ValueOf(HACCEL table) { return reinterpret_cast<std::uintptr_t>(table); }

// GetKeyState reports a held key as a negative value.
BYTE ModifiersHeld() {
  BYTE held = 0;
  if (GetKeyState(VK_SHIFT) < 0) held |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) held |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) held |= FALT;
  return held;
}

// A virtual-key entry needs exactly its modifiers: FVIRTKEY|FCONTROL on 'S' matches Ctrl+S but not
// Ctrl+Shift+S; FNOINVERT is masked out. A character entry ignores held modifiers and uses FALT
// only to pick WM_SYSCHAR over WM_CHAR.
bool Matches(const ACCEL& entry, const MSG& message) {
  constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
  if (entry.fVirt & FVIRTKEY)
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && entry.key == message.wParam &&
           (entry.fVirt & kModifiers) == ModifiersHeld();
  if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return false;
  return entry.key == message.wParam && ((entry.fVirt & FALT) != 0) == (message.message == WM_SYSCHAR);
}

}  // namespace

void ForgetAllAccelerators() {
  for (std::uintptr_t handle : Tables().Handles()) Tables().Remove(handle);
}

}  // namespace platform::user

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  using namespace platform::user;
  // A count below 1 or a null array yields no table.
  if (!entries || count < 1) return nullptr;
  auto table = std::make_unique<AcceleratorTable>();
  table->entries.assign(entries, entries + count);
  return reinterpret_cast<HACCEL>(Tables().Add(std::move(table)));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  return platform::user::Tables().Remove(platform::user::ValueOf(table)) ? TRUE : FALSE;
}

int TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message) {
  using namespace platform::user;
  const AcceleratorTable* found = Tables().Find(ValueOf(table));
  // An unknown table, a null message or a window WindowOf does not know gives 0 and sends nothing.
  if (!found || !message || !WindowOf(window)) return 0;
  for (const ACCEL& entry : found->entries) {
    if (!Matches(entry, *message)) continue;
    // The command is sent last: the procedure may destroy the table while it runs.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
