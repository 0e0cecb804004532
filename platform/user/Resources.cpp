// Icons and cursors: the few stock handles window classes and live sizing ask for.
#include <array>

#include "platform/gdi/HandleTable.h"
#include "platform/kernel/Module.h"
#include "platform/user/Cursor.h"
#include "platform/user/UserState.h"

namespace {

// Fixed handles below every generation of the icon table: nothing is loaded, so nothing needs
// freeing, and DestroyIcon refuses them.
constexpr std::uintptr_t kApplicationIcon = platform::kIconHandleBase + 1;
constexpr std::uintptr_t kProgramIcon = platform::kIconHandleBase + 2;
constexpr std::uintptr_t kFirstStockCursor = platform::kIconHandleBase + 3;

constexpr std::array<WORD, 6> kStockCursors{IDC_ARROW,  IDC_SIZENWSE, IDC_SIZENESW,
                                            IDC_SIZEWE, IDC_SIZENS,   IDC_SIZEALL};

// A resource number, or 0 for a name given as a string (the program has no named resources).
std::uintptr_t ResourceNumber(LPCSTR name) {
  auto value = reinterpret_cast<std::uintptr_t>(name);
  return value < 0x10000 ? value : 0;
}

}  // namespace

namespace platform::user {

bool IsStockIconOrCursor(HICON handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  return value >= kApplicationIcon && value < kFirstStockCursor + kStockCursors.size();
}

bool IsIconOrCursor(HICON handle) { return IsStockIconOrCursor(handle) || IsMadeIcon(handle); }

}  // namespace platform::user

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  std::uintptr_t number = ResourceNumber(name);
  if (!instance && number == IDI_APPLICATION) return reinterpret_cast<HICON>(kApplicationIcon);
  if (instance && instance == GetModuleHandleA(nullptr) && number == 1) return reinterpret_cast<HICON>(kProgramIcon);
  return nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance) return nullptr;
  std::uintptr_t number = ResourceNumber(name);
  for (std::size_t i = 0; i < kStockCursors.size(); ++i)
    if (number != 0 && number == kStockCursors[i]) return reinterpret_cast<HCURSOR>(kFirstStockCursor + i);
  return nullptr;
}
