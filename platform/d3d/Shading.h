// Turning texels and interpolated colours into target pixels: colour key, texture stage 0,
// specular, alpha test and blend. Both rasterizer paths hand their spans to this one pipeline,
// so that the same texels and colours always give the same pixels.
#pragma once

#include "platform/d3d/Blending.h"
#include "platform/d3d/SpanKernels.h"

namespace platform::d3d {

// Stage operations, as D3DTOP_* DISABLE..ADD.
enum class StageOp : BYTE { Disable, SelectArg1, SelectArg2, Modulate, Modulate2x, Modulate4x, Add };
// Stage arguments; CURRENT is the diffuse colour at stage 0.
enum class StageArg : BYTE { Diffuse, Texture };

// Texture stage 0.
struct StageSetup {
  StageOp colourOp, alphaOp;
  StageArg colourArg1, colourArg2, alphaArg1, alphaArg2;
  bool operator==(const StageSetup&) const = default;
};

// Everything fixed for one draw.
struct PipelineSetup {
  bool textured;            // stage 0 samples a texture; otherwise TEXTURE is opaque white
  PixelLayout texelLayout;  // of the texture's raw texels
  bool keyed;               // texels whose colour bits lie in keyLow..keyHigh are discarded
  DWORD keyMask, keyLow, keyHigh;
  StageSetup stage;
  bool specular;  // the specular colour is added after the stage
  bool alphaTest;
  DWORD alphaFunc;  // D3DCMP_*
  DWORD alphaRef;   // 0..255
  BlendSetup blend;
  bool operator==(const PipelineSetup&) const = default;
};

// Shades spans for one draw. Keeps the stage's tables for the last constant colours it saw, as
// a draw usually has one pair for all its pixels.
class PixelPipeline {
 public:
  explicit PixelPipeline(const PipelineSetup& setup) : setup_(setup) {}

  const PipelineSetup& Setup() const { return setup_; }

  // Shades `count` pixels and blends them into consecutive target pixels from `target` on.
  // `texels` holds the raw texels (ignored when not textured); `diffuse` and `specular` the
  // colours per pixel, or are null when every pixel has `constantDiffuse`, `constantSpecular`.
  void ShadeSpan(const DWORD* texels, const DWORD* diffuse, const DWORD* specular, DWORD constantDiffuse,
                 DWORD constantSpecular, int count, BYTE* target);

  // Shades `count` raw 32-bit texels read straight from a texture row (any alignment) with the
  // constant colours, into consecutive target pixels. Only for textures of 32-bit texels.
  void ShadeTexelRow(const BYTE* texels, DWORD constantDiffuse, DWORD constantSpecular, int count, BYTE* target);

  // The most pixels callers should hand over at once (any count works).
  static constexpr int kChunk = 256;

 private:
  // Stage 0 for constant colours as one table per channel of the texel's channel.
  struct StageTables {
    bool valid = false;
    DWORD diffuse = 0, specular = 0;
    bool colourIdentity = false;  // red, green and blue map each value to itself
    bool alphaIdentity = false;
    bool alphaScales = false;  // alpha maps x to round(x * alpha[255] / 255): a modulation
    bool alphaConstant = false;  // alpha maps every value to alpha[255]
    BYTE red[256], green[256], blue[256], alpha[256];
    // What a span kernel does for these colours, when one fits the draw.
    bool recipeFits = false;
    SpanRecipe recipe{};
  };

  void PrepareTables(DWORD diffuse, DWORD specular);
  void ChooseRecipe();
  // Draws the span with this machine's kernel for the recipe; false, having drawn nothing, when
  // no recipe fits or the machine has no kernel for it.
  bool RunKernel(const BYTE* texels, int count, BYTE* target) const;
  // Applies the tables; answers the alpha all pixels then have when it is one value, else -1.
  int ApplyTables(DWORD* colours, int count) const;
  void ShadeChunk(const DWORD* texels, const DWORD* diffuse, const DWORD* specular, int count, BYTE* target);

  PipelineSetup setup_;
  StageTables tables_;
};

// Stage 0 (and the specular sum) for one pixel: A8R8G8B8 texel and colours in, A8R8G8B8 out.
DWORD CombineStage(const PipelineSetup& setup, DWORD texel, DWORD diffuse, DWORD specular);

}  // namespace platform::d3d
