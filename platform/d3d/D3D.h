// The 3D device service: the Direct3D object (device enumeration and creation) and the
// device drawing pre-transformed textured triangles into a surface with a software rasterizer.
// Main thread only. Every method first checks that its object is still alive and answers
// DDERR_INVALIDOBJECT for one that was released.
#pragma once

#include "platform/d3d/D3DTypes.h"
#include "platform/ddraw/DDraw.h"

class IDirect3DDevice7;

// Made by IDirectDraw7::QueryInterface(IID_IDirect3D7). It does not keep its DirectDraw object
// alive: devices work on surfaces, which hold what they need.
class IDirect3D7 {
 public:
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; devices made by the object stay usable.
  ULONG Release();

  // Offers each device type to the callback until it answers D3DENUMRET_CANCEL. The software
  // rasterizer (IID_IDirect3DRGBDevice) is the only one, and so also the last.
  HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, LPVOID context);
  // Makes a device of an offered type drawing into `target`: a back buffer or a surface with
  // DDSCAPS_3DDEVICE, in 32-bit X8R8G8B8 (other layouts: DDERR_INVALIDPIXELFORMAT). The device
  // holds a reference on the target.
  HRESULT CreateDevice(REFCLSID type, IDirectDrawSurface7* target, IDirect3DDevice7** device);

 protected:
  IDirect3D7() = default;
  ~IDirect3D7() = default;
  IDirect3D7(const IDirect3D7&) = delete;
  IDirect3D7& operator=(const IDirect3D7&) = delete;
};

// Draws triangles given in screen pixels (D3DFVF_XYZRHW) into its target surface: texture stage
// 0 combines the texture with the diffuse colour, then the colour key, the alpha test and the
// blend decide what is written. Depth buffering, fog, dithering and fill modes other than solid
// are not offered: those states are kept but have no effect. Texture filters always sample the
// nearest texel (LINEAR is drawn as POINT), and rhw is not used: texture coordinates and colours
// are interpolated linearly on the screen. Stages 1 to 7 keep their states and textures but
// take no part in drawing.
class IDirect3DDevice7 {
 public:
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; the last one gives up the target and the textures.
  ULONG Release();

  // Opens a scene; D3DERR_SCENE_IN_SCENE while one is open.
  HRESULT BeginScene();
  // Closes the scene; D3DERR_SCENE_NOT_IN_SCENE when none is open.
  HRESULT EndScene();

  // Sets a render state (1..255). Values of the states the device interprets are checked:
  // DDERR_INVALIDPARAMS for a blend factor, cull mode, shade mode or comparison out of range.
  HRESULT SetRenderState(DWORD state, DWORD value);
  // The value last set, or the default.
  HRESULT GetRenderState(DWORD state, DWORD* value);

  // Sets a state of texture stage 0..7 (state 1..24). Stage 0's operations (DISABLE to ADD),
  // arguments (DIFFUSE, CURRENT, TEXTURE, without modifiers), addressing (WRAP, MIRROR,
  // CLAMP) and filters are checked; DDERR_INVALIDPARAMS for others.
  HRESULT SetTextureStageState(DWORD stage, DWORD state, DWORD value);
  // The value last set, or the default; D3DTSS_ADDRESS reads as D3DTSS_ADDRESSU.
  HRESULT GetTextureStageState(DWORD stage, DWORD state, DWORD* value);

  // Binds a surface made with DDSCAPS_TEXTURE to a stage (null unbinds); the device holds a
  // reference on it until another is bound or the device goes.
  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture);

  // Draws a triangle list, strip or fan inside a scene. `fvf` is D3DFVF_XYZRHW with any of
  // DIFFUSE (else white), SPECULAR (else black) and TEX1 (else u = v = 0); at most
  // D3DMAXNUMVERTICES vertices; flags are not looked at. A strip v1 v2 v3 v4 draws (v1, v2, v3)
  // then (v2, v4, v3). DDERR_SURFACELOST when the target or stage 0's texture is lost,
  // DDERR_SURFACEBUSY while either is locked or lends a device context, and DDERR_INVALIDPARAMS
  // when the texture is the target itself: nothing is drawn.
  HRESULT DrawPrimitive(DWORD type, DWORD fvf, const void* vertices, DWORD count, DWORD flags);

 protected:
  IDirect3DDevice7() = default;
  ~IDirect3DDevice7() = default;
  IDirect3DDevice7(const IDirect3DDevice7&) = delete;
  IDirect3DDevice7& operator=(const IDirect3DDevice7&) = delete;
};
