// A message box through SDL_ShowMessageBox. SDL itself frees the pointer from relative mode
// while the box is up and takes it back after, so the box works over a running display.
#include "platform/backend/sdl/SdlMessageBox.h"

#include <SDL_log.h>
#include <SDL_messagebox.h>

#include <string>
#include <vector>

namespace platform::sdl {
namespace {

const char* LabelOf(MessageButton button) {
  switch (button) {
    case MessageButton::Ok:
      return "OK";
    case MessageButton::Cancel:
      return "Cancel";
    case MessageButton::Abort:
      return "Abort";
    case MessageButton::Retry:
      return "Retry";
    case MessageButton::Ignore:
      return "Ignore";
    case MessageButton::Yes:
      return "Yes";
    case MessageButton::No:
      return "No";
  }
  return "?";
}

// SDL has no question icon; a question informs.
Uint32 IconFlagOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Question:
    case MessageIcon::Information:
      return SDL_MESSAGEBOX_INFORMATION;
    case MessageIcon::None:
      break;
  }
  return 0;
}

bool OnScreen(SDL_Window* window) {
  return window && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

}  // namespace

int ShowSdlMessageBox(const MessageBoxRequest& box, SDL_Window* screenWindow) {
  const int count = static_cast<int>(box.buttons.size());
  if (count == 0) return -1;
  std::vector<SDL_MessageBoxButtonData> buttons(box.buttons.size());
  for (int index = 0; index < count; ++index) {
    SDL_MessageBoxButtonData& button = buttons[static_cast<std::size_t>(index)];
    button.flags = 0;
    if (index == box.returnButton) button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (index == box.escapeButton) button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    button.buttonid = index;
    button.text = LabelOf(box.buttons[static_cast<std::size_t>(index)]);
  }
  // SDL wants zero-terminated texts.
  const std::string title(box.title);
  const std::string text(box.text);
  SDL_MessageBoxData data{};
  data.flags = IconFlagOf(box.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = OnScreen(screenWindow) ? screenWindow : nullptr;
  data.title = title.c_str();
  data.message = text.c_str();
  data.numbuttons = count;
  data.buttons = buttons.data();
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no message box: %s", SDL_GetError());
    return -1;
  }
  if (pressed >= 0 && pressed < count) return pressed;
  // Closed without a button: as Escape would, or as Return where Escape presses nothing.
  if (box.escapeButton >= 0 && box.escapeButton < count) return box.escapeButton;
  return box.returnButton >= 0 && box.returnButton < count ? box.returnButton : 0;
}

}  // namespace platform::sdl
