// The records, constants and result codes of the 3D device service, with the names and
// published values the runtime was written against.
#pragma once

#include "platform/ddraw/DDrawTypes.h"

using REFCLSID = const GUID&;
using D3DVALUE = float;
using D3DCOLOR = DWORD;  // A8R8G8B8

// Result codes: success is shared with the display service, as are most errors.
constexpr HRESULT D3D_OK = DD_OK;
constexpr HRESULT D3DERR_INVALID_DEVICE = MakeDDrawResult(705);
constexpr HRESULT D3DERR_SCENE_IN_SCENE = MakeDDrawResult(780);
constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = MakeDDrawResult(781);

// What EnumDevices' callback answers.
constexpr HRESULT D3DENUMRET_CANCEL = 0;
constexpr HRESULT D3DENUMRET_OK = 1;

// Render states.
constexpr DWORD D3DRENDERSTATE_ZENABLE = 7;
constexpr DWORD D3DRENDERSTATE_FILLMODE = 8;
constexpr DWORD D3DRENDERSTATE_SHADEMODE = 9;
constexpr DWORD D3DRENDERSTATE_ZWRITEENABLE = 14;
constexpr DWORD D3DRENDERSTATE_ALPHATESTENABLE = 15;
constexpr DWORD D3DRENDERSTATE_LASTPIXEL = 16;
constexpr DWORD D3DRENDERSTATE_SRCBLEND = 19;
constexpr DWORD D3DRENDERSTATE_DESTBLEND = 20;
constexpr DWORD D3DRENDERSTATE_CULLMODE = 22;
constexpr DWORD D3DRENDERSTATE_ZFUNC = 23;
constexpr DWORD D3DRENDERSTATE_ALPHAREF = 24;
constexpr DWORD D3DRENDERSTATE_ALPHAFUNC = 25;
constexpr DWORD D3DRENDERSTATE_DITHERENABLE = 26;
constexpr DWORD D3DRENDERSTATE_ALPHABLENDENABLE = 27;
constexpr DWORD D3DRENDERSTATE_FOGENABLE = 28;
constexpr DWORD D3DRENDERSTATE_SPECULARENABLE = 29;
constexpr DWORD D3DRENDERSTATE_COLORKEYENABLE = 41;
constexpr DWORD D3DRENDERSTATE_LIGHTING = 137;

// Depth buffering (D3DRENDERSTATE_ZENABLE).
constexpr DWORD D3DZB_FALSE = 0;
constexpr DWORD D3DZB_TRUE = 1;

// Fill modes.
constexpr DWORD D3DFILL_POINT = 1;
constexpr DWORD D3DFILL_WIREFRAME = 2;
constexpr DWORD D3DFILL_SOLID = 3;

// Shade modes.
constexpr DWORD D3DSHADE_FLAT = 1;
constexpr DWORD D3DSHADE_GOURAUD = 2;
constexpr DWORD D3DSHADE_PHONG = 3;

// Blend factors, for both source and destination.
constexpr DWORD D3DBLEND_ZERO = 1;
constexpr DWORD D3DBLEND_ONE = 2;
constexpr DWORD D3DBLEND_SRCCOLOR = 3;
constexpr DWORD D3DBLEND_INVSRCCOLOR = 4;
constexpr DWORD D3DBLEND_SRCALPHA = 5;
constexpr DWORD D3DBLEND_INVSRCALPHA = 6;
constexpr DWORD D3DBLEND_DESTALPHA = 7;
constexpr DWORD D3DBLEND_INVDESTALPHA = 8;
constexpr DWORD D3DBLEND_DESTCOLOR = 9;
constexpr DWORD D3DBLEND_INVDESTCOLOR = 10;
constexpr DWORD D3DBLEND_SRCALPHASAT = 11;

// Which triangles are culled: those wound clockwise or counter-clockwise on screen.
constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DCULL_CW = 2;
constexpr DWORD D3DCULL_CCW = 3;

// Comparisons (alpha test, depth test).
constexpr DWORD D3DCMP_NEVER = 1;
constexpr DWORD D3DCMP_LESS = 2;
constexpr DWORD D3DCMP_EQUAL = 3;
constexpr DWORD D3DCMP_LESSEQUAL = 4;
constexpr DWORD D3DCMP_GREATER = 5;
constexpr DWORD D3DCMP_NOTEQUAL = 6;
constexpr DWORD D3DCMP_GREATEREQUAL = 7;
constexpr DWORD D3DCMP_ALWAYS = 8;

// Texture stage states.
constexpr DWORD D3DTSS_COLOROP = 1;
constexpr DWORD D3DTSS_COLORARG1 = 2;
constexpr DWORD D3DTSS_COLORARG2 = 3;
constexpr DWORD D3DTSS_ALPHAOP = 4;
constexpr DWORD D3DTSS_ALPHAARG1 = 5;
constexpr DWORD D3DTSS_ALPHAARG2 = 6;
constexpr DWORD D3DTSS_TEXCOORDINDEX = 11;
constexpr DWORD D3DTSS_ADDRESS = 12;
constexpr DWORD D3DTSS_ADDRESSU = 13;
constexpr DWORD D3DTSS_ADDRESSV = 14;
constexpr DWORD D3DTSS_BORDERCOLOR = 15;
constexpr DWORD D3DTSS_MAGFILTER = 16;
constexpr DWORD D3DTSS_MINFILTER = 17;
constexpr DWORD D3DTSS_MIPFILTER = 18;
constexpr DWORD D3DTSS_TEXTURETRANSFORMFLAGS = 24;

// Texture stage operations.
constexpr DWORD D3DTOP_DISABLE = 1;
constexpr DWORD D3DTOP_SELECTARG1 = 2;
constexpr DWORD D3DTOP_SELECTARG2 = 3;
constexpr DWORD D3DTOP_MODULATE = 4;
constexpr DWORD D3DTOP_MODULATE2X = 5;
constexpr DWORD D3DTOP_MODULATE4X = 6;
constexpr DWORD D3DTOP_ADD = 7;

// Texture stage arguments.
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;

// Texture addressing.
constexpr DWORD D3DTADDRESS_WRAP = 1;
constexpr DWORD D3DTADDRESS_MIRROR = 2;
constexpr DWORD D3DTADDRESS_CLAMP = 3;

// Texture filters: magnification, minification, mipmap.
constexpr DWORD D3DTFG_POINT = 1;
constexpr DWORD D3DTFG_LINEAR = 2;
constexpr DWORD D3DTFG_FLATCUBIC = 3;
constexpr DWORD D3DTFG_GAUSSIANCUBIC = 4;
constexpr DWORD D3DTFG_ANISOTROPIC = 5;
constexpr DWORD D3DTFN_POINT = 1;
constexpr DWORD D3DTFN_LINEAR = 2;
constexpr DWORD D3DTFN_ANISOTROPIC = 3;
constexpr DWORD D3DTFP_NONE = 1;
constexpr DWORD D3DTFP_POINT = 2;
constexpr DWORD D3DTFP_LINEAR = 3;

// Primitive types.
constexpr DWORD D3DPT_TRIANGLELIST = 4;
constexpr DWORD D3DPT_TRIANGLESTRIP = 5;
constexpr DWORD D3DPT_TRIANGLEFAN = 6;

// Flexible vertex format bits: what each vertex holds, in this order.
constexpr DWORD D3DFVF_XYZRHW = 0x004;    // x, y, z, rhw: pre-transformed screen position
constexpr DWORD D3DFVF_DIFFUSE = 0x040;   // D3DCOLOR
constexpr DWORD D3DFVF_SPECULAR = 0x080;  // D3DCOLOR
constexpr DWORD D3DFVF_TEX1 = 0x100;      // one pair u, v

// The most vertices one DrawPrimitive takes.
constexpr DWORD D3DMAXNUMVERTICES = 65535;

// Device capabilities (D3DDEVICEDESC7::dwDevCaps).
constexpr DWORD D3DDEVCAPS_FLOATTLVERTEX = 0x00000001;
constexpr DWORD D3DDEVCAPS_DRAWPRIMTLVERTEX = 0x00000400;

// Render target depths (D3DDEVICEDESC7::dwDeviceRenderBitDepth).
constexpr DWORD DDBD_32 = 0x00000100;

// What EnumDevices tells of a device.
struct D3DDEVICEDESC7 {
  DWORD dwDevCaps;               // D3DDEVCAPS_*
  DWORD dwDeviceRenderBitDepth;  // DDBD_* of the targets it draws into
  DWORD dwMinTextureWidth, dwMinTextureHeight;
  DWORD dwMaxTextureWidth, dwMaxTextureHeight;
  D3DVALUE dvGuardBandLeft, dvGuardBandTop, dvGuardBandRight, dvGuardBandBottom;  // vertices may reach this far
  WORD wMaxTextureBlendStages;
  WORD wMaxSimultaneousTextures;
  GUID deviceGUID;  // what CreateDevice takes to make this device
};

// Called once per device offered, until it answers D3DENUMRET_CANCEL.
using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(LPSTR description, LPSTR name, D3DDEVICEDESC7* desc, LPVOID context);

// {F5049E77-4861-11D2-A407-00A0C90629A8}: what IDirectDraw7::QueryInterface hands out.
inline constexpr IID IID_IDirect3D7 = {0xF5049E77, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
// {A4665C60-2673-11CF-A31A-00AA00B93356}: the software rasterizer.
inline constexpr IID IID_IDirect3DRGBDevice = {
    0xA4665C60, 0x2673, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
// {84E63DE0-46AA-11CF-816F-0000C020156E}: a hardware device, which this layer does not offer.
inline constexpr IID IID_IDirect3DHALDevice = {
    0x84E63DE0, 0x46AA, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
