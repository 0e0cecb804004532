// The device: references, scenes, states and textures. Drawing is in DrawPrimitive.cpp.
#include "platform/d3d/D3DObjects.h"
#include "platform/ddraw/SurfaceAccess.h"

using namespace platform::d3d;

// FindDevice maps this interface pointer to its Device; when it finds none, the call returns 0 and
// counts nothing.
ULONG IDirect3DDevice7::AddRef() {
  Device* self = FindDevice(this);
  return self ? ++self->references : 0;
}

// On the last reference, the device drops the texture references SetTexture took and the target
// reference CreateDevice took, then deletes itself; until then it only returns the new count.
ULONG IDirect3DDevice7::Release() {
  Device* self = FindDevice(this);
  if (!self) return 0;
  if (--self->references > 0) return self->references;
  // The device leaves the lookup before anything is released, so every later call through this
  // pointer finds no Device and fails instead of touching freed memory.
  RemoveDevice(self);
  for (IDirectDrawSurface7* texture : self->textures)
    if (texture) texture->Release();
  self->target->Release();
  delete self;
  return 0;
}

// Scenes do not nest: a second BeginScene fails and leaves inScene set, and DrawPrimitive refuses
// to draw outside a scene.
HRESULT IDirect3DDevice7::BeginScene() {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (self->inScene) return D3DERR_SCENE_IN_SCENE;
  self->inScene = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice7::EndScene() {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!self->inScene) return D3DERR_SCENE_NOT_IN_SCENE;
  self->inScene = false;
  return D3D_OK;
}

// CheckRenderState rejects state 0 and states of 256 or more, so the index below is always within
// render; a rejected value leaves the stored one unchanged.
HRESULT IDirect3DDevice7::SetRenderState(DWORD state, DWORD value) {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  HRESULT checked = CheckRenderState(state, value);
  if (checked != D3D_OK) return checked;
  self->states.render[state] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice7::GetRenderState(DWORD state, DWORD* value) {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!value || state == 0 || state >= kRenderStateCount) return DDERR_INVALIDPARAMS;
  *value = self->states.render[state];
  return D3D_OK;
}

// For example, setting ADDRESS to CLAMP clamps both U and V; setting ADDRESSU to WRAP afterwards
// makes ADDRESS read WRAP while V stays CLAMP; setting ADDRESSV never changes ADDRESS.
HRESULT IDirect3DDevice7::SetTextureStageState(DWORD stage, DWORD state, DWORD value) {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  HRESULT checked = CheckStageState(stage, state, value);
  if (checked != D3D_OK) return checked;
  auto& states = self->states.stages[stage];
  states[state] = value;
  // ADDRESS sets both directions at once.
  if (state == D3DTSS_ADDRESS) states[D3DTSS_ADDRESSU] = states[D3DTSS_ADDRESSV] = value;
  // Keeps ADDRESS equal to U's mode, as DefaultStates also sets it.
  if (state == D3DTSS_ADDRESSU) states[D3DTSS_ADDRESS] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice7::GetTextureStageState(DWORD stage, DWORD state, DWORD* value) {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  // These are the same bounds CheckStageState applies, so reads and writes reach the same entries.
  if (!value || stage >= kStageCount || state == 0 || state >= kStageStateCount) return DDERR_INVALIDPARAMS;
  *value = self->states.stages[stage][state];
  return D3D_OK;
}

// Every check comes before AddRef, so a failing call keeps the old binding and takes no reference;
// a null texture simply unbinds the stage.
HRESULT IDirect3DDevice7::SetTexture(DWORD stage, IDirectDrawSurface7* texture) {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (stage >= kStageCount) return DDERR_INVALIDPARAMS;
  if (texture) {
    // Liveness is checked before any call into the surface.
    if (!platform::IsLiveSurface(texture)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (texture->GetSurfaceDesc(&desc) != DD_OK) return DDERR_INVALIDPARAMS;
    // Only surfaces created with the texture capability can be bound.
    if (!(desc.ddsCaps.dwCaps & DDSCAPS_TEXTURE)) return DDERR_INVALIDCAPS;
    texture->AddRef();
  }
  // Taken before the old one goes, so that binding the bound texture again keeps it alive.
  IDirectDrawSurface7* previous = self->textures[stage];
  self->textures[stage] = texture;
  if (previous) previous->Release();
  return D3D_OK;
}
