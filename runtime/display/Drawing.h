// The drawing library: GDI drawing and text on one target at a time, which another library
// lends through a DrawTarget (the display's back buffer).
#pragma once

#include <cstdint>

#include "platform/kernel/Types.h"
#include "runtime/display/DrawTarget.h"

// Bits of SetDrawingMode's flags.
inline constexpr std::int32_t kDrawTransparent = 1;  // text backgrounds left as they are
inline constexpr std::int32_t kDrawInvert = 2;       // R2_NOT: drawing inverts what it covers
inline constexpr std::int32_t kDrawOutlineOnly = 4;  // the null brush: shapes are not filled

// The library's one process-wide record; no drawing is open while dc is null.
struct DrawingState {
  HDC dc;
  std::int32_t targetKind;
  HWND targetWindow;
  void (*finish)();
  std::int32_t modeFlags;
  HBRUSH fillBrush;   // made by BeginDrawing, deleted by EndDrawing
  HBRUSH savedBrush;  // the target's own brush and pen before BeginDrawing
  HPEN savedPen;
  HBRUSH defaultBrush;  // made once by StartDrawing, kept for the whole process
  HPEN defaultPen;
};

extern DrawingState Drawing;

// Start routine: clears the state and makes the default black brush and pen.
void StartDrawing();
// Closes any open drawing, then opens the target: its DC with text drawn at and moving the
// current position, the default brush and pen, black text. The DC, or 0 for a null target or
// one whose DC cannot be had.
HDC BeginDrawing(const DrawTarget* target);
// Puts back the target's brush and pen, deletes the fill brush and gives the DC back by the
// target's kind; nothing when no drawing is open.
void EndDrawing();
// Transparent or opaque text backgrounds, inverting or copying mix, null or fill brush.
void SetDrawingMode(std::int32_t flags);
// Draws the text with its top-left corner at (x, y); returns the x just right of it (x itself
// for a null or empty text), 0 when no drawing is open. The current position is (0, 0) after.
std::int32_t DrawTextAt(std::int32_t x, std::int32_t y, const char* text);
