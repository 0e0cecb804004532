// The Direct3D object and the device: enumeration, creation on the surfaces it accepts,
// default and checked states, scenes, textures held while bound, and dead objects.
#include <string>

#include "platform/ddraw/SurfaceAccess.h"
#include "tests/platform/d3d/D3DFixture.h"

namespace {

using namespace d3d_test;
using platform::PixelLayout;

using DeviceTest = D3DTest;

// One device as EnumDevices reported it: its name, GUID and render depth flags.
struct Offered {
  std::string name;
  GUID guid;
  DWORD renderDepths;
};

// Enumeration callback whose context is the vector to append to; returning D3DENUMRET_OK asks for
// the next device.
HRESULT CollectDevice(LPSTR, LPSTR name, D3DDEVICEDESC7* desc, LPVOID context) {
  static_cast<std::vector<Offered>*>(context)->push_back({name, desc->deviceGUID, desc->dwDeviceRenderBitDepth});
  return D3DENUMRET_OK;
}

TEST_F(DeviceTest, EnumerationEndsWithTheSoftwareDevice) {
  std::vector<Offered> offered;
  ASSERT_EQ(d3d->EnumDevices(CollectDevice, &offered), D3D_OK);
  ASSERT_FALSE(offered.empty());
  // A caller keeping the last device offered gets the software rasterizer, which it can make.
  EXPECT_EQ(offered.back().guid, IID_IDirect3DRGBDevice);
  EXPECT_TRUE(offered.back().renderDepths & DDBD_32);
  EXPECT_FALSE(offered.back().name.empty());
  auto target = MakeTarget(4, 4);
  // Every offered GUID must be creatable on a 4 × 4 X8R8G8B8 target, so a caller may pick any of
  // them, not only the last.
  for (const Offered& device : offered) {
    IDirect3DDevice7* made = nullptr;
    EXPECT_EQ(d3d->CreateDevice(device.guid, target.get(), &made), D3D_OK) << device.name;
    if (made) made->Release();
  }

  int calls = 0;
  // Counts its calls and stops the enumeration at the first device.
  auto cancel = [](LPSTR, LPSTR, D3DDEVICEDESC7*, LPVOID context) -> HRESULT {
    ++*static_cast<int*>(context);
    return D3DENUMRET_CANCEL;
  };
  // Cancelling still returns D3D_OK. The count of 1 shows no device was offered after the cancel.
  EXPECT_EQ(d3d->EnumDevices(cancel, &calls), D3D_OK);
  EXPECT_EQ(calls, 1);
  // A null callback is refused instead of being called.
  EXPECT_EQ(d3d->EnumDevices(nullptr, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DeviceTest, QueryInterfaceOffersDirect3DOnly) {
  // A non-null sentinel, so the test can see the failed QueryInterface write null into the
  // out-parameter.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(dd->QueryInterface(IID_IDirect3DRGBDevice, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(dd->QueryInterface(IID_IDirect3D7, nullptr), DDERR_INVALIDPARAMS);
  // Each Direct3D object stands on its own; the first still works after another is released.
  ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, &object), D3D_OK);
  // The second Direct3D object keeps its own count: releasing it to 0 leaves d3d at 1, as the
  // AddRef result of 2 shows.
  EXPECT_EQ(static_cast<IDirect3D7*>(object)->Release(), 0u);
  EXPECT_EQ(d3d->AddRef(), 2u);
  EXPECT_EQ(d3d->Release(), 1u);
}

TEST_F(DeviceTest, CreateDeviceAcceptsOnly32BitRenderTargets) {
  struct Case {
    const char* what;
    PixelLayout layout;
    DWORD caps;
    HRESULT expected;
  };
  // Only X8R8G8B8 surfaces with DDSCAPS_3DDEVICE are accepted, in plain off-screen or system
  // memory. Missing 3D caps and textures give DDERR_INVALIDCAPS. 16-bit, ARGB and 8-bit layouts
  // give DDERR_INVALIDPIXELFORMAT.
  const Case cases[] = {
      {"X8R8G8B8 render target", PixelLayout::Xrgb8888, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, D3D_OK},
      {"system memory target", PixelLayout::Xrgb8888, DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE, D3D_OK},
      {"no 3D caps", PixelLayout::Xrgb8888, DDSCAPS_OFFSCREENPLAIN, DDERR_INVALIDCAPS},
      {"texture", PixelLayout::Xrgb8888, DDSCAPS_TEXTURE, DDERR_INVALIDCAPS},
      {"16-bit", PixelLayout::Rgb565, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, DDERR_INVALIDPIXELFORMAT},
      {"with alpha", PixelLayout::Argb8888, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, DDERR_INVALIDPIXELFORMAT},
      {"8-bit", PixelLayout::Indexed8, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, DDERR_INVALIDPIXELFORMAT},
  };
  for (const Case& c : cases) {
    auto target = MakeSurface(8, 8, c.layout, c.caps);
    // A non-null sentinel, checked to be nulled on each refused case.
    IDirect3DDevice7* device = reinterpret_cast<IDirect3DDevice7*>(1);
    EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, target.get(), &device), c.expected) << c.what;
    if (c.expected == D3D_OK)
      device->Release();
    else
      EXPECT_EQ(device, nullptr) << c.what;
  }

  auto target = MakeTarget(8, 8);
  IDirect3DDevice7* device = nullptr;
  int notASurface = 0;
  // Only the software RGB device GUID is taken; the HAL GUID is reported as an invalid device.
  EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DHALDevice, target.get(), &device), D3DERR_INVALID_DEVICE);
  EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, nullptr, &device), DDERR_INVALIDPARAMS);
  // An int's address posing as a surface is refused like a null target, and so is a null
  // out-parameter.
  EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, reinterpret_cast<IDirectDrawSurface7*>(&notASurface), &device),
            DDERR_INVALIDPARAMS);
  EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, target.get(), nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DeviceTest, DrawsIntoTheFlippingBackBufferAndShowsAfterFlip) {
  EnterExclusiveMode();
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.dwBackBufferCount = 1;
  // A primary with one back buffer in a flip chain; DDSCAPS_3DDEVICE lets the chain serve as a
  // render target.
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
  IDirectDrawSurface7* raw = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DD_OK);
  Ref<IDirectDrawSurface7> primary(raw);
  // The back buffer is fetched from the chain by its caps and cleared to 0, so untouched pixels
  // read black.
  DDSCAPS2 caps{DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE, 0, 0, 0};
  ASSERT_EQ(primary->GetAttachedSurface(&caps, &raw), DD_OK);
  Ref<IDirectDrawSurface7> back(raw);
  Fill(back.get(), 0);

  auto device = MakeDevice(back.get());
  // A 1 × 1 texture makes every covered pixel the texel's colour. The default white diffuse under
  // the default MODULATE stage is expected to leave that colour as it is.
  auto texture = MakeTexture(1, 1, {0x00C0FFEE});
  ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
  ASSERT_EQ(Draw(device.get(), MakeQuad(10, 20, 30, 40)), D3D_OK);
  // The draw lands in the back buffer; only Flip turns it into the presented frame read below.
  ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);

  const platform::headless::Frame& frame = platform::headless::LastFrame();
  // The quad spans x 10..39 and y 20..59, and its right and bottom edges at 40 and 60 are not
  // filled. The mask drops the unused top byte of X8R8G8B8.
  EXPECT_EQ(frame.At(10, 20) & 0xFFFFFF, 0xC0FFEEu);
  EXPECT_EQ(frame.At(39, 59) & 0xFFFFFF, 0xC0FFEEu);
  EXPECT_EQ(frame.At(40, 59) & 0xFFFFFF, 0u);
  EXPECT_EQ(frame.At(39, 60) & 0xFFFFFF, 0u);
}

TEST_F(DeviceTest, NewDeviceHasTheDefaultStates) {
  auto target = MakeTarget(4, 4);
  auto device = MakeDevice(target.get());
  const std::pair<DWORD, DWORD> render[] = {
      {D3DRENDERSTATE_ALPHABLENDENABLE, FALSE},  {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
      {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO}, {D3DRENDERSTATE_COLORKEYENABLE, FALSE},
      {D3DRENDERSTATE_ALPHATESTENABLE, FALSE},   {D3DRENDERSTATE_ZENABLE, D3DZB_FALSE},
      {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},    {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
      {D3DRENDERSTATE_SPECULARENABLE, FALSE},    {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS},
  };
  for (auto [state, expected] : render) {
    // 0xDEAD is none of the expected values, so a Get that writes nothing fails the check.
    DWORD value = 0xDEAD;
    ASSERT_EQ(device->GetRenderState(state, &value), D3D_OK);
    EXPECT_EQ(value, expected) << "render state " << state;
  }
  const std::pair<DWORD, DWORD> stage0[] = {
      {D3DTSS_COLOROP, D3DTOP_MODULATE},   {D3DTSS_COLORARG1, D3DTA_TEXTURE},   {D3DTSS_COLORARG2, D3DTA_CURRENT},
      {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
      {D3DTSS_MAGFILTER, D3DTFG_POINT},    {D3DTSS_MINFILTER, D3DTFN_POINT},    {D3DTSS_ADDRESS, D3DTADDRESS_WRAP},
      {D3DTSS_ADDRESSU, D3DTADDRESS_WRAP}, {D3DTSS_ADDRESSV, D3DTADDRESS_WRAP},
  };
  for (auto [state, expected] : stage0) {
    DWORD value = 0xDEAD;
    ASSERT_EQ(device->GetTextureStageState(0, state, &value), D3D_OK);
    EXPECT_EQ(value, expected) << "stage state " << state;
  }
  DWORD value = 0;
  // Stage 1 starts disabled, so by default only stage 0 takes part.
  ASSERT_EQ(device->GetTextureStageState(1, D3DTSS_COLOROP, &value), D3D_OK);
  EXPECT_EQ(value, D3DTOP_DISABLE);
}

TEST_F(DeviceTest, StateValuesAreCheckedAndKept) {
  auto target = MakeTarget(4, 4);
  auto device = MakeDevice(target.get());
  struct Case {
    DWORD state, value;
    HRESULT expected;
  };
  // Values just outside each range are refused: SRCBLEND 0 and 12 (while DESTBLEND 11 passes),
  // CULLMODE 4, ALPHAFUNC 9 and ALPHAREF 256. State numbers 0 and 256 are refused whatever the
  // value.
  const Case render[] = {
      {D3DRENDERSTATE_SRCBLEND, 0, DDERR_INVALIDPARAMS},
      {D3DRENDERSTATE_SRCBLEND, 12, DDERR_INVALIDPARAMS},
      {D3DRENDERSTATE_DESTBLEND, 11, D3D_OK},
      {D3DRENDERSTATE_CULLMODE, 4, DDERR_INVALIDPARAMS},
      {D3DRENDERSTATE_ALPHAFUNC, 9, DDERR_INVALIDPARAMS},
      {D3DRENDERSTATE_ALPHAREF, 256, DDERR_INVALIDPARAMS},
      {D3DRENDERSTATE_FOGENABLE, TRUE, D3D_OK},
      {0, 0, DDERR_INVALIDPARAMS},
      {256, 0, DDERR_INVALIDPARAMS},
  };
  for (const Case& c : render) {
    EXPECT_EQ(device->SetRenderState(c.state, c.value), c.expected) << c.state << " := " << c.value;
    DWORD value = 0;
    // Accepted values must read back exactly as set.
    if (c.expected == D3D_OK) {
      ASSERT_EQ(device->GetRenderState(c.state, &value), D3D_OK);
      EXPECT_EQ(value, c.value);
    }
  }
  DWORD value = 0;
  ASSERT_EQ(device->GetRenderState(D3DRENDERSTATE_SRCBLEND, &value), D3D_OK);
  EXPECT_EQ(value, D3DBLEND_ONE) << "refused values leave the state alone";
  EXPECT_EQ(device->GetRenderState(D3DRENDERSTATE_SRCBLEND, nullptr), DDERR_INVALIDPARAMS);

  // Stage 0 values are checked the same way. Switching magnification to linear is the one accepted
  // case, and state number 25 is refused outright.
  const Case stage0[] = {
      {D3DTSS_COLOROP, 0, DDERR_INVALIDPARAMS},   {D3DTSS_ALPHAOP, 8, DDERR_INVALIDPARAMS},
      {D3DTSS_COLORARG1, 4, DDERR_INVALIDPARAMS}, {D3DTSS_ALPHAARG2, 0x12, DDERR_INVALIDPARAMS},
      {D3DTSS_ADDRESS, 4, DDERR_INVALIDPARAMS},   {D3DTSS_MAGFILTER, D3DTFG_LINEAR, D3D_OK},
      {D3DTSS_MIPFILTER, 4, DDERR_INVALIDPARAMS}, {25, 0, DDERR_INVALIDPARAMS},
  };
  for (const Case& c : stage0)
    EXPECT_EQ(device->SetTextureStageState(0, c.state, c.value), c.expected) << c.state << " := " << c.value;
  // Other stages keep what they are given; stage 8 does not exist.
  EXPECT_EQ(device->SetTextureStageState(1, D3DTSS_COLOROP, 99), D3D_OK);
  EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_DISABLE), DDERR_INVALIDPARAMS);
  // Get refuses stage 8 just as Set does.
  EXPECT_EQ(device->GetTextureStageState(8, D3DTSS_COLOROP, &value), DDERR_INVALIDPARAMS);

  // ADDRESS sets both directions.
  ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP), D3D_OK);
  // Both directions start as WRAP, so reading CLAMP from each shows the single ADDRESS call
  // reached both.
  for (DWORD state : {D3DTSS_ADDRESSU, D3DTSS_ADDRESSV}) {
    ASSERT_EQ(device->GetTextureStageState(0, state, &value), D3D_OK);
    EXPECT_EQ(value, D3DTADDRESS_CLAMP);
  }
}

TEST_F(DeviceTest, ScenesDoNotNestAndDrawingNeedsOne) {
  // The target is filled with 0x123456, so any pixel a refused draw wrote would show at the end.
  auto target = MakeTarget(4, 4, 0x123456);
  auto device = MakeDevice(target.get());
  const Quad quad = MakeQuad(0, 0, 4, 4);
  // Outside a scene the draw fails and EndScene has nothing to end.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvf, quad.data(), 4, 0), D3DERR_SCENE_NOT_IN_SCENE);
  EXPECT_EQ(device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  // The second BeginScene fails without closing the open scene, so the next EndScene succeeds and
  // the one after fails.
  EXPECT_EQ(device->BeginScene(), D3DERR_SCENE_IN_SCENE);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
  // Nothing was drawn, so the fill is intact.
  EXPECT_EQ(PixelAt(target.get(), 1, 1), 0x123456u);
}

TEST_F(DeviceTest, BadDrawArgumentsDrawNothing) {
  auto target = MakeTarget(4, 4, 0x123456);
  auto texture = MakeTexture(1, 1, {0xFFFFFF});
  auto device = MakeDevice(target.get());
  const Quad quad = MakeQuad(0, 0, 4, 4);
  struct Case {
    const char* what;
    DWORD type, fvf;
    const void* vertices;
    DWORD count;
    HRESULT expected;
  };
  // Each case breaks one rule: primitive types 1 and 7, untransformed positions, normals, two
  // texture sets, null vertices and more than D3DMAXNUMVERTICES vertices. Two strip vertices form
  // no triangle but still succeed.
  const Case cases[] = {
      {"point list", 1, kFvf, quad.data(), 4, DDERR_INVALIDPARAMS},
      {"unknown type", 7, kFvf, quad.data(), 4, DDERR_INVALIDPARAMS},
      {"untransformed", D3DPT_TRIANGLESTRIP, 0x002 | D3DFVF_DIFFUSE, quad.data(), 4, DDERR_INVALIDPARAMS},
      {"with normals", D3DPT_TRIANGLESTRIP, kFvf | 0x010, quad.data(), 4, DDERR_INVALIDPARAMS},
      {"two texture sets", D3DPT_TRIANGLESTRIP, (kFvf & ~D3DFVF_TEX1) | 0x200, quad.data(), 4, DDERR_INVALIDPARAMS},
      {"no vertices", D3DPT_TRIANGLESTRIP, kFvf, nullptr, 4, DDERR_INVALIDPARAMS},
      {"too many", D3DPT_TRIANGLESTRIP, kFvf, quad.data(), D3DMAXNUMVERTICES + 1, DDERR_INVALIDPARAMS},
      {"too few for a triangle", D3DPT_TRIANGLESTRIP, kFvf, quad.data(), 2, D3D_OK},
  };
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  // All cases share one scene, so each refusal must leave the scene open for the next draw and for
  // the EndScene after the loop.
  for (const Case& c : cases)
    EXPECT_EQ(device->DrawPrimitive(c.type, c.fvf, c.vertices, c.count, 0), c.expected) << c.what;
  ASSERT_EQ(device->EndScene(), D3D_OK);
  // All 16 pixels keep the fill: neither the refused draws nor the two-vertex strip drew anything.
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(16, 0x123456));
}

TEST_F(DeviceTest, BoundTextureIsHeldUntilUnbound) {
  auto target = MakeTarget(4, 4);
  auto device = MakeDevice(target.get());
  auto texture = MakeTexture(2, 2, {1, 2, 3, 4});
  IDirectDrawSurface7* raw = texture.get();
  ASSERT_EQ(device->SetTexture(0, raw), D3D_OK);
  ASSERT_EQ(device->SetTexture(0, raw), D3D_OK) << "binding it again keeps it";
  // With the test's reference dropped, only the device's binding keeps the surface alive.
  texture.reset();
  EXPECT_TRUE(platform::IsLiveSurface(raw));
  // Unbinding gives back that last reference. Had the second bind taken a second reference, the
  // surface would still be live here.
  ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
  EXPECT_FALSE(platform::IsLiveSurface(raw));

  int notASurface = 0;
  auto plain = MakeSurface(2, 2, PixelLayout::Xrgb8888, DDSCAPS_OFFSCREENPLAIN);
  // An int's address posing as a surface, a surface without texture caps, and stage 8 are each
  // refused.
  EXPECT_EQ(device->SetTexture(0, reinterpret_cast<IDirectDrawSurface7*>(&notASurface)), DDERR_INVALIDPARAMS);
  EXPECT_EQ(device->SetTexture(0, plain.get()), DDERR_INVALIDCAPS);
  EXPECT_EQ(device->SetTexture(8, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DeviceTest, DeviceHoldsItsTargetAndReleasedObjectsAreRefused) {
  auto target = MakeTarget(4, 4);
  IDirectDrawSurface7* rawTarget = target.get();
  // The raw pointer is kept outside a Ref so nothing releases it again; the calls below use it
  // after its count has reached 0.
  IDirect3DDevice7* device = MakeDevice(rawTarget).release();
  auto texture = MakeTexture(1, 1, {0});
  ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
  // The device's hold on its target keeps the target live after the test's reference goes.
  target.reset();
  EXPECT_TRUE(platform::IsLiveSurface(rawTarget));
  EXPECT_EQ(device->AddRef(), 2u);
  EXPECT_EQ(device->Release(), 1u);
  // The last Release destroys the device. That gives back its target, no longer live, and the
  // bound texture, which drops to the test's one reference, so AddRef gives 2.
  EXPECT_EQ(device->Release(), 0u);
  EXPECT_FALSE(platform::IsLiveSurface(rawTarget));
  EXPECT_EQ(texture->AddRef(), 2u) << "the device gave its reference back";
  texture->Release();

  // The pointer names no device any more: every method refuses it without touching it.
  DWORD value = 0;
  const Quad quad = MakeQuad(0, 0, 4, 4);
  // On a dead device AddRef and Release both report 0.
  EXPECT_EQ(device->AddRef(), 0u);
  EXPECT_EQ(device->Release(), 0u);
  EXPECT_EQ(device->BeginScene(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->EndScene(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->GetRenderState(D3DRENDERSTATE_CULLMODE, &value), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->GetTextureStageState(0, D3DTSS_COLOROP, &value), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->SetTexture(0, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvf, quad.data(), 4, 0), DDERR_INVALIDOBJECT);

  // Taken out of the fixture's Ref so TearDown does not release it a second time. Its count is 1,
  // so this Release ends it; afterwards its methods answer DDERR_INVALIDOBJECT, and a further
  // Release still returns 0.
  IDirect3D7* direct3D = d3d.release();
  EXPECT_EQ(direct3D->Release(), 0u);
  IDirect3DDevice7* made = nullptr;
  EXPECT_EQ(direct3D->EnumDevices(CollectDevice, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DRGBDevice, nullptr, &made), DDERR_INVALIDOBJECT);
  EXPECT_EQ(direct3D->Release(), 0u);
}

}  // namespace
