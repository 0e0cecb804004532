// TranslateMessage: characters of key-downs, on a US keyboard, with the Shift and Control the
// program has taken from the queue.
#include <array>

#include "platform/user/Keys.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

struct Punctuation {
  BYTE key;
  char plain;
  char shifted;
};

constexpr std::array<Punctuation, 11> kPunctuation{{
    {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'},
}};

// The character a key gives, or -1 when it gives none.
int CharacterOf(BYTE key, bool shift, bool control) {
  // Control with a letter gives its control code (C: 'C' - 'A' + 1 = 3); otherwise Shift keeps the
  // capital and no Shift adds 'a' - 'A' to lower it.
  if (key >= 'A' && key <= 'Z') return control ? key - 'A' + 1 : shift ? key : key + ('a' - 'A');
  // Under Control only these four keys give characters, and Return gives '\n' rather than the '\r'
  // it gives alone.
  if (control) {
    switch (key) {
      case VK_SPACE: return ' ';
      case VK_RETURN: return '\n';
      case VK_BACK: return 0x7F;
      case VK_ESCAPE: return 0x1B;
      default: return -1;
    }
  }
  // Shifted digits index the string by the digit: Shift+2 takes index 2, giving '@'.
  if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : key;
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return '0' + (key - VK_NUMPAD0);
  switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: break;
  }
  for (const Punctuation& entry : kPunctuation)
    if (entry.key == key) return shift ? entry.shifted : entry.plain;
  return -1;
}

}  // namespace
}  // namespace platform::user

BOOL TranslateMessage(const MSG* message) {
  using namespace platform::user;
  if (!message) return FALSE;
  UINT kind = message->message;
  if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN && kind != WM_KEYUP && kind != WM_SYSKEYUP) return FALSE;
  // Key-ups, and keys for a handle that names no window, are accepted without making a character;
  // a null handle is still translated.
  if (kind == WM_KEYUP || kind == WM_SYSKEYUP || (message->hwnd && !WindowOf(message->hwnd))) return TRUE;
  bool system = kind == WM_SYSKEYDOWN;
  bool shift = KeyTakenDown(0x2A) || KeyTakenDown(0x36);
  // Control does not apply to system keys.
  bool control = !system && (KeyTakenDown(0x1D) || KeyTakenDown(0x9D));
  // A wParam above 0xFF is not truncated into some other key's byte.
  int character = message->wParam <= 0xFF ? CharacterOf(static_cast<BYTE>(message->wParam), shift, control) : -1;
  // Posting to the front makes the character the next message taken; it keeps the key message's
  // lParam, time and point.
  if (character >= 0)
    PostMessageFirst(MSG{message->hwnd, system ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(character),
                         message->lParam, message->time, message->pt});
  return TRUE;
}
