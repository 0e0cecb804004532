// The render and texture-stage states of a device: their defaults at creation and which values
// the device accepts.
#pragma once

#include <array>

#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

constexpr DWORD kRenderStateCount = 256;  // render states are 1..255
constexpr DWORD kStageCount = 8;
constexpr DWORD kStageStateCount = 25;  // stage states are 1..24

struct DeviceStates {
  std::array<DWORD, kRenderStateCount> render{};
  std::array<std::array<DWORD, kStageStateCount>, kStageCount> stages{};
};

// The states of a new device: no blending (ONE / ZERO), no colour key, no alpha test, no depth
// buffer, counter-clockwise culling, Gouraud shading, no specular; stage 0 modulates the
// texture by the diffuse colour and takes the texture's alpha; point filters, wrap addressing.
DeviceStates DefaultStates();

// D3D_OK when the render state exists and takes the value, else DDERR_INVALIDPARAMS.
HRESULT CheckRenderState(DWORD state, DWORD value);
// D3D_OK when the stage and state exist and the stage takes the value, else DDERR_INVALIDPARAMS.
HRESULT CheckStageState(DWORD stage, DWORD state, DWORD value);

}  // namespace platform::d3d
