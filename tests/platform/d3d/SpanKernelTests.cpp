// The span kernels for the common draws against the general pixel pipeline: every blend value
// the kernels compute, and many spans (edge and random pixels, odd and short lengths, unaligned
// rows) for each stage and blend set-up they may take over.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/d3d/D3DTesting.h"
#include "platform/d3d/Shading.h"
#include "platform/ddraw/PixelFormats.h"

namespace {

using namespace platform::d3d;
using platform::PixelLayout;

class SpanKernelTest : public ::testing::Test {
 protected:
  void TearDown() override { UseSpanKernels(SpanKernelSet::Widest); }
};

TEST_F(SpanKernelTest, BlendsMatchTheRoundedFormulaForEveryValue) {
  // Every source channel, destination channel and texel alpha, for the alpha blend and the
  // additive pair, with the SSE2 kernels and the machine's widest: round((Cs·F + Cd·G) / 255)
  // clamped, the target's top byte left alone.
  SpanRecipe recipe{};
  recipe.constantAlpha = -1;
  recipe.alphaScale = 255;
  for (SpanKernelSet set : {SpanKernelSet::Sse2, SpanKernelSet::Widest})
    for (SpanBlend blend : {SpanBlend::AlphaBlend, SpanBlend::AddAlpha}) {
      UseSpanKernels(set);
      recipe.blend = blend;
      const SpanKernel kernel = KernelFor(recipe);
      if (!kernel) GTEST_SKIP() << "no span kernels on this machine";
      std::vector<DWORD> texels(256);
      std::vector<BYTE> row(256 * 4);
      int mismatches = 0;
      for (DWORD a = 0; a < 256; ++a)
        for (DWORD cs = 0; cs < 256; ++cs) {
          std::fill(texels.begin(), texels.end(), a << 24 | cs * 0x010101);
          for (DWORD cd = 0; cd < 256; ++cd) platform::WritePixel(row.data() + 4 * cd, 4, 0x7F000000 | cd * 0x010101);
          kernel(recipe, reinterpret_cast<const BYTE*>(texels.data()), 256, row.data());
          for (DWORD cd = 0; cd < 256; ++cd) {
            const DWORD g = blend == SpanBlend::AlphaBlend ? 255 - a : 255;
            const DWORD channel = std::min<DWORD>(255, (cs * a + cd * g + 127) / 255);
            if (platform::ReadPixel(row.data() + 4 * cd, 4) != (0x7F000000 | channel * 0x010101) && ++mismatches < 5)
              ADD_FAILURE() << "set " << static_cast<int>(set) << ", blend " << static_cast<int>(blend) << ", alpha "
                            << a << ", source " << cs << ", destination " << cd;
          }
        }
      EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(SpanKernelTest, ScaledTexelAlphaIsRoundedForEveryValue) {
  // White blended over black shows the alpha the kernel used: round(x * scale / 255) for every
  // texel alpha x and scale.
  SpanRecipe recipe{};
  recipe.blend = SpanBlend::AlphaBlend;
  recipe.constantAlpha = -1;
  for (SpanKernelSet set : {SpanKernelSet::Sse2, SpanKernelSet::Widest}) {
    UseSpanKernels(set);
    int mismatches = 0;
    for (DWORD scale = 0; scale < 256; ++scale) {
      recipe.alphaScale = scale;
      const SpanKernel kernel = KernelFor(recipe);
      if (!kernel) GTEST_SKIP() << "no span kernels on this machine";
      std::vector<DWORD> texels(256);
      for (DWORD x = 0; x < 256; ++x) texels[x] = x << 24 | 0xFFFFFF;
      std::vector<BYTE> row(256 * 4, 0);
      kernel(recipe, reinterpret_cast<const BYTE*>(texels.data()), 256, row.data());
      for (DWORD x = 0; x < 256; ++x)
        if (platform::ReadPixel(row.data() + 4 * x, 4) != ((x * scale + 127) / 255) * 0x010101 && ++mismatches < 5)
          ADD_FAILURE() << "set " << static_cast<int>(set) << ", alpha " << x << ", scale " << scale;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

// One stage and blend set-up of a draw of 32-bit texels.
struct Draw {
  PixelLayout layout;
  DWORD keyLow, keyHigh;  // keyed when keyLow <= keyHigh, 0xFFFFFFFF: not keyed
  DWORD alphaOp;          // D3DTOP_*
  DWORD diffuse;
  bool blending;
  DWORD source, dest;  // D3DBLEND_*
};

PipelineSetup SetupFor(const Draw& draw) {
  PipelineSetup setup{};
  setup.textured = true;
  setup.texelLayout = draw.layout;
  setup.keyed = draw.keyLow != 0xFFFFFFFF;
  setup.keyMask = platform::ColourBits(draw.layout);
  setup.keyLow = draw.keyLow;
  setup.keyHigh = draw.keyHigh;
  setup.stage = {StageOp::Modulate,   static_cast<StageOp>(draw.alphaOp - D3DTOP_DISABLE),
                 StageArg::Texture,   StageArg::Diffuse,
                 StageArg::Texture,   StageArg::Diffuse};
  setup.blend = {draw.blending, BlendFactorFor(draw.source), BlendFactorFor(draw.dest)};
  return setup;
}

class SpanPipelineTest : public SpanKernelTest {
 protected:

  // A channel: mostly the edge values, sometimes any.
  DWORD Channel() {
    static constexpr DWORD kEdges[] = {0, 1, 127, 128, 254, 255};
    const unsigned pick = random() % 9;
    return pick < std::size(kEdges) ? kEdges[pick] : random() & 0xFF;
  }
  DWORD Pixel() { return Channel() << 24 | Channel() << 16 | Channel() << 8 | Channel(); }

  std::mt19937 random{77};
};

TEST_F(SpanPipelineTest, KernelsWriteWhatTheGeneralPipelineWrites) {
  constexpr DWORD kNoKey = 0xFFFFFFFF;
  const std::pair<DWORD, DWORD> keys[] = {{kNoKey, 0}, {0, 0}, {0x7F0000, 0x800080}, {0x20, 0x10}};
  const std::pair<DWORD, DWORD> blends[] = {{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                            {D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA},
                                            {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                            {D3DBLEND_ONE, D3DBLEND_ZERO},
                                            {D3DBLEND_ZERO, D3DBLEND_ONE},
                                            {D3DBLEND_ONE, D3DBLEND_ONE}};
  const DWORD alphas[] = {0, 1, 20, 127, 128, 254, 255};
  const int lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 23, 33, 255, 256, 257, 1031};

  std::vector<Draw> draws;
  for (PixelLayout layout : {PixelLayout::Xrgb8888, PixelLayout::Argb8888})
    for (auto [keyLow, keyHigh] : keys)
      for (DWORD alphaOp : {D3DTOP_MODULATE, D3DTOP_SELECTARG1, D3DTOP_SELECTARG2})
        for (DWORD alpha : alphas)
          for (DWORD colour : {0xFFFFFFu, 0xFF80FEu})
            for (bool blending : {true, false})
              for (auto [source, dest] : blends)
                if (blending || source == D3DBLEND_ONE)
                  draws.push_back({layout, keyLow, keyHigh, alphaOp, alpha << 24 | colour, blending, source, dest});

  for (const Draw& draw : draws) {
    const int length = lengths[random() % std::size(lengths)];
    // One texel past the front, so that the row read by the kernel starts off any alignment.
    std::vector<BYTE> texels(4 * static_cast<std::size_t>(length) + 1);
    for (int i = 0; i < length; ++i) {
      const DWORD key = (random() % 2 ? draw.keyLow : draw.keyHigh) & 0xFFFFFF;
      const DWORD texel = random() % 4 == 0 ? key | (Pixel() & 0xFF000000) : Pixel();
      platform::WritePixel(texels.data() + 1 + 4 * i, 4, texel);
    }
    std::vector<BYTE> background(4 * static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) platform::WritePixel(background.data() + 4 * i, 4, Pixel());

    // The general pipeline first, then each set of kernels from the same row and background,
    // through both ways in: a texture row and a span of texels already read.
    std::vector<BYTE> expected = background;
    std::vector<DWORD> span(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) span[i] = platform::ReadPixel(texels.data() + 1 + 4 * i, 4);
    UseSpanKernels(SpanKernelSet::None);
    PixelPipeline(SetupFor(draw)).ShadeTexelRow(texels.data() + 1, draw.diffuse, 0, length, expected.data());
    for (SpanKernelSet set : {SpanKernelSet::Sse2, SpanKernelSet::Widest}) {
      UseSpanKernels(set);
      std::vector<BYTE> fromRow = background, fromSpan = background;
      PixelPipeline(SetupFor(draw)).ShadeTexelRow(texels.data() + 1, draw.diffuse, 0, length, fromRow.data());
      PixelPipeline(SetupFor(draw)).ShadeSpan(span.data(), nullptr, nullptr, draw.diffuse, 0, length, fromSpan.data());
      ASSERT_EQ(fromRow, expected) << "set " << static_cast<int>(set) << ", layout " << static_cast<int>(draw.layout)
                                   << ", key " << draw.keyLow << ".." << draw.keyHigh << ", alpha op " << draw.alphaOp
                                   << ", diffuse " << std::hex << draw.diffuse << std::dec << ", blend "
                                   << draw.blending << " " << draw.source << "/" << draw.dest << ", length " << length;
      ASSERT_EQ(fromSpan, expected);
    }
  }
}

}  // namespace
