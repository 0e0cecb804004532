// The fast path for screen-aligned quads writes exactly what the general triangle path writes:
// many random quads (placed anywhere, partly off the target, mirrored, stretched, fractional)
// with every blend pair the game uses and more, keyed and alpha textures, compared pixel by
// pixel after each draw.
#include <random>

#include "platform/d3d/D3DTesting.h"
#include "tests/platform/d3d/D3DFixture.h"

namespace {

using namespace d3d_test;
using platform::PixelLayout;

// Holds one seeded generator that the helpers and the test body draw from in turn, so adding or
// reordering a random call changes every later quad.
class FastPathTest : public D3DTest {
 protected:
  // The flag is set back on before the base teardown because an ASSERT failing between the two
  // draws returns early with the fast path still switched off.
  void TearDown() override {
    platform::d3d::UseQuadFastPath(true);
    D3DTest::TearDown();
  }

  // Each pixel takes a full 32-bit value, so the top byte varies as well as the colour bytes.
  std::vector<DWORD> RandomPixels(std::size_t count) {
    std::vector<DWORD> pixels(count);
    for (DWORD& pixel : pixels) pixel = static_cast<DWORD>(random());
    return pixels;
  }

  // Each listed entry has equal chance, so repeats weight a value: in {0, 0, 0, 0.5f} zero comes
  // three times in four.
  float Pick(std::initializer_list<float> values) {
    return *(values.begin() + std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random));
  }

  std::mt19937 random{20240611};
};

TEST_F(FastPathTest, FastAndGeneralPathsWriteTheSamePixels) {
  constexpr int kWidth = 96, kHeight = 64;
  // Textures: opaque with a black key (with stray top bytes), alpha, and a keyed 5-6-5 one.
  std::vector<DWORD> opaque = RandomPixels(7 * 5);
  // Texels 0, 3, 6 and so on keep only their top byte: zero colour bits for the black key, with
  // stray top bits.
  for (std::size_t i = 0; i < opaque.size(); i += 3) opaque[i] &= 0xFF000000;
  std::vector<DWORD> sixteen = RandomPixels(4 * 4);
  // Odd draws become the key 0x1234 and the rest keep their low 16 bits, so about half the texels
  // are keyed.
  for (DWORD& texel : sixteen) texel = (texel & 1) ? 0x1234 : texel & 0xFFFF;
  Ref<IDirectDrawSurface7> textures[] = {MakeTexture(7, 5, opaque),
                                         MakeTexture(5, 9, RandomPixels(45), PixelLayout::Argb8888),
                                         MakeTexture(4, 4, sixteen, PixelLayout::Rgb565)};
  SetKey(textures[0].get(), 0);
  SetKey(textures[2].get(), 0x1234);

  // Both targets start from the same background, so blends that read the destination begin from
  // equal pixels.
  const std::vector<DWORD> background = RandomPixels(kWidth * kHeight);
  auto fastTarget = MakeTarget(kWidth, kHeight);
  auto generalTarget = MakeTarget(kWidth, kHeight);
  WritePixels(fastTarget.get(), background);
  WritePixels(generalTarget.get(), background);
  Ref<IDirect3DDevice7> devices[] = {MakeDevice(fastTarget.get()), MakeDevice(generalTarget.get())};

  const std::pair<DWORD, DWORD> blends[] = {
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA},
      {D3DBLEND_ONE, D3DBLEND_ZERO},
      {D3DBLEND_ONE, D3DBLEND_ONE},
      {D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCCOLOR},
      {D3DBLEND_SRCALPHASAT, D3DBLEND_INVDESTALPHA},
      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
  };
  const DWORD addresses[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR};
  const DWORD culls[] = {D3DCULL_CCW, D3DCULL_NONE, D3DCULL_CW};
  // index(n) gives 0 to n - 1; between includes both of its ends.
  auto index = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

  // The counter must rise by exactly kQuads by the end: each fast draw counted, and no general
  // draw.
  const std::int64_t fastBefore = platform::d3d::QuadFastPathDraws();
  constexpr int kQuads = 600;
  for (int n = 0; n < kQuads; ++n) {
    // Mostly the game's whole-pixel positions; some fractional and some stretched texture spans.
    const float x = static_cast<float>(between(-60, kWidth + 20)) + Pick({0, 0, 0, 0.5f, 0.25f, 0.7f});
    // With x from -60 to 116 and y from -60 to 84, many quads start or end outside the 96 by 64
    // target.
    const float y = static_cast<float>(between(-60, kHeight + 20)) + Pick({0, 0, 0, 0.5f, 0.375f});
    // A sign of -1 one time in four mirrors the quad, so both windings meet every cull mode.
    float width = static_cast<float>(between(1, 90)) * Pick({1, 1, 1, -1});
    float height = static_cast<float>(between(1, 70)) * Pick({1, 1, 1, -1});
    // One quad in eight gets a width below a pixel or between whole pixels, such as 0.3, which may
    // cover no column at all.
    if (index(8) == 0) width = Pick({0.3f, 2.6f, 1.5f});
    Quad quad = MakeQuad(x, y, width, height, static_cast<DWORD>(random()));
    // Vertices 0 and 2 form the left edge and 1 and 3 the right, so u0 = -1.5 with u1 = 2.5 spans
    // four texture widths, and u0 = 0.5 with u1 = 0.1 runs backwards.
    if (index(4) == 0) {
      const float u0 = Pick({-1.5f, -0.25f, 0, 0.5f}), u1 = Pick({1, 1.75f, 2.5f, 0.1f});
      const float v0 = Pick({-0.5f, 0, 0.3f}), v1 = Pick({1, 3, 0.6f});
      quad[0].u = quad[2].u = u0;
      quad[1].u = quad[3].u = u1;
      quad[0].v = quad[1].v = v0;
      quad[2].v = quad[3].v = v1;
    }
    // The XOR flips every bit of the red and blue bytes of the diffuse colour.
    if (index(5) == 0)
      for (Vertex& v : quad) v.specular = quad[0].diffuse ^ 0x00FF00FF;

    const auto [source, dest] = blends[index(std::size(blends))];
    // One draw in ten goes untextured.
    IDirectDrawSurface7* texture = index(10) == 0 ? nullptr : textures[index(3)].get();
    const std::pair<DWORD, DWORD> renderStates[] = {
        {D3DRENDERSTATE_ALPHABLENDENABLE, index(6) != 0},
        {D3DRENDERSTATE_SRCBLEND, source},
        {D3DRENDERSTATE_DESTBLEND, dest},
        {D3DRENDERSTATE_COLORKEYENABLE, index(3) != 0},
        {D3DRENDERSTATE_CULLMODE, culls[index(3)]},
        {D3DRENDERSTATE_SPECULARENABLE, index(4) == 0},
    };
    const DWORD address = addresses[index(3)];
    const DWORD alphaOp = index(2) ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    for (auto& device : devices) {
      ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
      for (auto [state, value] : renderStates) ASSERT_EQ(device->SetRenderState(state, value), D3D_OK);
      ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ADDRESS, address), D3D_OK);
      ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp), D3D_OK);
    }
    // Both devices were given the same states: the draws differ only in the path taken.
    platform::d3d::UseQuadFastPath(true);
    // The switch is global, so it is set just before each of the two draws.
    ASSERT_EQ(Draw(devices[0].get(), quad), D3D_OK);
    platform::d3d::UseQuadFastPath(false);
    ASSERT_EQ(Draw(devices[1].get(), quad), D3D_OK);
    // Comparing after every draw names the first quad that differs; later draws would blend over a
    // difference and hide where it began.
    ASSERT_EQ(ReadPixels(fastTarget.get()), ReadPixels(generalTarget.get()))
        << "quad " << n << " at " << x << "," << y << " size " << width << "x" << height << " blend " << source << "/"
        << dest;
  }
  EXPECT_EQ(platform::d3d::QuadFastPathDraws() - fastBefore, kQuads) << "every quad took the fast path";
  // Also fails if neither path drew anything visible.
  EXPECT_NE(ReadPixels(fastTarget.get()), background);
}

}  // namespace
