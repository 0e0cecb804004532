// DrawPrimitive: checking the call and the surfaces, setting up the pixel pipeline from the
// device's states, and handing triangles (or a whole quad) to the rasterizer.
#include <vector>

#include "platform/d3d/D3DObjects.h"
#include "platform/d3d/D3DTesting.h"
#include "platform/d3d/QuadFastPath.h"
#include "platform/d3d/Shading.h"
#include "platform/d3d/Triangle.h"
#include "platform/d3d/VertexInput.h"
#include "platform/ddraw/SurfaceAccess.h"

using namespace platform::d3d;
using platform::PixelLayout;
using platform::SurfacePixels;

namespace {

// Switched by UseQuadFastPath; each quad it draws is counted in quadFastPathDraws, which
// QuadFastPathDraws reads.
bool quadFastPath = true;
std::int64_t quadFastPathDraws = 0;

// The pixels of a surface the draw uses, or why it cannot be used now.
HRESULT Access(IDirectDrawSurface7* surface, SurfacePixels& pixels) {
  // Checked in this order, so a dead surface reports INVALIDOBJECT before any attempt to reach its
  // pixels.
  if (!platform::IsLiveSurface(surface)) return DDERR_INVALIDOBJECT;
  if (!platform::GetSurfacePixels(surface, pixels)) return DDERR_SURFACELOST;
  if (pixels.busy) return DDERR_SURFACEBUSY;
  return D3D_OK;
}

// This subtraction relies on the D3DTOP values being consecutive from DISABLE; CheckStageState
// keeps stage 0's ops within DISABLE..ADD.
StageOp OpFor(DWORD op) { return static_cast<StageOp>(op - D3DTOP_DISABLE); }
StageArg ArgFor(DWORD arg) { return arg == D3DTA_TEXTURE ? StageArg::Texture : StageArg::Diffuse; }

// Only stage 0 is read; with no texture, texelLayout comes from a zeroed view, and keying stays
// off.
PipelineSetup MakePipelineSetup(const DeviceStates& states, bool textured, const SurfacePixels& texture) {
  const auto& render = states.render;
  const auto& stage = states.stages[0];
  PipelineSetup setup{};
  setup.textured = textured;
  setup.texelLayout = texture.view.layout;
  // Keying needs texturing, the render state, and a colour key on the texture itself.
  setup.keyed = textured && render[D3DRENDERSTATE_COLORKEYENABLE] && texture.hasColorKey;
  if (setup.keyed) {
    // Only the colour bits count: an X8R8G8B8 texel matches whatever its top byte holds.
    setup.keyMask = platform::ColourBits(texture.view.layout);
    setup.keyLow = texture.colorKey.dwColorSpaceLowValue & setup.keyMask;
    setup.keyHigh = texture.colorKey.dwColorSpaceHighValue & setup.keyMask;
  }
  setup.stage = {OpFor(stage[D3DTSS_COLOROP]),    OpFor(stage[D3DTSS_ALPHAOP]),    ArgFor(stage[D3DTSS_COLORARG1]),
                 ArgFor(stage[D3DTSS_COLORARG2]), ArgFor(stage[D3DTSS_ALPHAARG1]), ArgFor(stage[D3DTSS_ALPHAARG2])};
  setup.specular = render[D3DRENDERSTATE_SPECULARENABLE] != FALSE;
  setup.alphaTest = render[D3DRENDERSTATE_ALPHATESTENABLE] != FALSE;
  setup.alphaFunc = render[D3DRENDERSTATE_ALPHAFUNC];
  setup.alphaRef = render[D3DRENDERSTATE_ALPHAREF];
  // Blend factors are converted from SRCBLEND and DESTBLEND, which CheckRenderState has already
  // range-checked.
  setup.blend = {render[D3DRENDERSTATE_ALPHABLENDENABLE] != FALSE, BlendFactorFor(render[D3DRENDERSTATE_SRCBLEND]),
                 BlendFactorFor(render[D3DRENDERSTATE_DESTBLEND])};
  return setup;
}

// Splits the vertices into triangles: a list takes them three by three, a strip's triangle i
// is (i, i+1, i+2) with the odd ones turned as (i, i+2, i+1) so all keep the first's winding,
// and a fan's is (0, i+1, i+2).
void DrawTriangles(DrawContext& context, DWORD type, const std::vector<RasterVertex>& v) {
  // Leftover vertices are dropped: a list of 7 draws (0,1,2) and (3,4,5) and ignores vertex 6.
  const std::size_t count = v.size();
  if (type == D3DPT_TRIANGLELIST) {
    for (std::size_t i = 0; i + 2 < count; i += 3) DrawTriangle(context, v[i], v[i + 1], v[i + 2]);
  } else if (type == D3DPT_TRIANGLESTRIP) {
    for (std::size_t i = 0; i + 2 < count; ++i) {
      // For a strip of 5, this draws (0,1,2), then (1,3,2), then (2,3,4).
      if (i % 2 == 0)
        DrawTriangle(context, v[i], v[i + 1], v[i + 2]);
      else
        DrawTriangle(context, v[i], v[i + 2], v[i + 1]);
    }
  } else {
    // For a fan of 5, this draws (0,1,2), then (0,2,3), then (0,3,4).
    for (std::size_t i = 1; i + 1 < count; ++i) DrawTriangle(context, v[0], v[i], v[i + 1]);
  }
}

}  // namespace

namespace platform::d3d {

void UseQuadFastPath(bool enabled) { quadFastPath = enabled; }
std::int64_t QuadFastPathDraws() { return quadFastPathDraws; }

}  // namespace platform::d3d

// The checks run in a fixed order: device, scene, primitive type, vertex format, then the target
// and texture surfaces; the last argument is ignored.
HRESULT IDirect3DDevice7::DrawPrimitive(DWORD type, DWORD fvf, const void* vertices, DWORD count, DWORD) {
  Device* self = FindDevice(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!self->inScene) return D3DERR_SCENE_NOT_IN_SCENE;
  if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN)
    return DDERR_INVALIDPARAMS;
  const std::optional<VertexFormat> format = VertexFormatFor(fvf);
  // The vertex count is capped at D3DMAXNUMVERTICES before the read buffer is sized from it.
  if (!format || !vertices || count > D3DMAXNUMVERTICES) return DDERR_INVALIDPARAMS;

  SurfacePixels target{};
  HRESULT result = Access(self->target, target);
  if (result != D3D_OK) return result;
  IDirectDrawSurface7* textureSurface = self->textures[0];
  SurfacePixels texture{};
  if (textureSurface) {
    // A texture bound as its own render target is rejected.
    if (textureSurface == self->target) return DDERR_INVALIDPARAMS;
    result = Access(textureSurface, texture);
    if (result != D3D_OK) return result;
    if (texture.view.width <= 0 || texture.view.height <= 0) return DDERR_INVALIDPARAMS;
  }
  // Draws with fewer than three vertices succeed without drawing, but only after the surfaces have
  // passed their checks.
  if (count < 3) return D3D_OK;

  const DeviceStates& states = self->states;
  // A bound texture is ignored when stage 0's colour op is DISABLE.
  const bool textured = textureSurface && states.stages[0][D3DTSS_COLOROP] != D3DTOP_DISABLE;
  const PipelineSetup setup = MakePipelineSetup(states, textured, texture);
  // The pipeline is rebuilt only when its setup differs from the last one, so repeated draws with
  // the same states reuse it.
  if (!self->pipeline || !(self->pipeline->Setup() == setup)) self->pipeline.emplace(setup);
  DrawContext context{};
  context.target = target.view;
  context.textured = textured;
  if (textured) {
    const platform::PixelView& view = texture.view;
    context.texture = {view.bits,
                       view.width,
                       view.height,
                       view.pitch,
                       platform::LayoutInfo(view.layout).bytesPerPixel,
                       states.stages[0][D3DTSS_ADDRESSU],
                       states.stages[0][D3DTSS_ADDRESSV]};
  }
  context.pipeline = &*self->pipeline;
  context.cullMode = states.render[D3DRENDERSTATE_CULLMODE];
  context.flat = states.render[D3DRENDERSTATE_SHADEMODE] == D3DSHADE_FLAT;

  // Untextured draws pass a size of 0×0 to ReadVertex.
  const int textureWidth = textured ? texture.view.width : 0;
  const int textureHeight = textured ? texture.view.height : 0;
  std::vector<RasterVertex> read(count);
  for (DWORD i = 0; i < count; ++i)
    read[i] = ReadVertex(static_cast<const BYTE*>(vertices), *format, i, textureWidth, textureHeight);

  // Only four-vertex strips try the fast path; when TryDrawQuad returns false it has drawn
  // nothing, and the general triangle split below draws the strip instead.
  if (type == D3DPT_TRIANGLESTRIP && count == 4 && quadFastPath) {
    const RasterVertex strip[4] = {read[0], read[1], read[2], read[3]};
    if (TryDrawQuad(context, strip)) {
      ++quadFastPathDraws;
      return D3D_OK;
    }
  }
  DrawTriangles(context, type, read);
  return D3D_OK;
}
