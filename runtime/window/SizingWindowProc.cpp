// Live sizing: when the user shows window contents while dragging, the library sizes windows
// itself, from the mouse or the arrow keys, within the window's tracking limits.
#include <algorithm>

#include "platform/user/Cursor.h"
#include "platform/user/Keys.h"
#include "platform/user/LoadImage.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "platform/user/WindowTree.h"
#include "runtime/window/WindowInternals.h"

namespace {

// An arrow key moves the edge by this much.
constexpr int kKeyStep = 10;
// The cursor sits this far inside the right and bottom edges (and the top-left corner), so
// that the point it reports puts the edge back where it is.
constexpr int kEdgeInset = 2;

LONG Clamp32(std::int64_t value) { return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

bool SizesLeft(int edge) { return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT; }
bool SizesRight(int edge) { return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT; }
bool SizesTop(int edge) { return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT; }
bool SizesBottom(int edge) { return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT; }

LONG Offset(LONG value, int by) { return Clamp32(std::int64_t{value} + by); }

// A left or top edge moved to `to` while the opposite edge stays at `far`: when the size that
// gives is outside the limits, the edge moves again to the nearest size within them.
LONG LeadingEdge(std::int64_t to, LONG far, LONG minimum, LONG maximum) {
  const std::int64_t size = far - to;
  if (size < minimum) return Clamp32(std::int64_t{far} - minimum);
  if (size > maximum) return Clamp32(std::int64_t{far} - maximum);
  return Clamp32(to);
}

// The same for a right or bottom edge, the opposite edge at `near`.
LONG TrailingEdge(std::int64_t to, LONG near, LONG minimum, LONG maximum) {
  const std::int64_t size = to - near;
  if (size < minimum) return Clamp32(std::int64_t{near} + minimum);
  if (size > maximum) return Clamp32(std::int64_t{near} + maximum);
  return Clamp32(to);
}

void ApplySizingPoint(POINT point) {
  RECT& rect = Sizing->rect;
  const int edge = Sizing->edge;
  const POINT minimum = Sizing->limits.ptMinTrackSize;
  const POINT maximum = Sizing->limits.ptMaxTrackSize;
  const std::int64_t cornerInset = edge == WMSZ_TOPLEFT ? kEdgeInset : 0;
  if (SizesLeft(edge)) rect.left = LeadingEdge(point.x - cornerInset, rect.right, minimum.x, maximum.x);
  if (SizesRight(edge)) rect.right = TrailingEdge(std::int64_t{point.x} + kEdgeInset, rect.left, minimum.x, maximum.x);
  if (SizesTop(edge)) rect.top = LeadingEdge(point.y - cornerInset, rect.bottom, minimum.y, maximum.y);
  if (SizesBottom(edge)) rect.bottom = TrailingEdge(std::int64_t{point.y} + kEdgeInset, rect.top, minimum.y, maximum.y);
}

// Tells the window the rectangle it is about to get (its procedure may change it), then moves
// it there; a child's rectangle is given in its parent's client coordinates.
void MoveToSizingRect(HWND window) {
  SendMessageA(window, WM_SIZING, static_cast<WPARAM>(Sizing->edge), reinterpret_cast<LPARAM>(&Sizing->rect));
  POINT topLeft{Sizing->rect.left, Sizing->rect.top};
  POINT bottomRight{Sizing->rect.right, Sizing->rect.bottom};
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    HWND parent = GetParent(window);
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
  }
  MoveWindow(window, topLeft.x, topLeft.y, Clamp32(std::int64_t{bottomRight.x} - topLeft.x),
             Clamp32(std::int64_t{bottomRight.y} - topLeft.y), TRUE);
}

void ShowSystemCursor(WORD cursor) {
  SetCursor(static_cast<HCURSOR>(
      LoadImageA(nullptr, MAKEINTRESOURCEA(cursor), IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE)));
}

// An arrow key chooses the edge to size, with the cursor put on it.
void ChooseEdge(int edge, POINT cursor, WORD shape) {
  Sizing->edge = edge;
  SetCursorPos(cursor.x, cursor.y);
  ShowSystemCursor(shape);
}

// An arrow key moves the chosen edge a step, cursor and all.
void StepTo(HWND window, POINT point) {
  SetCursorPos(point.x, point.y);
  ApplySizingPoint(point);
  MoveToSizingRect(window);
}

void SizeFromKey(HWND window, WPARAM key) {
  POINT cursor{};
  GetCursorPos(&cursor);
  const RECT rect = Sizing->rect;
  const int edge = Sizing->edge;
  const LONG insetLeft = Offset(rect.left, kEdgeInset), insetTop = Offset(rect.top, kEdgeInset);
  const LONG insetRight = Offset(rect.right, -kEdgeInset), insetBottom = Offset(rect.bottom, -kEdgeInset);
  switch (key) {
    case VK_LEFT:
      if (edge == 0) return ChooseEdge(WMSZ_LEFT, {rect.left, cursor.y}, IDC_SIZEWE);
      if (edge == WMSZ_TOP) return ChooseEdge(WMSZ_TOPLEFT, {insetLeft, insetTop}, IDC_SIZENWSE);
      if (edge == WMSZ_BOTTOM) return ChooseEdge(WMSZ_BOTTOMLEFT, {rect.left, insetBottom}, IDC_SIZENESW);
      return StepTo(window, {cursor.x - kKeyStep, cursor.y});
    case VK_RIGHT:
      if (edge == 0) return ChooseEdge(WMSZ_RIGHT, {insetRight, cursor.y}, IDC_SIZEWE);
      if (edge == WMSZ_TOP) return ChooseEdge(WMSZ_TOPRIGHT, {insetRight, rect.top}, IDC_SIZENESW);
      if (edge == WMSZ_BOTTOM) return ChooseEdge(WMSZ_BOTTOMRIGHT, {insetRight, insetBottom}, IDC_SIZENWSE);
      return StepTo(window, {cursor.x + kKeyStep, cursor.y});
    case VK_UP:
      if (edge == 0) return ChooseEdge(WMSZ_TOP, {cursor.x, rect.top}, IDC_SIZENS);
      if (edge == WMSZ_RIGHT) return ChooseEdge(WMSZ_TOPRIGHT, {insetRight, rect.top}, IDC_SIZENESW);
      if (edge == WMSZ_LEFT) return ChooseEdge(WMSZ_TOPLEFT, {insetLeft, insetTop}, IDC_SIZENWSE);
      return StepTo(window, {cursor.x, cursor.y - kKeyStep});
    case VK_DOWN:
      if (edge == 0) return ChooseEdge(WMSZ_BOTTOM, {cursor.x, insetBottom}, IDC_SIZENS);
      if (edge == WMSZ_RIGHT) return ChooseEdge(WMSZ_BOTTOMRIGHT, {insetRight, insetBottom}, IDC_SIZENWSE);
      if (edge == WMSZ_LEFT) return ChooseEdge(WMSZ_BOTTOMLEFT, {rect.left, insetBottom}, IDC_SIZENESW);
      return StepTo(window, {cursor.x, cursor.y + kKeyStep});
    default:
      return;
  }
}

bool DragsFullWindows() {
  BOOL full = FALSE;
  return SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0) && full;
}

POINT MetricPair(int x, int y) { return {GetSystemMetrics(x), GetSystemMetrics(y)}; }

// SC_SIZE: the sizing starts with the window's rectangle and limits, the mouse captured.
LRESULT StartSizing(HWND window, WPARAM wParam) {
  Sizing->edge = static_cast<std::int32_t>(wParam & 0xF);
  Sizing->active = 1;
  Sizing->window = window;
  GetWindowRect(window, &Sizing->rect);
  Sizing->startRect = Sizing->rect;

  MINMAXINFO& limits = Sizing->limits;
  const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  limits.ptReserved = {0, 0};
  limits.ptMaxSize = MetricPair(SM_CXMAXIMIZED, SM_CYMAXIMIZED);
  limits.ptMaxPosition = (style & WS_BORDER)            ? MetricPair(SM_CXBORDER, SM_CYBORDER)
                         : (exStyle & WS_EX_WINDOWEDGE) ? MetricPair(SM_CXEDGE, SM_CYEDGE)
                                                        : POINT{0, 0};
  limits.ptMinTrackSize = MetricPair(SM_CXMINTRACK, SM_CYMINTRACK);
  limits.ptMaxTrackSize = MetricPair(SM_CXMAXTRACK, SM_CYMAXTRACK);
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));

  // Bit 15 is the button; bit 0 only says how often it was pressed.
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SetCapture(window);
  PostMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
  if (Sizing->edge == 0) {
    // Sizing chosen from the keyboard: the cursor goes back where it was unless the mouse moves.
    Sizing->restoreCursor = 1;
    GetCursorPos(&Sizing->savedCursor);
    ShowSystemCursor(IDC_SIZEALL);
  } else {
    Sizing->restoreCursor = 0;
  }
  return 0;
}

LRESULT WhileSizing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      Sizing->restoreCursor = 0;
      POINT point{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
      ClientToScreen(window, &point);
      ApplySizingPoint(point);
      MoveToSizingRect(window);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {  // both keep the size reached
        ReleaseCapture();
        return 0;
      }
      SizeFromKey(window, wParam);
      return NotHandled;
    case WM_LBUTTONUP:
      ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      PostMessageA(window, WM_EXITSIZEMOVE, 0, 0);
      Sizing->active = 0;
      Sizing->window = nullptr;
      if (Sizing->restoreCursor) SetCursorPos(Sizing->savedCursor.x, Sizing->savedCursor.y);
      return 0;
    default:
      return NotHandled;
  }
}

}  // namespace

LRESULT SizingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Sizing) return NotHandled;
  if (Sizing->active) return window == Sizing->window ? WhileSizing(window, message, wParam, lParam) : NotHandled;
  if (message != WM_SYSCOMMAND || (wParam & 0xFFF0) != SC_SIZE || !DragsFullWindows()) return NotHandled;
  return StartSizing(window, wParam);
}
