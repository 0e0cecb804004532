// The program's top-level windows on the host: one SDL window each, with a renderer and a
// streaming texture the size of its client area that shows the picture the program presents.
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend/Backend.h"

namespace platform::sdl {

class SdlWindows {
 public:
  // Makes the host window, black, or brings it in line with `window`. SDL's video must be
  // running. A window the host refuses is left out; later calls try again.
  void Show(const HostWindow& window);
  // Destroys the host window of that id, if there is one.
  void Hide(std::uint64_t id);
  // Shows a picture of a window's client area; a picture of another size than the window's
  // is refused.
  void Present(std::uint64_t id, const FramePixels& client);

  // The HostWindow id behind an SDL window id; 0 for any other window (the full screen).
  std::uint64_t IdOf(Uint32 sdlWindowId) const;
  // Where the client area of the window behind an SDL window id lies on the screen.
  std::optional<SDL_Point> OriginOf(Uint32 sdlWindowId) const;
  // The window that has the keyboard focus, or null.
  SDL_Window* Focused() const;

  // Destroys every window; called before SDL stops.
  void DestroyAll();

 private:
  struct Entry {
    std::uint64_t id = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  Entry* Find(std::uint64_t id);
  const Entry* FindBySdlId(Uint32 sdlWindowId) const;
  static bool Make(Entry& entry, const HostWindow& window);
  static bool MakeTexture(Entry& entry, int width, int height);
  static void ShowBlack(const Entry& entry);
  static void Destroy(Entry& entry);

  std::vector<Entry> entries_;
};

}  // namespace platform::sdl
