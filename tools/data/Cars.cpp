// The two car designs (a red coupé with white stripes and a wing for the player, a yellow
// hatchback with a roof sign for traffic) and the four pictures made from them.
#include "tools/data/Cars.h"

#include "tools/data/CarRender.h"

namespace {

CarDesign PlayerDesign() {
  CarDesign d;
  d.paint = Hex(0xD8141C);
  d.trim = Hex(0xF4F4F0);
  d.stripes = true;
  d.spoiler = true;
  d.seed = 101;
  return d;
}

// Shorter bonnet, longer roof, a squarer nose: a different car at a glance.
CarDesign TrafficDesign() {
  CarDesign d;
  d.paint = Hex(0xF2C417);
  d.trim = Hex(0x26282C);
  d.roofSign = true;
  d.halfWidth = 29.5f;
  d.waist = 0.8f;
  d.halfLength = 64.0f;
  d.noseNarrowing = 1.5f;
  d.cornerFront = 8.0f;
  d.cornerRear = 7.0f;
  d.windscreenBase = -28.0f;
  d.roofFront = -12.0f;
  d.roofRear = 26.0f;
  d.rearBase = 40.0f;
  d.cabinHalfWidth = 25.5f;
  d.roofHalfWidth = 20.5f;
  d.frontAxle = -39.0f;
  d.rearAxle = 40.0f;
  d.seed = 202;
  return d;
}

Bytes ToPng(const Canvas& picture) { return EncodePng(picture.ToRgba8(), picture.Width(), picture.Height(), 4); }

}  // namespace

Bytes MakePlayerCar() { return ToPng(RenderCar(PlayerDesign(), kCarPictureWidth, kCarPictureHeight)); }

Bytes MakePlayerBrakeLights() { return ToPng(RenderBrakeGlow(PlayerDesign(), kCarPictureWidth, kCarPictureHeight)); }

Bytes MakeTrafficCar() { return ToPng(RenderCar(TrafficDesign(), kCarPictureWidth, kCarPictureHeight)); }

Bytes MakeWreckedCar() {
  CarDesign d = TrafficDesign();
  d.damage = 1.0f;
  d.roofSign = false;
  return ToPng(RenderCar(d, kCarPictureWidth, kCarPictureHeight));
}
