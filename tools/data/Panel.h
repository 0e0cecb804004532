// The side panel beside the road and the bar it holds: where the game draws on the panel is
// fixed, so the slot and the text plate sit exactly there.
#pragma once

#include "tools/data/Canvas.h"
#include "tools/data/Encoders.h"

inline constexpr int kPanelWidth = 200;
inline constexpr int kPanelHeight = 768;
inline constexpr int kBarWidth = 160;
inline constexpr int kBarHeight = 10;
// The bar's place on the panel, and the rows where the score and speed texts stand.
inline constexpr int kBarLeft = 21;
inline constexpr int kBarTop = 70;
inline constexpr PixelBox kTextPlate{13, 151, 187, 204};

Canvas PaintPanel();
Canvas PaintBar();
Canvas PaintBarBackground();
Bytes MakePanel();
Bytes MakeBar();
Bytes MakeBarBackground();
