// The game's frame composited with pixman from the same pictures: A8R8G8B8 images, OVER for
// keyed and alpha pictures, ADD for the glow, a constant-alpha mask for the trail.
#pragma once

#include <pixman.h>

#include "ScenePictures.h"

namespace scene {

class PixmanScene {
 public:
  // Reads the pictures out of the loaded sprites; the display must be open.
  PixmanScene();
  ~PixmanScene();
  PixmanScene(const PixmanScene&) = delete;
  PixmanScene& operator=(const PixmanScene&) = delete;

  // One frame with the road scrolled down by offset rows, ending with the grab of the road
  // area that the next frame's trail draws.
  void DrawFrame(int offset);

 private:
  // An image over pixels that this object keeps alive.
  pixman_image_t* Wrap(Pixels& pixels);
  void Over(pixman_image_t* source, int x, int y);

  Pixels road_, traffic_, player_, glow_, panel_, bar_, trail_, screen_;
  pixman_image_t* roadImage_ = nullptr;
  pixman_image_t* trafficImage_ = nullptr;
  pixman_image_t* playerImage_ = nullptr;
  pixman_image_t* glowImage_ = nullptr;
  pixman_image_t* panelImage_ = nullptr;
  pixman_image_t* barImage_ = nullptr;
  pixman_image_t* trailImage_ = nullptr;
  pixman_image_t* screenImage_ = nullptr;
  pixman_image_t* trailMask_ = nullptr;
};

}  // namespace scene
