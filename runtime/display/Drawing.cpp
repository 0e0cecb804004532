// Opening and closing drawings on lent targets, their modes, and text at a position.
#include "runtime/display/Drawing.h"

#include <cstring>
#include <limits>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/user/Paint.h"

DrawingState Drawing{};

namespace {

// Kinds 2, 5 and 7 give their DC back through the record's finish routine; kind 1 through
// ReleaseDC; any other kind's DC is deleted.
bool FinishedByRoutine(std::int32_t kind) { return kind == 2 || kind == 5 || kind == kDrawTargetDisplay; }

}  // namespace

void StartDrawing() {
  Drawing = DrawingState{};
  Drawing.defaultBrush = CreateSolidBrush(0);
  Drawing.defaultPen = CreatePen(PS_SOLID, 0, 0);
}

HDC BeginDrawing(const DrawTarget* target) {
  EndDrawing();
  if (!target) return nullptr;
  Drawing.targetKind = target->kind;
  Drawing.targetWindow = target->window;
  Drawing.finish = target->finish;
  Drawing.modeFlags = 0;
  HDC dc = target->kind == kDrawTargetWindow ? GetDC(target->window) : target->deviceContext;
  // A record still naming a DC its owner has taken back would draw nowhere and report success.
  if (!dc || GetObjectType(reinterpret_cast<HGDIOBJ>(dc)) == 0) return nullptr;
  Drawing.dc = dc;
  SetTextAlign(dc, TA_UPDATECP);
  Drawing.savedBrush = SelectObject(dc, Drawing.defaultBrush);
  Drawing.savedPen = SelectObject(dc, Drawing.defaultPen);
  Drawing.fillBrush = CreateSolidBrush(0);
  SetTextColor(dc, 0);
  return dc;
}

void EndDrawing() {
  if (!Drawing.dc) return;
  SelectObject(Drawing.dc, Drawing.savedBrush);
  SelectObject(Drawing.dc, Drawing.savedPen);
  DeleteObject(Drawing.fillBrush);
  Drawing.fillBrush = nullptr;
  if (Drawing.targetKind == kDrawTargetWindow) {
    ReleaseDC(Drawing.targetWindow, Drawing.dc);
  } else if (FinishedByRoutine(Drawing.targetKind)) {
    if (Drawing.finish) Drawing.finish();
  } else {
    DeleteDC(Drawing.dc);
  }
  Drawing.dc = nullptr;
}

void SetDrawingMode(std::int32_t flags) {
  if (!Drawing.dc) return;
  Drawing.modeFlags = flags;
  SetROP2(Drawing.dc, (flags & kDrawInvert) ? R2_NOT : R2_COPYPEN);
  SelectObject(Drawing.dc, (flags & kDrawOutlineOnly) ? GetStockObject(NULL_BRUSH) : Drawing.fillBrush);
  SetBkMode(Drawing.dc, (flags & kDrawTransparent) ? TRANSPARENT : OPAQUE);
}

std::int32_t DrawTextAt(std::int32_t x, std::int32_t y, const char* text) {
  if (!Drawing.dc) return 0;
  MoveToEx(Drawing.dc, x, y, nullptr);
  if (text && *text) {
    const std::size_t length = std::strlen(text);
    const int count = length > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(length);
    TextOutA(Drawing.dc, 0, 0, text, count);
  }
  // A DC that takes no position leaves the answer at x.
  POINT end{x, y};
  MoveToEx(Drawing.dc, 0, 0, &end);
  return end.x;
}
