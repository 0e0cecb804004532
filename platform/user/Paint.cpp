// Update regions, WM_PAINT's BeginPaint / EndPaint, and the device contexts windows hand out.
#include "platform/user/Paint.h"

#include <algorithm>

#include "platform/gdi/InfoDc.h"
#include "platform/user/Screen.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// A context given out by GetDC or BeginPaint and not given back yet, and its window (null:
// the screen).
struct HandedOutDc {
  // The information context from CreateInfoDc; only GetDC and BeginPaint put one here, and only
  // TakeBack or ForgetAllDeviceContexts deletes it.
  HDC dc;
  HWND window;
};

// A function-local static, so the list exists before any file-scope code asks for it; HandOutDc
// adds, TakeBack removes one, ForgetAllDeviceContexts empties it.
std::vector<HandedOutDc>& HandedOut() {
  static std::vector<HandedOutDc> contexts;
  return contexts;
}

HDC HandOutDc(HWND window) {
  ScreenMode screen = CurrentScreenMode();
  // Each context is sized to the mode in force when it is handed out; when CreateInfoDc gives
  // null, nothing is recorded and the caller gets null.
  HDC dc = CreateInfoDc(screen.width, screen.height, screen.bitsPerPixel);
  if (dc) HandedOut().push_back({dc, window});
  return dc;
}

// What was filled on a window's context shows in the window once the context comes back.
bool TakeBack(HDC dc) {
  auto found = std::find_if(HandedOut().begin(), HandedOut().end(), [dc](const HandedOutDc& each) { return each.dc == dc; });
  // A context not on the list, such as one given back twice, returns false and is not deleted a
  // second time.
  if (!dc || found == HandedOut().end()) return false;
  const HWND window = found->window;
  HandedOut().erase(found);
  // Fills are taken while the context still exists, then it is deleted; a screen context (null
  // window) drops them.
  std::vector<InfoDcFill> fills = TakeInfoDcFills(dc);
  DeleteInfoDc(dc);
  if (window && !fills.empty()) ShowFillsInWindow(window, fills);
  return true;
}

// Adds a client rectangle (already clipped) to the update region's bounding rectangle.
void AddToUpdate(Window& window, const RECT& rect, bool erase) {
  // An empty result of clipping, e.g. a rectangle wholly outside the client area, adds nothing and
  // sets no erase either.
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  if (window.hasUpdate) {
    // The bounding rectangle of both: {0,0,10,10} plus {20,5,30,8} gives {0,0,30,10}, which also
    // covers the gap between them.
    window.update = {std::min(window.update.left, rect.left), std::min(window.update.top, rect.top),
                     std::max(window.update.right, rect.right), std::max(window.update.bottom, rect.bottom)};
  } else {
    window.update = rect;
    window.hasUpdate = true;
  }
  // Once asked for, an erase stays pending until Validate clears it.
  window.erasePending = window.erasePending || erase;
}

void Invalidate(Window& window, const RECT* rect, bool erase) {
  if (!IsShowing(window)) return;
  RECT client = ClientArea(window);
  // Clipped to the client area: client {0,0,100,50} and rect {-10,40,20,80} give {0,40,20,50}.
  if (rect)
    client = {std::max(client.left, rect->left), std::max(client.top, rect->top),
              std::min(client.right, rect->right), std::min(client.bottom, rect->bottom)};
  AddToUpdate(window, client, erase);
}

}  // namespace

void InvalidateWhole(Window& window, bool erase) { Invalidate(window, nullptr, erase); }

void InvalidateWithChildren(HWND window, bool erase) {
  for (HWND each : AllWindows()) {
    // Climbs the parent chain from each window, starting with the window itself, so the window and
    // all its descendants are invalidated.
    for (HWND link = each; link; link = WindowOf(link)->parent) {
      if (link == window) {
        InvalidateWhole(*WindowOf(each), erase);
        break;
      }
    }
  }
}

void Validate(Window& window) {
  window.hasUpdate = false;
  window.update = {};
  window.erasePending = false;
  // Clearing internalPaint too means an RDW_INTERNALPAINT request is met by the WM_PAINT that
  // follows.
  window.internalPaint = false;
}

HWND WindowToPaint(HWND filter) {
  // A filter of -1 matches no window; a null filter matches any window, and the first match in
  // AllWindows order is returned.
  if (filter == reinterpret_cast<HWND>(-1)) return nullptr;
  for (HWND window : AllWindows()) {
    const Window* record = WindowOf(window);
    if ((record->hasUpdate || record->internalPaint) && IsShowing(*record) && (!filter || filter == window))
      return window;
  }
  return nullptr;
}

void ForgetAllDeviceContexts() {
  // Contexts are deleted without passing their fills to any window.
  for (const HandedOutDc& each : HandedOut()) DeleteInfoDc(each.dc);
  HandedOut().clear();
}

}  // namespace platform::user

using platform::user::Window;
using platform::user::WindowOf;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    // Always TRUE; hidden windows are skipped inside Invalidate.
    for (HWND each : platform::user::AllWindows()) platform::user::Invalidate(*WindowOf(each), rect, erase);
    return TRUE;
  }
  Window* record = WindowOf(window);
  if (!record) return FALSE;
  platform::user::Invalidate(*record, rect, erase);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  Window* record = WindowOf(window);
  // Any region fails before any flag is acted on.
  if (!record || region) return FALSE;
  if (flags & RDW_INVALIDATE) platform::user::Invalidate(*record, rect, (flags & RDW_ERASE) != 0);
  if ((flags & RDW_INTERNALPAINT) && platform::user::IsShowing(*record)) record->internalPaint = true;
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* record = WindowOf(window);
  if (!record || !paint) return nullptr;
  // Read before Validate clears them.
  bool erase = record->erasePending;
  // Empty when only an internal paint was owed.
  RECT area = record->hasUpdate ? record->update : RECT{0, 0, 0, 0};
  // Validated first, whatever happens next: a WM_PAINT that never validates would come back
  // for ever, and whatever the erase handler invalidates stays for later.
  platform::user::Validate(*record);
  *paint = PAINTSTRUCT{};
  HDC dc = platform::user::HandOutDc(window);
  // The window stays validated and the record zeroed even on this failure.
  if (!dc) return nullptr;
  // The handler gets the context as wParam; a nonzero reply means it erased, and with no erase
  // pending the reply counts as 1.
  LRESULT erased = erase ? SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : 1;
  paint->hdc = dc;
  paint->fErase = erase && erased == 0 ? TRUE : FALSE;
  paint->rcPaint = area;
  return dc;
}

BOOL EndPaint(HWND /*window*/, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // Returns TRUE even when paint->hdc was not handed out.
  platform::user::TakeBack(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  // A null window asks for a screen context.
  if (window && !WindowOf(window)) return nullptr;
  return platform::user::HandOutDc(window);
}

int ReleaseDC(HWND /*window*/, HDC dc) { return platform::user::TakeBack(dc) ? 1 : 0; }
