// The game's frame as a list of places: where the road, the cars, the glow, the panel, the bar
// and the trail go on the 1024 x 768 screen, shared by every way the benchmark draws it.
#pragma once

#include <array>

namespace scene {

inline constexpr int kScreenWidth = 1024, kScreenHeight = 768;
inline constexpr int kRoadWidth = 824, kRoadHeight = 768;
inline constexpr int kCarWidth = 80, kCarHeight = 148;
inline constexpr int kPanelX = 824, kPanelWidth = 200, kPanelHeight = 768;
inline constexpr int kBarX = kPanelX + 21, kBarY = 70, kBarWidth = 160, kBarHeight = 10;
inline constexpr int kTrailAlpha = 20;
// How far the road moves each frame; the offset runs from 0 to kRoadHeight - 1.
inline constexpr int kScrollStep = 11;

struct Place {
  int x, y;
};

// Twelve traffic cars over the four lanes, then the player's car last, with the glow on it;
// some stand partly off the top or bottom edge, as traffic coming and going does.
inline constexpr std::array<Place, 13> kCars{{{120, -60},
                                              {120, 260},
                                              {120, 610},
                                              {300, 40},
                                              {300, 400},
                                              {300, 700},
                                              {480, -100},
                                              {480, 200},
                                              {480, 520},
                                              {660, 100},
                                              {660, 380},
                                              {660, 660},
                                              {390, 560}}};
inline constexpr Place kGlow = kCars.back();

// The bytes one frame reads and writes at the least: every layer copied once into the frame
// (the road's two copies fill the road area between them) and the road area copied out again
// for the next frame's trail.
inline constexpr long kRoadBytes = 4L * kRoadWidth * kRoadHeight;
inline constexpr long kCarBytes = 4L * kCarWidth * kCarHeight;
inline constexpr long kFrameTouchBytes = kRoadBytes                           // road
                                         + (kCars.size() + 1) * kCarBytes     // cars and glow
                                         + 4L * kPanelWidth * kPanelHeight    // panel
                                         + 4L * kBarWidth * kBarHeight        // bar
                                         + kRoadBytes                         // trail
                                         + kRoadBytes;                        // grab

}  // namespace scene
