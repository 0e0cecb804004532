// Window classes: registration by name or atom, lookup without case, removal.
#include "platform/user/WindowClass.h"

#include <strings.h>

#include <cstring>

#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// Atoms handed out run from here to 0xFFFF; as pointers they fall below 0x10000, which is how
// FindClass accepts an atom in place of a name.
constexpr ATOM kFirstClassAtom = 0xC000;
// Class names are short; a longer one (or one without its terminating zero) is refused.
constexpr std::size_t kMaxClassName = 256;

// Records live behind their own unique_ptr, so a handed-out WindowClass pointer survives the
// vector growing, until its class is removed or all are forgotten.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

bool IsAtomName(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

// The lowest atom no class holds, so classes made and removed over and over never run out.
ATOM FreeAtom() {
  // The counter is 32-bit because an ATOM counter would wrap from 0xFFFF to 0 and never end; with
  // all 0x4000 atoms held, 0 means none is free.
  for (std::uint32_t atom = kFirstClassAtom; atom <= 0xFFFF; ++atom)
    if (!ClassOfAtom(static_cast<ATOM>(atom))) return static_cast<ATOM>(atom);
  return 0;
}

ATOM Register(const WindowClass& windowClass, LPCSTR name) {
  if (!windowClass.procedure || !name || IsAtomName(name)) return 0;
  // Reading at most 257 characters tells an overlong or unterminated name from a 256-character one
  // without reading further.
  std::size_t length = strnlen(name, kMaxClassName + 1);
  if (length == 0 || length > kMaxClassName || FindClass(name)) return 0;
  ATOM atom = FreeAtom();
  if (atom == 0) return 0;
  auto record = std::make_unique<WindowClass>(windowClass);
  record->name.assign(name, length);
  record->atom = atom;
  Classes().push_back(std::move(record));
  return atom;
}

std::string MenuName(LPCSTR name) {
  // A numeric menu name is not kept and becomes empty; a string name is cut to 256 characters.
  return name && !IsAtomName(name) ? std::string(name, strnlen(name, kMaxClassName)) : std::string();
}

}  // namespace

WindowClass* FindClass(LPCSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  if (IsAtomName(nameOrAtom)) return ClassOfAtom(static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom)));
  std::size_t length = strnlen(nameOrAtom, kMaxClassName + 1);
  if (length > kMaxClassName) return nullptr;
  // Lengths are compared first, so a name that matches only as a prefix ('Main' against
  // 'MainFrame') is not found.
  for (const auto& entry : Classes())
    if (entry->name.size() == length && strncasecmp(entry->name.c_str(), nameOrAtom, length) == 0)
      return entry.get();
  return nullptr;
}

WindowClass* ClassOfAtom(ATOM atom) {
  if (atom == 0) return nullptr;
  for (const auto& entry : Classes())
    if (entry->atom == atom) return entry.get();
  return nullptr;
}

void ForgetAllClasses() { Classes().clear(); }

}  // namespace platform::user

using platform::user::WindowClass;

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  // The size field must match, so a record of another layout is refused before its other fields
  // are read.
  if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXA)) return 0;
  WindowClass record;
  record.style = windowClass->style;
  record.procedure = windowClass->lpfnWndProc;
  record.instance = windowClass->hInstance;
  record.icon = windowClass->hIcon;
  record.smallIcon = windowClass->hIconSm;
  record.cursor = windowClass->hCursor;
  record.background = windowClass->hbrBackground;
  record.menuName = platform::user::MenuName(windowClass->lpszMenuName);
  return platform::user::Register(record, windowClass->lpszClassName);
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass) return 0;
  WindowClass record;
  record.style = windowClass->style;
  record.procedure = windowClass->lpfnWndProc;
  record.instance = windowClass->hInstance;
  record.icon = windowClass->hIcon;
  record.cursor = windowClass->hCursor;
  record.background = windowClass->hbrBackground;
  record.menuName = platform::user::MenuName(windowClass->lpszMenuName);
  return platform::user::Register(record, windowClass->lpszClassName);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
  const WindowClass* record = platform::user::FindClass(className);
  if (!record) return FALSE;
  for (HWND window : platform::user::AllWindows())
    if (platform::user::WindowOf(window)->classAtom == record->atom) return FALSE;
  // Removal compares record pointers; erasing destroys the record, so `record` must not be used
  // after this line.
  std::erase_if(platform::user::Classes(), [record](const auto& entry) { return entry.get() == record; });
  return TRUE;
}
