// The motion trail: the road area of each finished frame, laid over the next frame's scene
// with a small alpha, so that everything moving leaves a speed-dependent afterimage.
#pragma once

#include <cstdint>

// The rectangle of the back buffer that is grabbed and where the grab is drawn back.
void SetTrailRegion(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// Spread limited to 0..3 (above 0 the grab is drawn four times, shifted by it); alpha at most 100.
void SetTrailStrength(std::int32_t spread, std::int32_t alpha);
// Lays the last grab over the scene; inside the quad batch, after everything else.
void DrawTrail();
// Replaces the last grab by a copy of the region; after the quad batch has ended.
void GrabTrail();
