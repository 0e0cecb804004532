// The objects behind the 3D service's interfaces, and the tables that tell live objects from
// released or invented ones. Private to the service.
#pragma once

#include <optional>

#include "platform/d3d/D3D.h"
#include "platform/d3d/DeviceStates.h"
#include "platform/d3d/Shading.h"

namespace platform::d3d {

// The object behind IDirect3D7.
struct Direct3D final : IDirect3D7 {
  ULONG references = 1;
};

// The object behind IDirect3DDevice7.
struct Device final : IDirect3DDevice7 {
  ULONG references = 1;
  IDirectDrawSurface7* target = nullptr;                     // counted
  std::array<IDirectDrawSurface7*, kStageCount> textures{};  // counted, null when unbound
  bool inScene = false;
  DeviceStates states = DefaultStates();
  // The last draw's pixel pipeline, kept with the tables it made for as long as draws set it up
  // the same way.
  std::optional<PixelPipeline> pipeline;
};

// Live-object tables. Find* answer null for anything that is not a live object of the kind.
void AddDirect3D(Direct3D* object);
void RemoveDirect3D(Direct3D* object);
Direct3D* FindDirect3D(const IDirect3D7* object);
void AddDevice(Device* device);
void RemoveDevice(Device* device);
Device* FindDevice(const IDirect3DDevice7* device);

}  // namespace platform::d3d
