// Which pixels a draw covers and which texel each one takes: the fill rule, the texel mapping
// (exact copies, stretching, addressing), culling, clipping to the target and far beyond it,
// the primitive types, and colour interpolation.
#include <cmath>
#include <limits>

#include "platform/d3d/D3DTesting.h"
#include "tests/platform/d3d/D3DFixture.h"

namespace {

using namespace d3d_test;
using platform::PixelLayout;

std::vector<int> Sequence(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(i);
  return values;
}

// A quad between two corners given as they are, so that neighbours share their edges exactly.
Quad QuadBetween(float x0, float y0, float x1, float y1, DWORD diffuse) {
  return {{{x0, y0, 0, 1, diffuse, 0, 0, 0},
           {x1, y0, 0, 1, diffuse, 0, 1, 0},
           {x0, y1, 0, 1, diffuse, 0, 0, 1},
           {x1, y1, 0, 1, diffuse, 0, 1, 1}}};
}

class RasterTest : public D3DTest {
 protected:
  void TearDown() override {
    platform::d3d::UseQuadFastPath(true);
    D3DTest::TearDown();
  }

  void State(IDirect3DDevice7* device, DWORD state, DWORD value) {
    ASSERT_EQ(device->SetRenderState(state, value), D3D_OK);
  }

  // A device that adds 1 to each channel of every pixel it covers (ONE / ONE of 0x010101), so
  // that a pixel drawn twice shows 2 and a missed one 0.
  Ref<IDirect3DDevice7> CountingDevice(IDirectDrawSurface7* target) {
    auto device = MakeDevice(target);
    State(device.get(), D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    State(device.get(), D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    State(device.get(), D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    State(device.get(), D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    return device;
  }

  // The texel column each pixel of row `y` shows, for a texture whose texel i is i (and -1
  // where the target still holds its fill).
  static std::vector<int> Columns(IDirectDrawSurface7* target, int y, int width) {
    std::vector<DWORD> pixels = ReadPixels(target);
    std::vector<int> columns;
    for (int x = 0; x < width; ++x) {
      DWORD pixel = pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
      columns.push_back(pixel == 0xFFFFFF ? -1 : static_cast<int>(pixel));
    }
    return columns;
  }

  static std::vector<DWORD> Ramp(int count) {
    std::vector<DWORD> texels;
    for (int i = 0; i < count; ++i) texels.push_back(static_cast<DWORD>(i));
    return texels;
  }
};

TEST_F(RasterTest, QuadCoversPixelCentresInsideItsLeftAndTopEdges) {
  struct Case {
    float x, y, width, height;
    RECT covered;  // pixels, right and bottom exclusive
  };
  const Case cases[] = {
      {2, 1, 3, 2, {2, 1, 5, 3}},
      {2.5f, 1.5f, 3, 2, {3, 2, 6, 4}},
      {2.4f, 1.6f, 0.2f, 0.9f, {0, 0, 0, 0}},
      {1.9f, 0.9f, 0.2f, 0.2f, {2, 1, 3, 2}},
      {-3, -2, 5, 4, {0, 0, 2, 2}},
      {6, 5, 10, 10, {6, 5, 8, 6}},
  };
  for (const bool fast : {true, false}) {
    platform::d3d::UseQuadFastPath(fast);
    for (const Case& c : cases) {
      auto target = MakeTarget(8, 6);
      auto device = CountingDevice(target.get());
      ASSERT_EQ(Draw(device.get(), MakeQuad(c.x, c.y, c.width, c.height, 0x010101)), D3D_OK);
      std::vector<DWORD> pixels = ReadPixels(target.get());
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
          EXPECT_EQ(pixels[y * 8 + x], inside ? 0x010101u : 0u)
              << (fast ? "fast" : "general") << " quad at " << c.x << "," << c.y << " size " << c.width << "x"
              << c.height << ", pixel " << x << "," << y;
        }
    }
  }
}

TEST_F(RasterTest, AdjacentShapesShareNoPixelAndLeaveNoGap) {
  // A 16 x 16 area cut at fractional and whole positions into quads, then into a fan of
  // triangles around an inner point: every pixel must be drawn exactly once either way.
  const float xs[] = {0, 3.3f, 7.5f, 8, 12.7f, 16};
  const float ys[] = {0, 2.5f, 9.1f, 16};
  for (const bool fast : {true, false}) {
    platform::d3d::UseQuadFastPath(fast);
    auto target = MakeTarget(16, 16);
    auto device = CountingDevice(target.get());
    for (int i = 0; i + 1 < 6; ++i)
      for (int j = 0; j + 1 < 4; ++j)
        ASSERT_EQ(Draw(device.get(), QuadBetween(xs[i], ys[j], xs[i + 1], ys[j + 1], 0x010101)), D3D_OK);
    EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(256, 0x010101)) << (fast ? "fast" : "general");
  }

  auto target = MakeTarget(16, 16);
  auto device = CountingDevice(target.get());
  const float ring[][2] = {{0, 0}, {5.5f, 0}, {16, 0}, {16, 7.25f}, {16, 16}, {9, 16}, {0, 16}, {0, 3}, {0, 0}};
  std::vector<Vertex> fan = {{7.3f, 8.6f, 0, 1, 0x010101, 0, 0, 0}};
  for (const auto& corner : ring) fan.push_back({corner[0], corner[1], 0, 1, 0x010101, 0, 0, 0});
  ASSERT_EQ(Draw(device.get(), fan.data(), static_cast<DWORD>(fan.size()), D3DPT_TRIANGLEFAN), D3D_OK);
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(256, 0x010101)) << "fan";
}

TEST_F(RasterTest, QuadAtTextureSizeCopiesEveryTexel) {
  std::vector<DWORD> texels;
  for (DWORD i = 0; i < 7 * 3; ++i) texels.push_back(0x010000 * (i + 1) + 0x0305 * i);
  auto texture = MakeTexture(7, 3, texels);
  for (const DWORD address : {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR}) {
    auto target = MakeTarget(16, 8, 0xFFFFFF);
    auto device = MakeDevice(target.get());
    ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ADDRESS, address), D3D_OK);
    ASSERT_EQ(Draw(device.get(), MakeQuad(5, 4, 7, 3)), D3D_OK);
    std::vector<DWORD> pixels = ReadPixels(target.get());
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x)
        EXPECT_EQ(pixels[(4 + y) * 16 + 5 + x], texels[y * 7 + x])
            << "texel " << x << "," << y << " address " << address;
    EXPECT_EQ(pixels[4 * 16 + 4], 0xFFFFFFu);
    EXPECT_EQ(pixels[4 * 16 + 12], 0xFFFFFFu);
  }
}

TEST_F(RasterTest, StretchedTexelsFollowTheMappingRule) {
  // Texel i holds i; the pixel at x0 + i takes texel floor(s) with s interpolated exactly.
  struct Case {
    const char* what;
    int textureWidth;
    float width, u0, u1;
    DWORD address;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"stretch 4 over 10", 4, 10, 0, 1, D3DTADDRESS_CLAMP, {0, 0, 0, 1, 1, 2, 2, 2, 3, 3}},
      {"shrink 4 into 2", 4, 2, 0, 1, D3DTADDRESS_CLAMP, {0, 2}},
      {"49 texels over 49 pixels", 49, 49, 0, 1, D3DTADDRESS_CLAMP, Sequence(49)},
      {"u = 1 at the last pixel, clamped", 4, 4, 0.5f, 1.5f, D3DTADDRESS_CLAMP, {2, 3, 3, 3}},
      {"u = 1 at the last pixel, wrapped", 4, 4, 0.5f, 1.5f, D3DTADDRESS_WRAP, {2, 3, 0, 1}},
      {"u up to 2, clamped", 4, 8, 0, 2, D3DTADDRESS_CLAMP, {0, 1, 2, 3, 3, 3, 3, 3}},
      {"u up to 2, wrapped", 4, 8, 0, 2, D3DTADDRESS_WRAP, {0, 1, 2, 3, 0, 1, 2, 3}},
      {"u up to 2, mirrored", 4, 8, 0, 2, D3DTADDRESS_MIRROR, {0, 1, 2, 3, 3, 2, 1, 0}},
      {"negative u, wrapped", 4, 4, -1, 0, D3DTADDRESS_WRAP, {0, 1, 2, 3}},
      {"negative u, clamped", 4, 4, -0.5f, 0.5f, D3DTADDRESS_CLAMP, {0, 0, 0, 1}},
  };
  for (const bool fast : {true, false}) {
    platform::d3d::UseQuadFastPath(fast);
    for (const Case& c : cases) {
      auto texture = MakeTexture(c.textureWidth, 1, Ramp(c.textureWidth));
      auto target = MakeTarget(64, 1, 0xFFFFFF);
      auto device = MakeDevice(target.get());
      ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
      ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ADDRESS, c.address), D3D_OK);
      Quad quad = MakeQuad(0, 0, c.width, 1);
      quad[0].u = quad[2].u = c.u0;
      quad[1].u = quad[3].u = c.u1;
      ASSERT_EQ(Draw(device.get(), quad), D3D_OK);
      std::vector<int> columns = Columns(target.get(), 0, 64);
      columns.resize(c.expected.size());
      EXPECT_EQ(columns, c.expected) << c.what << (fast ? " (fast)" : " (general)");
    }
  }
}

TEST_F(RasterTest, CullingDropsOneWinding) {
  // Texel i holds i; a quad of negative width is mirrored: anticlockwise on screen.
  struct Case {
    DWORD cull;
    float width;
    std::vector<int> expected;  // pixels 0..5
  };
  const Case cases[] = {
      {D3DCULL_CCW, 4, {-1, 0, 1, 2, 3, -1}},    {D3DCULL_CCW, -4, {-1, -1, -1, -1, -1, -1}},
      {D3DCULL_CW, 4, {-1, -1, -1, -1, -1, -1}}, {D3DCULL_CW, -4, {-1, 3, 3, 2, 1, -1}},
      {D3DCULL_NONE, -4, {-1, 3, 3, 2, 1, -1}},
  };
  auto texture = MakeTexture(4, 1, Ramp(4));
  for (const bool fast : {true, false}) {
    platform::d3d::UseQuadFastPath(fast);
    for (const Case& c : cases) {
      auto target = MakeTarget(6, 1, 0xFFFFFF);
      auto device = MakeDevice(target.get());
      ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
      ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP), D3D_OK);
      State(device.get(), D3DRENDERSTATE_CULLMODE, c.cull);
      ASSERT_EQ(Draw(device.get(), MakeQuad(c.width > 0 ? 1 : 5, 0, c.width, 1)), D3D_OK);
      EXPECT_EQ(Columns(target.get(), 0, 6), c.expected) << "cull " << c.cull << " width " << c.width;
    }
  }
}

TEST_F(RasterTest, ClippedQuadsKeepTheirMapping) {
  // 40 texels over 80 pixels from x = -37: pixel x shows texel floor((x + 37) / 2), rows alike.
  auto texture = MakeTexture(40, 1, Ramp(40));
  for (const bool fast : {true, false}) {
    platform::d3d::UseQuadFastPath(fast);
    auto target = MakeTarget(32, 4, 0xFFFFFF);
    auto device = MakeDevice(target.get());
    ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
    ASSERT_EQ(Draw(device.get(), MakeQuad(-37, -5, 80, 100)), D3D_OK);
    for (int y : {0, 3}) {
      std::vector<int> columns = Columns(target.get(), y, 32);
      for (int x = 0; x < 32; ++x) EXPECT_EQ(columns[x], (x + 37) / 2) << "pixel " << x << "," << y;
    }
  }
}

TEST_F(RasterTest, FarAndBrokenVerticesAreSafe) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto target = MakeTarget(16, 8);
  auto device = CountingDevice(target.get());
  // Triangles with a corner that is not a number or infinite are dropped.
  for (float bad : {nan, inf, -inf}) {
    const Vertex triangle[] = {
        {0, 0, 0, 1, 0x010101, 0, 0, 0}, {bad, 0, 0, 1, 0x010101, 0, 0, 0}, {0, 8, 0, 1, 0x010101, 0, 0, 0}};
    ASSERT_EQ(Draw(device.get(), triangle, 3, D3DPT_TRIANGLELIST), D3D_OK);
  }
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(128, 0));

  // One triangle reaching far beyond the screen covers it once; two whose shared diagonal runs
  // from far away through the screen to far away leave no gap and no overlap.
  const Vertex huge[] = {{-1e7f, -1e7f, 0, 1, 0x010101, 0, 0, 0},
                         {3e30f, -1e7f, 0, 1, 0x010101, 0, 0, 0},
                         {-1e7f, 3e30f, 0, 1, 0x010101, 0, 0, 0}};
  ASSERT_EQ(Draw(device.get(), huge, 3, D3DPT_TRIANGLELIST), D3D_OK);
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(128, 0x010101));
  Fill(target.get(), 0);
  ASSERT_EQ(Draw(device.get(), QuadBetween(8 - 5e5f, 4 - 3e5f, 8 + 5e5f, 4 + 3e5f, 0x010101)), D3D_OK);
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(128, 0x010101));

  // Texture coordinates that are huge or not a number sample some texel, nothing more.
  auto texture = MakeTexture(3, 2, Ramp(6));
  ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
  Quad quad = MakeQuad(0, 0, 16, 8);
  quad[0].u = nan;
  quad[1].u = 3e38f;
  quad[2].v = -inf;
  EXPECT_EQ(Draw(device.get(), quad), D3D_OK);
}

TEST_F(RasterTest, StripListAndFanOfOneQuadAgree) {
  // A stretched texture over a quad split along either diagonal gives the same texels.
  auto texture = MakeTexture(5, 3, Ramp(15));
  const Quad q = MakeQuad(1.5f, 0.25f, 13, 7);
  const Vertex list[] = {q[0], q[1], q[2], q[1], q[3], q[2]};
  const Vertex fan[] = {q[0], q[1], q[3], q[2]};
  std::vector<std::vector<DWORD>> results;
  for (int kind = 0; kind < 3; ++kind) {
    auto target = MakeTarget(16, 8, 0xFFFFFF);
    auto device = MakeDevice(target.get());
    ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
    const HRESULT drawn = kind == 0   ? Draw(device.get(), q)
                          : kind == 1 ? Draw(device.get(), list, 6, D3DPT_TRIANGLELIST)
                                      : Draw(device.get(), fan, 4, D3DPT_TRIANGLEFAN);
    ASSERT_EQ(drawn, D3D_OK);
    results.push_back(ReadPixels(target.get()));
  }
  EXPECT_EQ(results[1], results[0]) << "list";
  EXPECT_EQ(results[2], results[0]) << "fan";

  // A longer strip keeps every triangle's winding: two quads stacked are both drawn.
  auto target = MakeTarget(4, 4);
  auto device = MakeDevice(target.get());
  const Vertex strip[] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0}, {4, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                          {0, 2, 0, 1, 0xFFFFFFFF, 0, 0, 0}, {4, 2, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                          {0, 4, 0, 1, 0xFFFFFFFF, 0, 0, 0}, {4, 4, 0, 1, 0xFFFFFFFF, 0, 0, 0}};
  ASSERT_EQ(Draw(device.get(), strip, 6), D3D_OK);
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(16, 0xFFFFFF));
}

TEST_F(RasterTest, ColoursAreInterpolatedOrFlat) {
  // Red from 0 at x = 0 to 255 at x = 255: pixel x gets red x exactly.
  auto target = MakeTarget(256, 2);
  auto device = MakeDevice(target.get());
  Quad quad = MakeQuad(0, 0, 255, 2, 0xFF000000);
  quad[1].diffuse = quad[3].diffuse = 0xFFFF0000;
  ASSERT_EQ(Draw(device.get(), quad), D3D_OK);
  std::vector<DWORD> pixels = ReadPixels(target.get());
  for (int x = 0; x < 255; ++x) EXPECT_EQ(pixels[256 + x], static_cast<DWORD>(x) << 16) << "pixel " << x;

  // Flat shading: each triangle takes its first vertex's colour, black v1 for the first, red v2
  // for the second; green v3 and v4 show nowhere. The diagonal runs from (4, 0) to (0, 2).
  State(device.get(), D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
  Fill(target.get(), 0x123456);
  quad = MakeQuad(0, 0, 4, 2, 0xFF000000);
  quad[1].diffuse = 0xFFFF0000;
  quad[2].diffuse = quad[3].diffuse = 0xFF00FF00;
  ASSERT_EQ(Draw(device.get(), quad), D3D_OK);
  pixels = ReadPixels(target.get());
  const std::vector<DWORD> top(pixels.begin(), pixels.begin() + 4);
  const std::vector<DWORD> bottom(pixels.begin() + 256, pixels.begin() + 260);
  EXPECT_EQ(top, (std::vector<DWORD>{0, 0, 0, 0}));
  EXPECT_EQ(bottom, (std::vector<DWORD>{0, 0, 0xFF0000, 0xFF0000}));
}

}  // namespace
