// MessageBoxA: the type bits turned into the host's buttons and icon, the texts into UTF-8, and
// the owner kept disabled while the host shows the box.
#include "platform/user/MessageBox.h"

#include <array>
#include <span>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/kernel/CodePage1251.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"

namespace {

using platform::MessageButton;
using platform::MessageIcon;

// A button set, left to right, and the button Escape presses. Windows lets Escape (and the
// close box) answer only where there is a Cancel or a lone OK; the host cannot always stop a
// user from closing its box, so the other sets answer with the button that stops rather than
// goes on.
struct ButtonSet {
  std::array<MessageButton, 3> buttons;
  int count;
  int escape;
};

// Indexed by the type's low four bits.
constexpr std::array<ButtonSet, 6> kButtonSets{{
    {{MessageButton::Ok}, 1, 0},
    {{MessageButton::Ok, MessageButton::Cancel}, 2, 1},
    {{MessageButton::Abort, MessageButton::Retry, MessageButton::Ignore}, 3, 0},
    {{MessageButton::Yes, MessageButton::No, MessageButton::Cancel}, 3, 2},
    {{MessageButton::Yes, MessageButton::No}, 2, 1},
    {{MessageButton::Retry, MessageButton::Cancel}, 2, 1},
}};

int IdOf(MessageButton button) {
  switch (button) {
    case MessageButton::Ok:
      return IDOK;
    case MessageButton::Cancel:
      return IDCANCEL;
    case MessageButton::Abort:
      return IDABORT;
    case MessageButton::Retry:
      return IDRETRY;
    case MessageButton::Ignore:
      return IDIGNORE;
    case MessageButton::Yes:
      return IDYES;
    case MessageButton::No:
      return IDNO;
  }
  return 0;
}

// Icon bits the type does not name give no icon.
MessageIcon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      return MessageIcon::Error;
    case MB_ICONQUESTION:
      return MessageIcon::Question;
    case MB_ICONWARNING:
      return MessageIcon::Warning;
    case MB_ICONINFORMATION:
      return MessageIcon::Information;
    default:
      return MessageIcon::None;
  }
}

// A box is modal for a whole top-level window; disabling a child alone would leave the rest
// of its window taking input.
HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
    HWND parent = GetParent(window);
    if (!parent) break;
    window = parent;
  }
  return window;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const UINT setIndex = type & MB_TYPEMASK;
  if (setIndex >= kButtonSets.size() || (owner && !IsWindow(owner))) return 0;
  const ButtonSet& set = kButtonSets[setIndex];
  const int defaultButton = static_cast<int>((type & MB_DEFMASK) >> 8);

  const std::string title = caption ? platform::Cp1251ToUtf8(caption) : std::string("Error");
  const std::string body = platform::Cp1251ToUtf8(text);
  platform::MessageBoxRequest request;
  request.title = title;
  request.text = body;
  request.buttons = std::span(set.buttons.data(), static_cast<std::size_t>(set.count));
  request.returnButton = defaultButton < set.count ? defaultButton : 0;
  request.escapeButton = set.escape;
  request.icon = IconOf(type);
  request.flags = type;

  // EnableWindow answers TRUE when the window was disabled already; such an owner is left
  // as it was.
  owner = TopLevelOf(owner);
  const bool disabledHere = owner && !EnableWindow(owner, FALSE);
  const int pressed = platform::HostBackend().ShowMessageBox(request);
  if (disabledHere) EnableWindow(owner, TRUE);
  if (pressed < 0 || pressed >= set.count) return 0;
  return IdOf(set.buttons[static_cast<std::size_t>(pressed)]);
}
