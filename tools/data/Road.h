// The road picture: four lanes of asphalt between kerbs and grass, tiling vertically.
#pragma once

#include "tools/data/Canvas.h"
#include "tools/data/Encoders.h"

// The game stretches the road to 824 × 768; it is made at exactly that size. The height is a
// multiple of 16 so that JPEG blocks never straddle the join, and every pattern's period
// divides it.
inline constexpr int kRoadWidth = 824;
inline constexpr int kRoadHeight = 768;

Canvas PaintRoad();
Bytes MakeRoad();
