// The program's windows as SDL windows: borderless or framed, kept on top when asked, placed
// at the program's client area, and showing the pictures the program presents in them.
#include "platform/backend/sdl/SdlWindows.h"

#include <SDL_keyboard.h>
#include <SDL_log.h>

#include <algorithm>
#include <climits>
#include <string>

namespace platform::sdl {

void SdlWindows::Show(const HostWindow& window) {
  if (window.width <= 0 || window.height <= 0) return;
  const std::string title(window.title);  // SDL wants a zero-terminated text
  Entry* entry = Find(window.id);
  if (!entry) {
    Entry made;
    made.id = window.id;
    if (!Make(made, window)) return;
    entries_.push_back(made);
    return;
  }
  SDL_SetWindowTitle(entry->window, title.c_str());
  SDL_SetWindowBordered(entry->window, window.captioned ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(entry->window, window.topmost ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowPosition(entry->window, window.x, window.y);
  if (window.width != entry->width || window.height != entry->height) {
    SDL_SetWindowSize(entry->window, window.width, window.height);
    if (MakeTexture(*entry, window.width, window.height)) ShowBlack(*entry);
  }
}

void SdlWindows::Hide(std::uint64_t id) {
  std::erase_if(entries_, [id](Entry& entry) {
    if (entry.id != id) return false;
    Destroy(entry);
    return true;
  });
}

void SdlWindows::Present(std::uint64_t id, const FramePixels& client) {
  Entry* entry = Find(id);
  if (!entry || !entry->texture || !client.pixels || client.width != entry->width || client.height != entry->height ||
      client.pitchInPixels < client.width || client.pitchInPixels > INT_MAX / 4)
    return;
  if (SDL_UpdateTexture(entry->texture, nullptr, client.pixels, client.pitchInPixels * 4) != 0) return;
  SDL_RenderCopy(entry->renderer, entry->texture, nullptr, nullptr);
  SDL_RenderPresent(entry->renderer);
}

std::uint64_t SdlWindows::IdOf(Uint32 sdlWindowId) const {
  const Entry* entry = FindBySdlId(sdlWindowId);
  return entry ? entry->id : 0;
}

std::optional<SDL_Point> SdlWindows::OriginOf(Uint32 sdlWindowId) const {
  const Entry* entry = FindBySdlId(sdlWindowId);
  if (!entry) return std::nullopt;
  SDL_Point origin{};
  SDL_GetWindowPosition(entry->window, &origin.x, &origin.y);
  return origin;
}

SDL_Window* SdlWindows::Focused() const {
  SDL_Window* focused = SDL_GetKeyboardFocus();
  auto found = std::find_if(entries_.begin(), entries_.end(), [focused](const Entry& e) { return e.window == focused; });
  return found == entries_.end() ? nullptr : focused;
}

void SdlWindows::DestroyAll() {
  for (Entry& entry : entries_) Destroy(entry);
  entries_.clear();
}

SdlWindows::Entry* SdlWindows::Find(std::uint64_t id) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
  return found == entries_.end() ? nullptr : &*found;
}

const SdlWindows::Entry* SdlWindows::FindBySdlId(Uint32 sdlWindowId) const {
  auto found = std::find_if(entries_.begin(), entries_.end(), [sdlWindowId](const Entry& entry) {
    return SDL_GetWindowID(entry.window) == sdlWindowId;
  });
  return found == entries_.end() ? nullptr : &*found;
}

// Made hidden, given its renderer and a black picture, then shown, so that it never shows
// what lay under it. An OpenGL window from the start, as SDL would otherwise remake it for an
// OpenGL renderer; a host without OpenGL gets a plain window and the software renderer. The
// program paces its own frames, so presents do not wait for the retrace.
bool SdlWindows::Make(Entry& entry, const HostWindow& window) {
  const std::string title(window.title);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!window.captioned) flags |= SDL_WINDOW_BORDERLESS;
  if (window.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  entry.window = SDL_CreateWindow(title.c_str(), window.x, window.y, window.width, window.height, flags | SDL_WINDOW_OPENGL);
  if (!entry.window) entry.window = SDL_CreateWindow(title.c_str(), window.x, window.y, window.width, window.height, flags);
  if (entry.window) entry.renderer = SDL_CreateRenderer(entry.window, -1, SDL_RENDERER_ACCELERATED);
  if (entry.window && !entry.renderer) entry.renderer = SDL_CreateRenderer(entry.window, -1, SDL_RENDERER_SOFTWARE);
  if (!entry.renderer || !MakeTexture(entry, window.width, window.height)) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no %d x %d window: %s", window.width, window.height, SDL_GetError());
    Destroy(entry);
    return false;
  }
  SDL_SetRenderDrawColor(entry.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_ShowWindow(entry.window);
  SDL_RaiseWindow(entry.window);
  ShowBlack(entry);
  return true;
}

// The X byte of the program's pixels is not alpha: the texture is copied without blending, one
// texel to one pixel.
bool SdlWindows::MakeTexture(Entry& entry, int width, int height) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.width = entry.height = 0;
  entry.texture = SDL_CreateTexture(entry.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!entry.texture) return false;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
  entry.width = width;
  entry.height = height;
  return true;
}

void SdlWindows::ShowBlack(const Entry& entry) {
  SDL_RenderClear(entry.renderer);
  SDL_RenderPresent(entry.renderer);
}

void SdlWindows::Destroy(Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (entry.renderer) SDL_DestroyRenderer(entry.renderer);
  if (entry.window) SDL_DestroyWindow(entry.window);
  entry = Entry{entry.id};
}

}  // namespace platform::sdl
