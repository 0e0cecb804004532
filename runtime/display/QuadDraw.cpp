// Drawing quads: the Direct3D device on the back buffer, batches (scenes), blend factors and
// the per-draw texture, colour-key and alpha states.
#include <cstring>

#include "runtime/display/Display.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"

namespace {

// Takes every device offered: enumeration goes on, so the last one offered is used.
HRESULT PickDeviceCallback(LPSTR, LPSTR, D3DDEVICEDESC7* desc, LPVOID) {
  if (desc) Quads.deviceGuid = desc->deviceGUID;
  return D3DENUMRET_OK;
}

// Makes the device on the display's current back buffer; false when it cannot be made.
bool MakeDevice() {
  if (!Quads.direct3D) return false;
  if (Quads.direct3D->EnumDevices(PickDeviceCallback, nullptr) != D3D_OK) Quads.deviceGuid = IID_IDirect3DRGBDevice;
  IDirect3DDevice7* device = nullptr;
  if (Quads.direct3D->CreateDevice(Quads.deviceGuid, Display.backBuffer, &device) != D3D_OK || !device) return false;
  Quads.device = device;
  Quads.deviceTarget = Display.backBuffer;
  // The display lets the device go before its surfaces whenever it closes or reopens.
  releaseQuadDevice = ReleaseQuadDevice;
  return true;
}

// Sets D3DRENDERSTATE_COLORKEYENABLE only when it differs from what was set last.
void SetColourKey(std::int32_t on) {
  if (Quads.colourKeyOn == on) return;
  Quads.device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, on ? TRUE : FALSE);
  Quads.colourKeyOn = on;
}

}  // namespace

void ReleaseQuadDevice() {
  if (Quads.device) Quads.device->Release();
  Quads.device = nullptr;
  Quads.deviceTarget = nullptr;
  // The scene went with the device: a later EndQuads must not look for it.
  Quads.sceneOpen = 0;
}

std::int32_t BeginQuads() {
  // The device keeps its target alive, so a back buffer at the same address is the same one.
  // A device left on an older back buffer (the display closed without telling us) would draw
  // where nothing is shown any more.
  if (Quads.device && Quads.deviceTarget != Display.backBuffer) ReleaseQuadDevice();
  if (!Quads.device && !MakeDevice()) return 0;
  if (Quads.device->BeginScene() != D3D_OK) return 0;
  Quads.device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
  Quads.device->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  Quads.device->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
  Quads.device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
  Quads.colourKeyOn = 1;
  Quads.sceneOpen = 1;
  return 1;
}

void SetQuadBlending(std::int32_t source, std::int32_t destination) {
  if (!Quads.device) return;
  Quads.device->SetRenderState(D3DRENDERSTATE_SRCBLEND, static_cast<DWORD>(source));
  Quads.device->SetRenderState(D3DRENDERSTATE_DESTBLEND, static_cast<DWORD>(destination));
}

void DrawQuad(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t alpha) {
  if (!Quads.device) return;
  const Quad* quad = LookupObjectAs<Quad>(Quads.quadTable, number);
  if (!quad) return;
  // The quad does not own its texture: once its sprite is freed the surface may be gone, or
  // its address given to another surface, so only a sprite still holding it is drawn.
  const Sprite* sprite = SpriteRecordOf(quad->sprite);
  if (!sprite || sprite->surface != quad->texture) return;

  QuadVertex vertices[4];
  std::memcpy(vertices, quad->vertices, sizeof(vertices));
  // Shifted as unsigned: only the low 8 bits of alpha reach the top byte.
  const std::uint32_t alphaMask = (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu;
  for (QuadVertex& vertex : vertices) {
    vertex.diffuse &= alphaMask;
    vertex.x += static_cast<float>(x);
    vertex.y += static_cast<float>(y);
  }

  IDirect3DDevice7* device = Quads.device;
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_POINT);
  device->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
  // A texture the device refuses would leave the previous quad's texture bound.
  if (device->SetTexture(0, quad->texture) != D3D_OK) return;

  // A texture with its own alpha is blended by it and needs no key; any other is keyed on
  // black and takes its opacity from the diffuse alpha alone.
  DWORD alphaOperation = D3DTOP_SELECTARG2;
  if (quad->mode & ModeAlpha) {
    SetColourKey(0);
    alphaOperation = D3DTOP_MODULATE;
  } else {
    SetColourKey(1);
  }
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOperation);
  device->DrawPrimitive(D3DPT_TRIANGLESTRIP, kQuadVertexFormat, vertices, 4, 0);
}

void EndQuads() {
  if (Quads.sceneOpen != 1) return;
  if (Quads.device) Quads.device->EndScene();
  Quads.sceneOpen = 0;
}
