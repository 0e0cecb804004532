// The Direct3D object: made for IDirectDraw7::QueryInterface, references, the device offered
// and device creation on a surface.

#include "platform/d3d/D3DObjects.h"
#include "platform/d3d/Direct3DFactory.h"
#include "platform/ddraw/PixelFormats.h"
#include "platform/ddraw/SurfaceAccess.h"

using namespace platform::d3d;

namespace {

// The largest side a surface may have, and so a texture.
constexpr DWORD kMaxTextureSide = 16384;

// Describes the only device offered: 32-bit rendering, textures from 1 up to kMaxTextureSide on a
// side, one blend stage to match the single stage DrawPrimitive uses, and the same GUID
// CreateDevice accepts.
D3DDEVICEDESC7 SoftwareDeviceDesc() {
  D3DDEVICEDESC7 desc{};
  desc.dwDevCaps = D3DDEVCAPS_FLOATTLVERTEX | D3DDEVCAPS_DRAWPRIMTLVERTEX;
  desc.dwDeviceRenderBitDepth = DDBD_32;
  desc.dwMinTextureWidth = desc.dwMinTextureHeight = 1;
  desc.dwMaxTextureWidth = desc.dwMaxTextureHeight = kMaxTextureSide;
  // A band of ±32768 reported to callers as the area vertices may reach.
  desc.dvGuardBandLeft = desc.dvGuardBandTop = -32768.0f;
  desc.dvGuardBandRight = desc.dvGuardBandBottom = 32768.0f;
  desc.wMaxTextureBlendStages = 1;
  desc.wMaxSimultaneousTextures = 1;
  desc.deviceGUID = IID_IDirect3DRGBDevice;
  return desc;
}

}  // namespace

namespace platform {

// The object enters the lookup before it is handed out, so FindDirect3D recognises it on the first
// call; a null destination is the only failure.
HRESULT CreateDirect3D(void** object) {
  if (!object) return DDERR_INVALIDPARAMS;
  auto* created = new Direct3D;
  AddDirect3D(created);
  *object = static_cast<IDirect3D7*>(created);
  return D3D_OK;
}

}  // namespace platform

ULONG IDirect3D7::AddRef() {
  Direct3D* self = FindDirect3D(this);
  return self ? ++self->references : 0;
}

// On the last reference, the object leaves the lookup before deletion, so later calls through the
// pointer find nothing.
ULONG IDirect3D7::Release() {
  Direct3D* self = FindDirect3D(this);
  if (!self) return 0;
  if (--self->references > 0) return self->references;
  RemoveDirect3D(self);
  delete self;
  return 0;
}

// Reports exactly one device and ignores the callback's return value.
HRESULT IDirect3D7::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, LPVOID context) {
  if (!FindDirect3D(this)) return DDERR_INVALIDOBJECT;
  if (!callback) return DDERR_INVALIDPARAMS;
  // The callback gets copies it may write into, as the strings are not const in its type.
  char description[] = "Software rasterizer drawing into system memory";
  char name[] = "Software Rasterizer";
  D3DDEVICEDESC7 desc = SoftwareDeviceDesc();
  callback(description, name, &desc, context);
  return D3D_OK;
}

HRESULT IDirect3D7::CreateDevice(REFCLSID type, IDirectDrawSurface7* target, IDirect3DDevice7** device) {
  if (!FindDirect3D(this)) return DDERR_INVALIDOBJECT;
  if (!device) return DDERR_INVALIDPARAMS;
  *device = nullptr;
  if (!(type == IID_IDirect3DRGBDevice)) return D3DERR_INVALID_DEVICE;
  if (!target || !platform::IsLiveSurface(target)) return DDERR_INVALIDPARAMS;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (target->GetSurfaceDesc(&desc) != DD_OK) return DDERR_INVALIDPARAMS;
  // Either capability is enough for a surface to serve as a target.
  if (!(desc.ddsCaps.dwCaps & (DDSCAPS_3DDEVICE | DDSCAPS_BACKBUFFER))) return DDERR_INVALIDCAPS;
  // Only 32-bit XRGB targets are taken, in line with the DDBD_32 depth reported in
  // SoftwareDeviceDesc.
  if (platform::LayoutFromFormat(desc.ddpfPixelFormat) != platform::PixelLayout::Xrgb8888)
    return DDERR_INVALIDPIXELFORMAT;
  if (target->IsLost() != DD_OK) return DDERR_SURFACELOST;

  auto* created = new Device;
  // Device::Release gives this reference back.
  target->AddRef();
  created->target = target;
  AddDevice(created);
  *device = created;
  return D3D_OK;
}
