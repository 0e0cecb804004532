// Icons and cursors: the few stock handles window classes ask for.
#include "platform/gdi/HandleTable.h"
#include "platform/kernel/Module.h"
#include "platform/user/Cursor.h"

namespace {

// Fixed handles: nothing is loaded, so nothing needs freeing.
constexpr std::uintptr_t kApplicationIcon = platform::kIconHandleBase + 1;
constexpr std::uintptr_t kProgramIcon = platform::kIconHandleBase + 2;
constexpr std::uintptr_t kArrowCursor = platform::kIconHandleBase + 3;

// A resource number, or 0 for a name given as a string (the program has no named resources).
std::uintptr_t ResourceNumber(LPCSTR name) {
  auto value = reinterpret_cast<std::uintptr_t>(name);
  return value < 0x10000 ? value : 0;
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  std::uintptr_t number = ResourceNumber(name);
  if (!instance && number == IDI_APPLICATION) return reinterpret_cast<HICON>(kApplicationIcon);
  if (instance && instance == GetModuleHandleA(nullptr) && number == 1) return reinterpret_cast<HICON>(kProgramIcon);
  return nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!instance && ResourceNumber(name) == IDC_ARROW) return reinterpret_cast<HCURSOR>(kArrowCursor);
  return nullptr;
}
