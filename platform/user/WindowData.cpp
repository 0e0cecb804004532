// What a window keeps for the program: its title, its pointer-wide values and its properties.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/user/UserState.h"

namespace platform::user {
namespace {

using Property = std::pair<std::string, HANDLE>;

// Property names are atoms in Win32: compared without case, numbers stand for themselves.
std::string PropertyKey(LPCSTR name) {
  // Numeric names become '#' and the decimal number, so MAKEINTRESOURCEA(5) is keyed as '#5';
  // string names are stored as given.
  auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value >= 0x10000) return name;
  std::string key = "#";
  key += std::to_string(value);
  return key;
}

Property* FindProperty(Window& window, const std::string& key) {
  // Case-insensitive linear search; the returned pointer lasts only until the vector next changes.
  auto found = std::find_if(window.properties.begin(), window.properties.end(), [&](const Property& p) {
    return strcasecmp(p.first.c_str(), key.c_str()) == 0;
  });
  return found == window.properties.end() ? nullptr : &*found;
}

}  // namespace
}  // namespace platform::user

using platform::user::Window;
using platform::user::WindowOf;

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  Window* record = WindowOf(window);
  if (!record) return FALSE;
  // A null text clears the title; the host hears of the change because titles are among what
  // UpdateHostWindows reports.
  record->text = text ? text : "";
  platform::user::UpdateHostWindows();
  return TRUE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied before the lookup, so an unknown window still leaves a terminated empty
  // string.
  buffer[0] = '\0';
  const Window* record = WindowOf(window);
  if (!record) return 0;
  // The zero takes the last place: a title 'Hello' with size 4 copies 3 characters, 'Hel', and
  // returns 3; size 1 copies none.
  std::size_t count = std::min(record->text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, record->text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

LONG_PTR GetWindowLongA(HWND window, int index) {
  const Window* record = WindowOf(window);
  if (!record) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(record->instance);
    // Children report their parent, top-level windows their owner.
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(record->parent ? record->parent : record->owner);
    case GWL_ID: return record->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->exStyle);
    case GWL_USERDATA: return record->userData;
    default: return 0;
  }
}

LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value) {
  Window* record = WindowOf(window);
  if (!record) return 0;
  // The old value is read first, so each settable index returns what it replaces; read-only
  // indices fall to the default and change nothing.
  LONG_PTR previous = GetWindowLongA(window, index);
  switch (index) {
    case GWL_WNDPROC:
      if (!value) return 0;
      record->procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_ID: record->id = value; break;
    case GWL_STYLE: {
      // The show state stays ShowWindow's, so activation and painting keep up with it.
      constexpr DWORD kShowState = WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE;
      // The caller's bits replace all but the show state: with WS_VISIBLE | WS_CAPTION held,
      // setting WS_POPUP | WS_MINIMIZE leaves WS_POPUP | WS_VISIBLE.
      record->style = (static_cast<DWORD>(value) & ~kShowState) | (record->style & kShowState);
      break;
    }
    case GWL_EXSTYLE: record->exStyle = static_cast<DWORD>(value); break;
    case GWL_USERDATA: record->userData = value; break;
    default: return 0;
  }
  return previous;
}

BOOL SetPropA(HWND window, LPCSTR name, HANDLE value) {
  Window* record = WindowOf(window);
  if (!record || !name) return FALSE;
  std::string key = platform::user::PropertyKey(name);
  // An existing property, matched without case, takes the new value and keeps its first spelling;
  // otherwise the pair is appended.
  if (auto* property = platform::user::FindProperty(*record, key))
    property->second = value;
  else
    record->properties.emplace_back(key, value);
  return TRUE;
}

HANDLE GetPropA(HWND window, LPCSTR name) {
  Window* record = WindowOf(window);
  if (!record || !name) return nullptr;
  auto* property = platform::user::FindProperty(*record, platform::user::PropertyKey(name));
  return property ? property->second : nullptr;
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
  Window* record = WindowOf(window);
  if (!record || !name) return nullptr;
  auto* property = platform::user::FindProperty(*record, platform::user::PropertyKey(name));
  if (!property) return nullptr;
  HANDLE value = property->second;
  // The element's index comes from its distance to data(); the value was copied first because
  // erasing invalidates the pointer.
  record->properties.erase(record->properties.begin() + (property - record->properties.data()));
  return value;
}
