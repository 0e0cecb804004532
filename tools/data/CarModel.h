// A car seen from above: the design that tells one car from another, and its geometry as
// functions of a point (units are final pixels, origin at the picture's centre, nose up, y down).
#pragma once

#include <cstdint>

#include "tools/data/Canvas.h"

struct CarDesign {
  Rgb paint;
  Rgb trim;              // stripes, contrast roof, spoiler
  bool stripes = false;  // twin stripes from nose to tail
  bool contrastRoof = false;
  bool spoiler = false;     // a wing across the boot lid
  bool roofSign = false;    // a small lit sign on the roof
  float halfWidth = 30.0f;  // body at the wheel arches
  float waist = 1.5f;       // how much narrower the doors are than the arches
  float halfLength = 66.0f;
  float noseNarrowing = 3.0f;
  float cornerFront = 11.0f;
  float cornerRear = 9.0f;
  // The cabin along the length: windscreen base, roof front edge, roof rear edge, rear window base.
  float windscreenBase = -22.0f;
  float roofFront = -4.0f;
  float roofRear = 20.0f;
  float rearBase = 34.0f;
  float cabinHalfWidth = 26.0f;
  float roofHalfWidth = 20.0f;
  float frontAxle = -40.0f;
  float rearAxle = 42.0f;
  float damage = 0.0f;  // 0 for a sound car, 1 for a wreck
  std::uint32_t seed = 1;
};

// Which paint or part a point of the body shows; the renderer picks colour and finish by it.
enum class CarPart { Paint, Trim, Roof, Windscreen, SideWindow, RearWindow, Seal, Sign, Wing };

class CarGeometry {
 public:
  explicit CarGeometry(const CarDesign& design) : d_(design) {}

  // Signed distance to the body's outline (negative inside), mirrors and crumple included.
  float BodyDistance(float x, float y) const;
  // Height of the surface above the road: rounded body edges, the cabin, the wing and dents.
  float Height(float x, float y) const;
  CarPart PartAt(float x, float y) const;
  // Signed distance to the tyre at the given corner (side ±1, axle 0 front / 1 rear).
  float TyreDistance(float x, float y, int side, int axle) const;
  const CarDesign& Design() const { return d_; }

 private:
  // How far up the cabin a point is: 0 at its base, 1 on the roof; front/back and side slopes apart.
  struct CabinSlopes {
    float along;   // front and back slopes (windscreen, rear window)
    float across;  // side slopes (side windows)
    float inside;  // whether the point is within the cabin's base at all
  };
  CabinSlopes Cabin(float x, float y) const;
  float Crumple(float x, float y) const;
  float WingDistance(float x, float y) const;

  CarDesign d_;
};
