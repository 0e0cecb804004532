// Default states and the checks of the values the rasterizer interprets; other states are kept
// as given.
#include "platform/d3d/DeviceStates.h"

namespace platform::d3d {
namespace {

// Both ends are included.
bool InRange(DWORD value, DWORD low, DWORD high) { return value >= low && value <= high; }

// These are the only arguments ArgFor in DrawPrimitive tells apart; there, DIFFUSE and CURRENT
// both map to the diffuse colour.
bool IsStageArgument(DWORD value) { return value == D3DTA_DIFFUSE || value == D3DTA_CURRENT || value == D3DTA_TEXTURE; }

}  // namespace

// Any state not set here stays 0, because both arrays are value-initialised.
DeviceStates DefaultStates() {
  DeviceStates states;
  auto& render = states.render;
  render[D3DRENDERSTATE_ZENABLE] = D3DZB_FALSE;
  render[D3DRENDERSTATE_FILLMODE] = D3DFILL_SOLID;
  render[D3DRENDERSTATE_SHADEMODE] = D3DSHADE_GOURAUD;
  render[D3DRENDERSTATE_ZWRITEENABLE] = TRUE;
  render[D3DRENDERSTATE_ALPHATESTENABLE] = FALSE;
  render[D3DRENDERSTATE_LASTPIXEL] = TRUE;
  render[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
  render[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
  render[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
  render[D3DRENDERSTATE_ZFUNC] = D3DCMP_LESSEQUAL;
  render[D3DRENDERSTATE_ALPHAREF] = 0;
  render[D3DRENDERSTATE_ALPHAFUNC] = D3DCMP_ALWAYS;
  render[D3DRENDERSTATE_DITHERENABLE] = FALSE;
  render[D3DRENDERSTATE_ALPHABLENDENABLE] = FALSE;
  render[D3DRENDERSTATE_FOGENABLE] = FALSE;
  render[D3DRENDERSTATE_SPECULARENABLE] = FALSE;
  render[D3DRENDERSTATE_COLORKEYENABLE] = FALSE;
  render[D3DRENDERSTATE_LIGHTING] = TRUE;

  // All eight stages get defaults, although only stage 0 is drawn with.
  for (DWORD stage = 0; stage < kStageCount; ++stage) {
    auto& s = states.stages[stage];
    // Only the first stage does anything until told otherwise.
    s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage reads its own coordinate set by default: stage 3 gets index 3.
    s[D3DTSS_TEXCOORDINDEX] = stage;
    // ADDRESS starts equal to ADDRESSU, matching what SetTextureStageState maintains.
    s[D3DTSS_ADDRESS] = s[D3DTSS_ADDRESSU] = s[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    s[D3DTSS_MAGFILTER] = D3DTFG_POINT;
    s[D3DTSS_MINFILTER] = D3DTFN_POINT;
    s[D3DTSS_MIPFILTER] = D3DTFP_NONE;
  }
  return states;
}

// Only five states have their values checked; every other state in 1..255 takes any value.
HRESULT CheckRenderState(DWORD state, DWORD value) {
  if (state == 0 || state >= kRenderStateCount) return DDERR_INVALIDPARAMS;
  bool valid = true;
  switch (state) {
    case D3DRENDERSTATE_SRCBLEND:
    case D3DRENDERSTATE_DESTBLEND:
      // This range test assumes the blend constants run consecutively from D3DBLEND_ZERO to
      // D3DBLEND_SRCALPHASAT; anything outside that span is rejected.
      valid = InRange(value, D3DBLEND_ZERO, D3DBLEND_SRCALPHASAT);
      break;
    case D3DRENDERSTATE_CULLMODE:
      valid = InRange(value, D3DCULL_NONE, D3DCULL_CCW);
      break;
    case D3DRENDERSTATE_SHADEMODE:
      valid = InRange(value, D3DSHADE_FLAT, D3DSHADE_PHONG);
      break;
    case D3DRENDERSTATE_ALPHAFUNC:
      valid = InRange(value, D3DCMP_NEVER, D3DCMP_ALWAYS);
      break;
    case D3DRENDERSTATE_ALPHAREF:
      // The reference must fit in 8 bits: 0xFF is accepted and 0x100 is rejected.
      valid = value <= 0xFF;
      break;
    default:
      break;
  }
  return valid ? D3D_OK : DDERR_INVALIDPARAMS;
}

// The stage and state bounds match GetTextureStageState's, so any state accepted here can also be
// read back.
HRESULT CheckStageState(DWORD stage, DWORD state, DWORD value) {
  if (stage >= kStageCount || state == 0 || state >= kStageStateCount) return DDERR_INVALIDPARAMS;
  if (stage != 0) return D3D_OK;  // kept, not drawn with
  bool valid = true;
  switch (state) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP:
      // OpFor in DrawPrimitive subtracts D3DTOP_DISABLE, so this range keeps stage 0's op among
      // the first values of StageOp, with DISABLE becoming 0.
      valid = InRange(value, D3DTOP_DISABLE, D3DTOP_ADD);
      break;
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
      valid = IsStageArgument(value);
      break;
    case D3DTSS_ADDRESS:
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
      // Wrap up to clamp, inclusive, covers every mode the texture addressing receives.
      valid = InRange(value, D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP);
      break;
    case D3DTSS_MAGFILTER:
      valid = InRange(value, D3DTFG_POINT, D3DTFG_ANISOTROPIC);
      break;
    case D3DTSS_MINFILTER:
      valid = InRange(value, D3DTFN_POINT, D3DTFN_ANISOTROPIC);
      break;
    case D3DTSS_MIPFILTER:
      valid = InRange(value, D3DTFP_NONE, D3DTFP_LINEAR);
      break;
    default:
      break;
  }
  return valid ? D3D_OK : DDERR_INVALIDPARAMS;
}

}  // namespace platform::d3d
