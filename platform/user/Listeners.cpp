// The focus and input listeners other services register, and running them.
#include "platform/user/Listeners.h"

#include <algorithm>
#include <vector>

#include "platform/user/UserState.h"

namespace platform {
namespace {

std::vector<FocusListener>& FocusListeners() {
  static std::vector<FocusListener> listeners;
  return listeners;
}

std::vector<InputListener>& InputListeners() {
  static std::vector<InputListener> listeners;
  return listeners;
}

template <typename Listener>
void Add(std::vector<Listener>& listeners, Listener listener) {
  if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

}  // namespace

void AddFocusListener(FocusListener listener) { Add(FocusListeners(), listener); }
void RemoveFocusListener(FocusListener listener) { std::erase(FocusListeners(), listener); }
void AddInputListener(InputListener listener) { Add(InputListeners(), listener); }
void RemoveInputListener(InputListener listener) { std::erase(InputListeners(), listener); }

namespace user {

// Copies first: a listener may add or remove listeners while it runs.
void NotifyFocusListeners(HWND newForeground, HWND oldForeground) {
  std::vector<FocusListener> listeners = FocusListeners();
  for (FocusListener listener : listeners) listener(newForeground, oldForeground);
}

void NotifyInputListeners(const HostEvent& event) {
  std::vector<InputListener> listeners = InputListeners();
  for (InputListener listener : listeners) listener(event);
}

}  // namespace user
}  // namespace platform
