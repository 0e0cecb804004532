// Compositing the game's frame with pixman.
#include "PixmanScene.h"

#include <cstdlib>

#include "SceneLayout.h"

namespace scene {

PixmanScene::PixmanScene()
    : road_(ReadSpritePixels(kRoadSprite)),
      traffic_(ReadSpritePixels(kTrafficSprite)),
      player_(ReadSpritePixels(kPlayerSprite)),
      glow_(ReadSpritePixels(kGlowSprite)),
      panel_(ReadSpritePixels(kPanelSprite)),
      bar_(ReadSpritePixels(kBarSprite)) {
  // The trail starts all zero, so on the first frame the masked OVER of the trail leaves the
  // screen unchanged.
  trail_ = {kRoadWidth, kRoadHeight, std::vector<std::uint32_t>(std::size_t{kRoadWidth} * kRoadHeight)};
  screen_ = {kScreenWidth, kScreenHeight, std::vector<std::uint32_t>(std::size_t{kScreenWidth} * kScreenHeight)};
  roadImage_ = Wrap(road_);
  trafficImage_ = Wrap(traffic_);
  playerImage_ = Wrap(player_);
  glowImage_ = Wrap(glow_);
  panelImage_ = Wrap(panel_);
  barImage_ = Wrap(bar_);
  trailImage_ = Wrap(trail_);
  screenImage_ = Wrap(screen_);
  // The quads' per-draw alpha: every texel of the trail scaled by 20/255.
  const pixman_color_t faint{0, 0, 0, static_cast<std::uint16_t>(kTrailAlpha * 257)};
  // The mask's alpha widens the 8-bit value to 16 bits by multiplying by 257. For example, 20 ×
  // 257 = 5140, and 5140 / 65535 equals 20 / 255.
  trailMask_ = pixman_image_create_solid_fill(&faint);
  if (!trailMask_) std::abort();
}

// The Pixels members are destroyed after this body runs, so every image is released before the
// buffer it wraps.
PixmanScene::~PixmanScene() {
  for (pixman_image_t* image : {roadImage_, trafficImage_, playerImage_, glowImage_, panelImage_, barImage_,
                                trailImage_, screenImage_, trailMask_})
    pixman_image_unref(image);
}

pixman_image_t* PixmanScene::Wrap(Pixels& pixels) {
  // The stride is width × 4 bytes because each pixel is one 32-bit word with no row padding.
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, pixels.width, pixels.height, pixels.argb.data(),
                                                   pixels.width * 4);
  if (!image) std::abort();
  return image;
}

void PixmanScene::Over(pixman_image_t* source, int x, int y) {
  // The whole source is drawn at (x, y), and pixman clips whatever falls outside the screen.
  pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, screenImage_, 0, 0, 0, 0, x, y,
                           pixman_image_get_width(source), pixman_image_get_height(source));
}

void PixmanScene::DrawFrame(int offset) {
  Over(roadImage_, 0, offset);
  // A second copy one road height higher fills the rows that the scroll uncovers at the top.
  Over(roadImage_, 0, offset - kRoadHeight);
  for (std::size_t i = 0; i + 1 < kCars.size(); ++i) Over(trafficImage_, kCars[i].x, kCars[i].y);
  Over(playerImage_, kCars.back().x, kCars.back().y);
  // ADD sums the glow's channels onto the screen, saturating at full intensity.
  pixman_image_composite32(PIXMAN_OP_ADD, glowImage_, nullptr, screenImage_, 0, 0, 0, 0, kGlow.x, kGlow.y,
                           kCarWidth, kCarHeight);
  Over(panelImage_, kPanelX, 0);
  Over(barImage_, kBarX, kBarY);
  pixman_image_composite32(PIXMAN_OP_OVER, trailImage_, trailMask_, screenImage_, 0, 0, 0, 0, 0, 0, kRoadWidth,
                           kRoadHeight);
  // SRC replaces trail_ with this frame's road area, which the next call then draws faintly.
  pixman_image_composite32(PIXMAN_OP_SRC, screenImage_, nullptr, trailImage_, 0, 0, 0, 0, 0, 0, kRoadWidth,
                           kRoadHeight);
}

}  // namespace scene
