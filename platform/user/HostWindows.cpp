// The program's top-level windows on the host: each visible one mirrored as a host window at
// its client area, with a picture of that area kept here and handed over whole when it changes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/CodePage1251.h"
#include "platform/user/HostWindows.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// What the host was last told of a window, and its picture (X8R8G8B8, client-sized, rows
// top-down).
struct Mirror {
  HWND window = nullptr;
  std::string title;
  RECT client{};  // on the screen
  bool captioned = false;
  bool topmost = false;
  std::vector<std::uint32_t> picture;

  int Width() const { return client.right - client.left; }
  int Height() const { return client.bottom - client.top; }
};

std::vector<Mirror> mirrors;  // oldest first
HWND exclusiveWindow = nullptr;

std::uint64_t IdOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// The client area on the screen, saturated so that its size is never negative.
RECT ClientOnScreen(const Window& record) {
  const RECT client = ClientArea(record);
  const POINT origin = ClientOriginOnScreen(record);
  return {origin.x, origin.y, Saturate(std::int64_t{origin.x} + client.right),
          Saturate(std::int64_t{origin.y} + client.bottom)};
}

// Shown on the host: a visible, not minimized top-level window with a client area, which no
// exclusive display stands in for.
bool ShowsOnHost(HWND window) {
  const Window* record = WindowOf(window);
  if (!record || record->destroying || !IsTopLevel(*record) || window == exclusiveWindow) return false;
  if (!(record->style & WS_VISIBLE) || (record->style & WS_MINIMIZE)) return false;
  const RECT client = ClientArea(*record);
  return client.right > 0 && client.bottom > 0;
}

Mirror Describe(HWND window) {
  const Window& record = *WindowOf(window);
  Mirror mirror;
  mirror.window = window;
  mirror.title = Cp1251ToUtf8(record.text.c_str());
  mirror.client = ClientOnScreen(record);
  mirror.captioned = (record.style & WS_CAPTION) == WS_CAPTION;
  mirror.topmost = (record.exStyle & WS_EX_TOPMOST) != 0;
  return mirror;
}

bool SameLook(const Mirror& a, const Mirror& b) {
  return a.title == b.title && a.client.left == b.client.left && a.client.top == b.client.top &&
         a.client.right == b.client.right && a.client.bottom == b.client.bottom && a.captioned == b.captioned &&
         a.topmost == b.topmost;
}

void TellHost(const Mirror& mirror) {
  HostBackend().ShowWindow(HostWindow{IdOf(mirror.window), mirror.title, mirror.client.left, mirror.client.top,
                                      mirror.Width(), mirror.Height(), mirror.captioned, mirror.topmost});
}

void Present(const Mirror& mirror) {
  HostBackend().PresentWindow(IdOf(mirror.window),
                              FramePixels{mirror.picture.data(), mirror.Width(), mirror.Height(), mirror.Width()});
}

Mirror* MirrorOf(HWND window) {
  auto found = std::find_if(mirrors.begin(), mirrors.end(), [window](const Mirror& m) { return m.window == window; });
  return found == mirrors.end() ? nullptr : &*found;
}

// Writes into the picture of `window`'s top-level window what `paint(x, y)` gives for each
// screen pixel of `area` that lies in `window`'s client area, then shows the picture.
template <class PaintPixel>
void PaintOnScreen(HWND window, const RECT& area, PaintPixel paint) {
  UpdateHostWindows();
  const Window* record = WindowOf(window);
  Mirror* mirror = MirrorOf(TopLevelOf(window));
  if (!record || !mirror || !IsShowing(*record)) return;
  const RECT inside = ClientOnScreen(*record);
  const RECT clip{std::max({area.left, inside.left, mirror->client.left}),
                  std::max({area.top, inside.top, mirror->client.top}),
                  std::min({area.right, inside.right, mirror->client.right}),
                  std::min({area.bottom, inside.bottom, mirror->client.bottom})};
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const int width = mirror->Width();
  for (LONG y = clip.top; y < clip.bottom; ++y) {
    std::uint32_t* row = mirror->picture.data() + static_cast<std::ptrdiff_t>(y - mirror->client.top) * width;
    for (LONG x = clip.left; x < clip.right; ++x) row[x - mirror->client.left] = paint(x, y);
  }
  Present(*mirror);
}

// A COLORREF (red in the low byte) as an X8R8G8B8 pixel.
std::uint32_t PixelOf(COLORREF colour) {
  return (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

}  // namespace

void UpdateHostWindows() {
  std::erase_if(mirrors, [](const Mirror& mirror) {
    if (ShowsOnHost(mirror.window)) return false;
    HostBackend().HideWindow(IdOf(mirror.window));
    return true;
  });
  for (HWND window : AllWindows()) {
    if (!ShowsOnHost(window)) continue;
    Mirror now = Describe(window);
    Mirror* known = MirrorOf(window);
    if (known && SameLook(*known, now)) continue;
    const bool resized = !known || known->Width() != now.Width() || known->Height() != now.Height();
    if (!known) known = &mirrors.emplace_back();
    if (resized)
      now.picture.assign(static_cast<std::size_t>(now.Width()) * static_cast<std::size_t>(now.Height()), 0);
    else
      now.picture = std::move(known->picture);
    *known = std::move(now);
    TellHost(*known);
    if (resized) Present(*known);
  }
}

void ShowFillsInWindow(HWND window, const std::vector<InfoDcFill>& fills) {
  const Window* record = WindowOf(window);
  if (!record) return;
  const POINT origin = ClientOriginOnScreen(*record);
  for (const InfoDcFill& fill : fills) {
    const RECT area{Saturate(std::int64_t{origin.x} + fill.rect.left), Saturate(std::int64_t{origin.y} + fill.rect.top),
                    Saturate(std::int64_t{origin.x} + fill.rect.right),
                    Saturate(std::int64_t{origin.y} + fill.rect.bottom)};
    const std::uint32_t pixel = PixelOf(fill.colour);
    PaintOnScreen(window, area, [pixel](LONG, LONG) { return pixel; });
  }
}

HWND WindowOfHostId(std::uint64_t id) {
  for (const Mirror& mirror : mirrors)
    if (IdOf(mirror.window) == id) return mirror.window;
  return nullptr;
}

void ForgetHostWindows() {
  for (const Mirror& mirror : mirrors) HostBackend().HideWindow(IdOf(mirror.window));
  mirrors.clear();
  exclusiveWindow = nullptr;
}

}  // namespace platform::user

namespace platform {

void SetExclusiveDisplayWindow(HWND window) {
  user::exclusiveWindow = window;
  if (window) user::UpdateHostWindows();
}

void ShowScreenPixelsInWindow(HWND window, const FramePixels& pixels, int screenX, int screenY) {
  if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0 || pixels.pitchInPixels < pixels.width) return;
  const RECT area{screenX, screenY, user::Saturate(std::int64_t{screenX} + pixels.width),
                  user::Saturate(std::int64_t{screenY} + pixels.height)};
  user::PaintOnScreen(window, area, [&](LONG x, LONG y) {
    return pixels.pixels[static_cast<std::ptrdiff_t>(y - screenY) * pixels.pitchInPixels + (x - screenX)];
  });
}

}  // namespace platform
