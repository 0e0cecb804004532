// The pixel pipeline: texels to A8R8G8B8 with the colour key, the stage (per pixel, or through
// per-channel tables when the colours are constant), the alpha test, then the blend; or, for the
// draws a span kernel fits, that kernel straight from the texels to the target.
#include "platform/d3d/Shading.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace platform::d3d {
namespace {

// One 8-bit channel of a packed colour: shift 24, 16, 8 or 0 picks alpha, red, green or blue.
DWORD ChannelAt(DWORD argb, int shift) { return (argb >> shift) & 0xFF; }

// Applies a stage operation to two channel values 0..255. Callers handle Disable before calling,
// so its break, like any value outside the enum, just yields a2.
[[gnu::always_inline]] inline DWORD Operate(StageOp op, DWORD a1, DWORD a2) {
  switch (op) {
    case StageOp::SelectArg1:
      return a1;
    case StageOp::SelectArg2:
      return a2;
    case StageOp::Modulate:
      // Rounds a1 * a2 / 255 to nearest: 128 and 255 give (32640 + 127) / 255 = 128.
      return (a1 * a2 + 127) / 255;
    case StageOp::Modulate2x:
      // Saturates: 200 and 200 give (80000 + 127) / 255 = 314, limited to 255.
      return std::min<DWORD>(255, (2 * a1 * a2 + 127) / 255);
    case StageOp::Modulate4x:
      return std::min<DWORD>(255, (4 * a1 * a2 + 127) / 255);
    case StageOp::Add:
      return std::min<DWORD>(255, a1 + a2);
    case StageOp::Disable:
      break;
  }
  return a2;
}

// round(x * scale / 255) in 16-bit steps (x * scale + 128 + 254 < 2^16), so that loops vectorize.
DWORD ScaleAlpha(DWORD x, DWORD scale) {
  // The sum cannot exceed 255 * 255 + 128 = 65153, so it fits the 16-bit type. Adding t >> 8 and
  // shifting by 8 approximates t * 257 >> 16: for x = scale = 255, t = 65153 and (65153 + 254) >>
  // 8 = 255.
  const auto t = static_cast<std::uint16_t>(x * scale + 128);
  return static_cast<std::uint16_t>((t + (t >> 8)) >> 8);
}

// Any argument other than Texture reads the diffuse input.
DWORD Argument(StageArg arg, DWORD texel, DWORD diffuse) { return arg == StageArg::Texture ? texel : diffuse; }

// One colour channel: the texel's and the diffuse colour's values in, the stage's out.
DWORD CombineColour(const PipelineSetup& setup, DWORD texel, DWORD diffuse, DWORD specular) {
  // A disabled colour op passes the diffuse channel through without looking at the arguments.
  // Specular is added afterwards, saturating at 255, only when the setup asks for it.
  const StageSetup& stage = setup.stage;
  DWORD value = stage.colourOp == StageOp::Disable ? diffuse
                                                   : Operate(stage.colourOp, Argument(stage.colourArg1, texel, diffuse),
                                                             Argument(stage.colourArg2, texel, diffuse));
  return setup.specular ? std::min<DWORD>(255, value + specular) : value;
}

// Alpha takes no specular term; CombineStage feeds it only the top bytes.
DWORD CombineAlpha(const PipelineSetup& setup, DWORD texel, DWORD diffuse) {
  const StageSetup& stage = setup.stage;
  // A disabled stage passes the diffuse colour on, alpha included.
  if (stage.colourOp == StageOp::Disable || stage.alphaOp == StageOp::Disable) return diffuse;
  return Operate(stage.alphaOp, Argument(stage.alphaArg1, texel, diffuse), Argument(stage.alphaArg2, texel, diffuse));
}

// Compares the pixel's final alpha with the reference. D3DCMP_ALWAYS and any unknown function pass
// every pixel.
bool PassesAlphaTest(DWORD func, DWORD alpha, DWORD ref) {
  switch (func) {
    case D3DCMP_NEVER:
      return false;
    case D3DCMP_LESS:
      return alpha < ref;
    case D3DCMP_EQUAL:
      return alpha == ref;
    case D3DCMP_LESSEQUAL:
      return alpha <= ref;
    case D3DCMP_GREATER:
      return alpha > ref;
    case D3DCMP_NOTEQUAL:
      return alpha != ref;
    case D3DCMP_GREATEREQUAL:
      return alpha >= ref;
    default:
      return true;
  }
}

// Raw texels to A8R8G8B8; layouts without alpha give 255.
void ConvertTexels(const DWORD* texels, int count, PixelLayout layout, DWORD* out) {
  // Argb8888 is already the output format and is copied. Xrgb8888 only needs its unused top byte
  // forced to 255. Other layouts go through PixelToArgb texel by texel.
  switch (layout) {
    case PixelLayout::Argb8888:
      std::copy(texels, texels + count, out);
      return;
    case PixelLayout::Xrgb8888:
      for (int i = 0; i < count; ++i) out[i] = texels[i] | 0xFF000000;
      return;
    default:
      for (int i = 0; i < count; ++i) out[i] = PixelToArgb(texels[i], layout);
      return;
  }
}

// What the blend does to the target with this source alpha (-1 when it varies), when a span
// kernel knows it.
std::optional<SpanBlend> SpanBlendFor(const BlendSetup& blend, int alpha) {
  using F = BlendFactor;
  // Blending off and ONE/ZERO both mean the source replaces the target, and ZERO/ONE leaves it as
  // is. Any source factor other than SRCALPHA has no kernel.
  if (!blend.enabled || (blend.source == F::One && blend.dest == F::Zero)) return SpanBlend::Copy;
  if (blend.source == F::Zero && blend.dest == F::One) return SpanBlend::Keep;
  if (blend.source != F::SourceAlpha) return std::nullopt;
  if (blend.dest == F::InvSourceAlpha)
    return alpha == 255 ? SpanBlend::Copy : alpha == 0 ? SpanBlend::Keep : SpanBlend::AlphaBlend;
  // Alpha 255 still adds here rather than copying, because the target's colour stays in the sum.
  if (blend.dest == F::One) return alpha == 0 ? SpanBlend::Keep : SpanBlend::AddAlpha;
  return std::nullopt;
}

}  // namespace

DWORD CombineStage(const PipelineSetup& setup, DWORD texel, DWORD diffuse, DWORD specular) {
  // Alpha is combined from the top bytes only. Red, green and blue are then combined each with its
  // own specular channel and repacked at the same shifts.
  DWORD out = CombineAlpha(setup, texel >> 24, diffuse >> 24) << 24;
  for (int shift : {16, 8, 0})
    out |= CombineColour(setup, ChannelAt(texel, shift), ChannelAt(diffuse, shift), ChannelAt(specular, shift))
           << shift;
  return out;
}

void PixelPipeline::PrepareTables(DWORD diffuse, DWORD specular) {
  // setup_ is only written by the constructor, so the two constant colours are the whole cache
  // key. Repeated calls with one pair cost a single comparison.
  if (tables_.valid && tables_.diffuse == diffuse && tables_.specular == specular) return;
  tables_.valid = true;
  tables_.diffuse = diffuse;
  tables_.specular = specular;
  // The flags start true, and any table entry that breaks one clears it.
  tables_.colourIdentity = tables_.alphaIdentity = tables_.alphaScales = tables_.alphaConstant = true;
  for (DWORD x = 0; x < 256; ++x) {
    // Each table is indexed by the texel's channel with diffuse and specular fixed. One lookup per
    // channel then replaces CombineColour and CombineAlpha per pixel.
    tables_.red[x] = static_cast<BYTE>(CombineColour(setup_, x, ChannelAt(diffuse, 16), ChannelAt(specular, 16)));
    tables_.green[x] = static_cast<BYTE>(CombineColour(setup_, x, ChannelAt(diffuse, 8), ChannelAt(specular, 8)));
    tables_.blue[x] = static_cast<BYTE>(CombineColour(setup_, x, ChannelAt(diffuse, 0), ChannelAt(specular, 0)));
    tables_.alpha[x] = static_cast<BYTE>(CombineAlpha(setup_, x, diffuse >> 24));
    if (tables_.red[x] != x || tables_.green[x] != x || tables_.blue[x] != x) tables_.colourIdentity = false;
    if (tables_.alpha[x] != x) tables_.alphaIdentity = false;
  }
  // This is a second pass because alpha[255], the reference for both checks, is only filled at the
  // last step of the first loop.
  for (DWORD x = 0; x < 256; ++x) {
    if (tables_.alpha[x] != ScaleAlpha(x, tables_.alpha[255])) tables_.alphaScales = false;
    if (tables_.alpha[x] != tables_.alpha[255]) tables_.alphaConstant = false;
  }
  // The recipe depends on the flags and on alpha[255], so it is rechosen whenever the tables
  // change.
  ChooseRecipe();
}

// A kernel fits a draw of 32-bit texels without alpha test whose stage passes the texel's colour
// through unchanged and makes its alpha one value or a scaled texel alpha.
void PixelPipeline::ChooseRecipe() {
  StageTables& t = tables_;
  t.recipeFits = false;
  const PixelLayout layout = setup_.texelLayout;
  // For X8R8G8B8 texels the constant alpha is always chosen below, so kernels never read the
  // unused top byte.
  const bool opaqueTexels = layout == PixelLayout::Xrgb8888;
  if (!setup_.textured || setup_.alphaTest || !t.colourIdentity || (!opaqueTexels && layout != PixelLayout::Argb8888))
    return;
  SpanRecipe& recipe = t.recipe;
  // An empty key range discards nothing.
  recipe.keyed = setup_.keyed && setup_.keyLow <= setup_.keyHigh;
  recipe.keyMask = setup_.keyMask;
  recipe.keyLow = setup_.keyLow;
  // The key is tested unsigned as (texel & mask) - low > range. With low 0x10 and high 0x20, the
  // range is 0x10. A masked 0x18 gives 8 and is discarded, and 0x08 wraps to a huge offset and is
  // kept.
  recipe.keyRange = setup_.keyHigh - setup_.keyLow;
  // The factor kernels scale each texel's alpha by when constantAlpha is -1.
  recipe.alphaScale = t.alpha[255];
  // A stage alpha that is neither one value nor a plain scale of the texel alpha leaves recipeFits
  // false.
  if (opaqueTexels || t.alphaConstant)
    recipe.constantAlpha = t.alpha[255];
  else if (t.alphaScales)
    recipe.constantAlpha = -1;
  else
    return;
  const std::optional<SpanBlend> blend = SpanBlendFor(setup_.blend, recipe.constantAlpha);
  if (!blend) return;
  recipe.blend = *blend;
  t.recipeFits = true;
}

bool PixelPipeline::RunKernel(const BYTE* texels, int count, BYTE* target) const {
  // KernelFor can still answer null, for a kernel set of None or a recipe a set lacks, so a
  // fitting recipe alone does not mean drawing here.
  const SpanKernel kernel = tables_.recipeFits ? KernelFor(tables_.recipe) : nullptr;
  if (kernel) kernel(tables_.recipe, texels, count, target);
  return kernel != nullptr;
}

int PixelPipeline::ApplyTables(DWORD* colours, int count) const {
  const StageTables& t = tables_;
  // Texels without alpha (and no texture) all carry alpha 255, so the stage gives one alpha.
  const bool opaqueTexels = !setup_.textured || LayoutInfo(setup_.texelLayout).alphaMask == 0;
  const int alpha = opaqueTexels ? t.alpha[255] : -1;
  // Both tables map each value to itself, so the colours are left untouched.
  if (t.colourIdentity && t.alphaIdentity) return alpha;
  // Every input alpha is 255, so the stage alpha is alpha[255] for all pixels and only the top
  // byte is replaced.
  if (t.colourIdentity && opaqueTexels) {
    const DWORD top = DWORD{t.alpha[255]} << 24;
    for (int i = 0; i < count; ++i) colours[i] = (colours[i] & 0x00FFFFFF) | top;
    return alpha;
  }
  // Computes the scale arithmetically instead of by lookup, so the loop can vectorize.
  if (t.colourIdentity && t.alphaScales) {
    const DWORD scale = t.alpha[255];
    for (int i = 0; i < count; ++i) colours[i] = (colours[i] & 0x00FFFFFF) | ScaleAlpha(colours[i] >> 24, scale) << 24;
    return alpha;
  }
  if (t.colourIdentity) {
    for (int i = 0; i < count; ++i) colours[i] = (colours[i] & 0x00FFFFFF) | DWORD{t.alpha[colours[i] >> 24]} << 24;
    return alpha;
  }
  // General case: each channel goes through its own table.
  for (int i = 0; i < count; ++i) {
    const DWORD c = colours[i];
    colours[i] = DWORD{t.alpha[c >> 24]} << 24 | DWORD{t.red[ChannelAt(c, 16)]} << 16 |
                 DWORD{t.green[ChannelAt(c, 8)]} << 8 | t.blue[c & 0xFF];
  }
  return alpha;
}

void PixelPipeline::ShadeChunk(const DWORD* texels, const DWORD* diffuse, const DWORD* specular, int count,
                               BYTE* target) {
  // count must not exceed kChunk, the size of these buffers; ShadeSpan and ShadeTexelRow split
  // longer spans.
  DWORD colours[kChunk];
  BYTE keep[kChunk];
  bool masked = false;

  if (setup_.textured) {
    if (setup_.keyed) {
      // The key is tested on the raw texel, before anything else looks at it.
      const DWORD range = setup_.keyHigh - setup_.keyLow;
      const bool empty = setup_.keyHigh < setup_.keyLow;
      // An empty range keeps every texel, as ChooseRecipe does by treating it as unkeyed.
      // Otherwise a texel is kept only when its offset from keyLow, wrapped unsigned, exceeds the
      // range.
      for (int i = 0; i < count; ++i) keep[i] = empty || ((texels[i] & setup_.keyMask) - setup_.keyLow) > range;
      masked = true;
    }
    ConvertTexels(texels, count, setup_.texelLayout, colours);
  } else {
    // Untextured: the TEXTURE argument reads opaque white.
    std::fill(colours, colours + count, 0xFFFFFFFF);
  }

  // -1 tells BlendSpan the source alpha varies; the per-pixel colour path always leaves it so.
  int sourceAlpha = -1;
  if (!diffuse) {
    // A null diffuse means the caller ran PrepareTables for the constant colours before this
    // chunk.
    sourceAlpha = ApplyTables(colours, count);
  } else {
    for (int i = 0; i < count; ++i) colours[i] = CombineStage(setup_, colours[i], diffuse[i], specular[i]);
  }

  if (setup_.alphaTest) {
    // With no key, every pixel starts kept before the test removes some.
    if (!masked) std::fill(keep, keep + count, BYTE{1});
    masked = true;
    for (int i = 0; i < count; ++i)
      if (!PassesAlphaTest(setup_.alphaFunc, colours[i] >> 24, setup_.alphaRef)) keep[i] = 0;
  }

  // A null mask means every pixel is drawn.
  BlendSpan(setup_.blend, colours, masked ? keep : nullptr, count, target, sourceAlpha);
}

void PixelPipeline::ShadeSpan(const DWORD* texels, const DWORD* diffuse, const DWORD* specular, DWORD constantDiffuse,
                              DWORD constantSpecular, int count, BYTE* target) {
  // Unless both per-pixel arrays are given, both constants are used and any given array is
  // ignored.
  if (!diffuse || !specular) {
    diffuse = specular = nullptr;
    PrepareTables(constantDiffuse, constantSpecular);
    // Untextured draws never fit a recipe, so a null texels pointer never reaches a kernel.
    if (RunKernel(reinterpret_cast<const BYTE*>(texels), count, target)) return;
  }
  for (int done = 0; done < count; done += kChunk) {
    const int n = std::min(kChunk, count - done);
    // The target advances 4 bytes per pixel.
    ShadeChunk(setup_.textured ? texels + done : nullptr, diffuse ? diffuse + done : nullptr,
               specular ? specular + done : nullptr, n, target + 4 * done);
  }
}

void PixelPipeline::ShadeTexelRow(const BYTE* texels, DWORD constantDiffuse, DWORD constantSpecular, int count,
                                  BYTE* target) {
  // The kernel gets the whole row at once; only when it declines is the row split into chunks.
  PrepareTables(constantDiffuse, constantSpecular);
  if (RunKernel(texels, count, target)) return;
  DWORD chunk[kChunk];
  for (int done = 0; done < count; done += kChunk) {
    const int n = std::min(kChunk, count - done);
    // Copying into the DWORD buffer lets ShadeChunk read texels that may lie at any alignment.
    std::memcpy(chunk, texels + 4 * static_cast<std::ptrdiff_t>(done), 4 * static_cast<std::size_t>(n));
    ShadeChunk(chunk, nullptr, nullptr, n, target + 4 * static_cast<std::ptrdiff_t>(done));
  }
}

}  // namespace platform::d3d
