// What a drawn pixel becomes: the colour key, stage 0's colour and alpha operations, the
// specular sum, the alpha test and every blend factor, against values worked out by hand.
#include <algorithm>

#include "platform/d3d/Blending.h"
#include "tests/platform/d3d/D3DFixture.h"

namespace {

using namespace d3d_test;
using platform::PixelLayout;

// Prepare replaces target, device and texture, so each case starts from a new device with default
// states; Blend, Stage and DrawPixel act on those members and need Prepare first.
class ShadingTest : public D3DTest {
 protected:
  // A 1 x 1 target holding `destination`, a device on it and a 1 x 1 texture holding `texel`.
  void Prepare(DWORD destination, DWORD texel, PixelLayout layout = PixelLayout::Argb8888) {
    target = MakeTarget(1, 1, destination);
    device = MakeDevice(target.get());
    texture = MakeTexture(1, 1, {texel}, layout);
    // An ASSERT in a void helper returns only from the helper, so the test goes on after a failure
    // here.
    ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
  }

  void Blend(DWORD source, DWORD dest) {
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_SRCBLEND, source), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_DESTBLEND, dest), D3D_OK);
  }

  void Stage(DWORD state, DWORD value) { ASSERT_EQ(device->SetTextureStageState(0, state, value), D3D_OK); }

  // Draws the one pixel with this diffuse colour and answers it.
  DWORD DrawPixel(DWORD diffuse = 0xFFFFFFFF, DWORD specular = 0) {
    // A 1 by 1 quad at the origin covers just pixel (0, 0), and the same diffuse on all four
    // vertices reaches it unchanged.
    Quad quad = MakeQuad(0, 0, 1, 1, diffuse);
    for (Vertex& v : quad) v.specular = specular;
    // EXPECT is used because a gtest ASSERT can only sit in a function returning void.
    EXPECT_EQ(Draw(device.get(), quad), D3D_OK);
    return PixelAt(target.get(), 0, 0);
  }

  Ref<IDirectDrawSurface7> target, texture;
  Ref<IDirect3DDevice7> device;
};

TEST_F(ShadingTest, EveryBlendFactorAgainstHandWorkedValues) {
  // Source (128, 64, 192) with alpha 96 over (32, 160, 255). The target's top byte is not an
  // alpha: DESTALPHA must act as ONE although it holds 0x5A, and it is left as it was.
  constexpr DWORD kDestination = 0x5A20A0FF;
  // For SRCALPHA / INVSRCALPHA: red 128·96/255 + 32·159/255 = 48.19 + 19.95 = 68.1, rounding to
  // 0x44; blue 192·96/255 + 255·159/255 = 231.3, giving 0xE7.
  constexpr DWORD kTexel = 0x608040C0;
  struct Case {
    DWORD source, dest;
    DWORD expected;
  };
  // With DESTALPHA taken as 1, INVDESTALPHA is 0, SRCALPHASAT (the smaller of source alpha and 1 -
  // destination alpha) is 0, and SRCALPHA / DESTALPHA equals SRCALPHA / ONE. Rounding shows in
  // SRCCOLOR: blue 192·192/255 = 144.6 gives 0x91.
  const Case cases[] = {
      {D3DBLEND_ZERO, D3DBLEND_ZERO, 0x000000},
      {D3DBLEND_ONE, D3DBLEND_ZERO, 0x8040C0},
      {D3DBLEND_ZERO, D3DBLEND_ONE, 0x20A0FF},
      {D3DBLEND_ONE, D3DBLEND_ONE, 0xA0E0FF},
      {D3DBLEND_SRCCOLOR, D3DBLEND_ZERO, 0x401091},
      {D3DBLEND_INVSRCCOLOR, D3DBLEND_ZERO, 0x40302F},
      {D3DBLEND_SRCALPHA, D3DBLEND_ZERO, 0x301848},
      {D3DBLEND_INVSRCALPHA, D3DBLEND_ZERO, 0x502878},
      {D3DBLEND_DESTALPHA, D3DBLEND_ZERO, 0x8040C0},
      {D3DBLEND_INVDESTALPHA, D3DBLEND_ZERO, 0x000000},
      {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, 0x1028C0},
      {D3DBLEND_INVDESTCOLOR, D3DBLEND_ZERO, 0x701800},
      {D3DBLEND_SRCALPHASAT, D3DBLEND_ZERO, 0x000000},
      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0x1028C0},
      {D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, 0x10783F},
      {D3DBLEND_ZERO, D3DBLEND_SRCALPHA, 0x0C3C60},
      {D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA, 0x14649F},
      {D3DBLEND_ZERO, D3DBLEND_DESTALPHA, 0x20A0FF},
      {D3DBLEND_ZERO, D3DBLEND_INVDESTALPHA, 0x000000},
      {D3DBLEND_ZERO, D3DBLEND_DESTCOLOR, 0x0464FF},
      {D3DBLEND_ZERO, D3DBLEND_INVDESTCOLOR, 0x1C3C00},
      {D3DBLEND_ZERO, D3DBLEND_SRCALPHASAT, 0x000000},
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x447CE7},
      {D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA, 0x50B8FF},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0x50B8FF},
      {D3DBLEND_DESTCOLOR, D3DBLEND_SRCCOLOR, 0x2050FF},
  };
  for (const Case& c : cases) {
    Prepare(kDestination, kTexel);
    Blend(c.source, c.dest);
    // Every expected pixel keeps 0x5A in its top byte, whatever the factors.
    EXPECT_EQ(DrawPixel(), 0x5A000000 | c.expected) << "blend " << c.source << " / " << c.dest;
  }

  // Without blending the source is written as it is, whatever the factors say.
  Prepare(kDestination, kTexel);
  // Factors that would keep the destination are set first, so writing the source shows the enable
  // flag decides and not the factors.
  Blend(D3DBLEND_ZERO, D3DBLEND_ONE);
  ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE), D3D_OK);
  EXPECT_EQ(DrawPixel(), 0x5A8040C0u);
}

TEST_F(ShadingTest, EachDrawUsesTheStatesAndColoursOfItsOwnTime) {
  // One device drawing the same pixel again and again: each change of blend, diffuse colour or
  // key must show, whatever the device kept from the draw before.
  Prepare(0x5A20A0FF, 0x608040C0);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  // Each draw blends over the pixel the previous draw left, so expected values build on one
  // another.
  EXPECT_EQ(DrawPixel(), 0x5A447CE7u);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
  // 0x5A447CE7 plus the source weighted by 96/255, (0x30, 0x18, 0x48): 0x44 + 0x30 = 0x74, 0x7C +
  // 0x18 = 0x94, and blue clamps at 0xFF.
  EXPECT_EQ(DrawPixel(), 0x5A7494FFu);
  // Diffuse grey 128 modulates the texel to (64, 32, 96); weighted by 96/255 that adds (24, 12,
  // 36), so 0x74 becomes 0x8C and 0x94 becomes 0xA0.
  EXPECT_EQ(DrawPixel(0xFF808080), 0x5A8CA0FFu);
  SetKey(texture.get(), 0x8040C0);
  ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE), D3D_OK);
  // The key equals the texel's colour, so the pixel is discarded and stays as before.
  EXPECT_EQ(DrawPixel(0xFF808080), 0x5A8CA0FFu);
  SetKey(texture.get(), 0);
  // Key 0 no longer matches, so the draw adds (24, 12, 36) once more.
  EXPECT_EQ(DrawPixel(0xFF808080), 0x5AA4ACFFu);
}

// Calls BlendSpan directly on a row of 256 pixels, one per destination value, for all 65536 pairs
// of alpha and source channel.
TEST(BlendLoopTest, AlphaBlendsMatchTheRoundedFormulaForEveryValue) {
  // The loops for SRCALPHA / INVSRCALPHA and SRCALPHA / ONE compute on 16-bit lanes; every
  // source channel, destination channel and alpha must still give round((Cs·F + Cd·G) / 255).
  using namespace platform::d3d;
  const BlendSetup alphaBlend{true, BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha};
  const BlendSetup additive{true, BlendFactor::SourceAlpha, BlendFactor::One};
  BYTE row[256 * 4];
  DWORD source[256];
  int mismatches = 0;
  for (DWORD a = 0; a < 256; ++a)
    for (DWORD cs = 0; cs < 256; ++cs) {
      // Every source pixel is the grey cs with alpha a; grey keeps the three channels equal, so
      // one expected value checks them all.
      std::fill(source, source + 256, a << 24 | cs * 0x010101);
      for (const BlendSetup* setup : {&alphaBlend, &additive}) {
        // Refilled before each setup because BlendSpan writes its result into row; the top byte
        // 0x7F must come out unchanged.
        for (DWORD cd = 0; cd < 256; ++cd) platform::WritePixel(row + 4 * cd, 4, 0x7F000000 | cd * 0x010101);
        BlendSpan(*setup, source, nullptr, 256, row);
        for (DWORD cd = 0; cd < 256; ++cd) {
          const DWORD g = setup == &alphaBlend ? 255 - a : 255;
          // Adding 127 before dividing rounds to nearest, and min clamps the additive case: a = cs
          // = cd = 255 gives (65025 + 65025 + 127) / 255 = 510, written as 255.
          const DWORD channel = std::min<DWORD>(255, (cs * a + cd * g + 127) / 255);
          // Every mismatch is counted but only the first four are reported, so one wrong lane does
          // not flood the log.
          if (platform::ReadPixel(row + 4 * cd, 4) != (0x7F000000 | channel * 0x010101) && ++mismatches < 5)
            ADD_FAILURE() << "alpha " << a << ", source " << cs << ", destination " << cd;
        }
      }
    }
  EXPECT_EQ(mismatches, 0);
}

// Texel 0 equals the black key apart from its top byte; pixel (0, 0) must keep its fill under
// every blend, even ZERO / ZERO, which would otherwise write black.
TEST_F(ShadingTest, ColourKeyDiscardsWhateverTheBlend) {
  // Two texels: the key (with a stray top byte, which the comparison ignores) and a colour.
  const std::pair<DWORD, DWORD> blends[] = {{D3DBLEND_ONE, D3DBLEND_ZERO},
                                            {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                            {D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA},
                                            {D3DBLEND_ZERO, D3DBLEND_ZERO},
                                            {D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCCOLOR}};
  for (auto [source, dest] : blends) {
    auto keyedTarget = MakeTarget(2, 1, 0x00445566);
    auto keyed = MakeTexture(2, 1, {0xAB000000, 0x00FF8000}, PixelLayout::Xrgb8888);
    SetKey(keyed.get(), 0);
    auto keyedDevice = MakeDevice(keyedTarget.get());
    ASSERT_EQ(keyedDevice->SetTexture(0, keyed.get()), D3D_OK);
    ASSERT_EQ(keyedDevice->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE), D3D_OK);
    ASSERT_EQ(keyedDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(keyedDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, source), D3D_OK);
    ASSERT_EQ(keyedDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, dest), D3D_OK);
    ASSERT_EQ(Draw(keyedDevice.get(), MakeQuad(0, 0, 2, 1)), D3D_OK);
    EXPECT_EQ(PixelAt(keyedTarget.get(), 0, 0), 0x00445566u) << "blend " << source << " / " << dest;
  }

  // The key only counts while COLORKEYENABLE is on and the texture has one.
  Prepare(0x00445566, 0xAB000000, PixelLayout::Xrgb8888);
  SetKey(texture.get(), 0);
  EXPECT_EQ(DrawPixel(), 0x00000000u);
  // Then COLORKEYENABLE with no key on the texture, which also draws.
  Prepare(0x00445566, 0xAB000000, PixelLayout::Xrgb8888);
  ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE), D3D_OK);
  EXPECT_EQ(DrawPixel(), 0x00000000u);
}

TEST_F(ShadingTest, ColourKeyComparesRawTexelsOfEveryLayout) {
  struct Case {
    const char* what;
    PixelLayout layout;
    DWORD texel, low, high;
    bool discarded;
  };
  // Raw texel values are compared in the texture's own layout: a 5-6-5 texel one bit off is kept,
  // and a range key covers low to high, so 0x15 is dropped and 0x21 kept.
  const Case cases[] = {
      {"5-6-5 match", PixelLayout::Rgb565, 0xF81F, 0xF81F, 0xF81F, true},
      {"5-6-5 one bit off", PixelLayout::Rgb565, 0xF81E, 0xF81F, 0xF81F, false},
      {"A8R8G8B8 alpha ignored", PixelLayout::Argb8888, 0x80102030, 0x00102030, 0x00102030, true},
      {"range", PixelLayout::Xrgb8888, 0x000015, 0x000010, 0x000020, true},
      {"beyond the range", PixelLayout::Xrgb8888, 0x000021, 0x000010, 0x000020, false},
  };
  for (const Case& c : cases) {
    Prepare(0x00445566, c.texel, c.layout);
    DDCOLORKEY key{c.low, c.high};
    // DDCKEY_COLORSPACE is added only when the key is a range.
    ASSERT_EQ(texture->SetColorKey(DDCKEY_SRCBLT | (c.low != c.high ? DDCKEY_COLORSPACE : 0), &key), DD_OK);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE), D3D_OK);
    // A discard shows as the fill remaining, since no texel here equals it.
    EXPECT_EQ(DrawPixel() == 0x00445566u, c.discarded) << c.what;
  }
}

TEST_F(ShadingTest, AlphaOperations) {
  // Texture alpha 128, diffuse alpha 64; white colours, so SRCALPHA / ZERO writes the alpha.
  struct Case {
    const char* what;
    DWORD op, arg1, arg2;
    PixelLayout layout;
    DWORD expected;
  };
  // MODULATE gives 128·64/255 = 32.1, so 32; MODULATE2X gives 64.25, so 64; MODULATE4X gives
  // 128.5, rounded to 129; ADD gives 192; an X8R8G8B8 texture's alpha counts as 255.
  const Case cases[] = {
      {"texture", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, PixelLayout::Argb8888, 128},
      {"diffuse as current", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT, PixelLayout::Argb8888, 64},
      {"diffuse", D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE, PixelLayout::Argb8888, 64},
      {"modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, PixelLayout::Argb8888, 32},
      {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, PixelLayout::Argb8888, 64},
      {"modulate 4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, PixelLayout::Argb8888, 129},
      {"add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, PixelLayout::Argb8888, 192},
      {"disabled: diffuse", D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT, PixelLayout::Argb8888, 64},
      {"texture without alpha", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, PixelLayout::Xrgb8888, 255},
      {"modulate without alpha", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, PixelLayout::Xrgb8888, 64},
  };
  for (const Case& c : cases) {
    Prepare(0, 0x80FFFFFF, c.layout);
    Blend(D3DBLEND_SRCALPHA, D3DBLEND_ZERO);
    Stage(D3DTSS_ALPHAOP, c.op);
    Stage(D3DTSS_ALPHAARG1, c.arg1);
    Stage(D3DTSS_ALPHAARG2, c.arg2);
    // With white colours and destination factor ZERO over 0, every channel becomes the alpha, so
    // alpha 128 reads as 0x808080.
    EXPECT_EQ(DrawPixel(0x40FFFFFF), c.expected * 0x010101) << c.what;
  }

  // Without a texture, TEXTURE is opaque white.
  Prepare(0, 0);
  ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_ZERO);
  // 255 rather than the diffuse 64 means the stage's default alpha operation here takes the
  // texture.
  EXPECT_EQ(DrawPixel(0x40FFFFFF), 0xFFFFFFu);
}

TEST_F(ShadingTest, ColourOperationsAndSpecular) {
  // Texel (200, 100, 50), diffuse (128, 255, 10), specular (60, 0, 250).
  struct Case {
    const char* what;
    DWORD op, arg1, arg2;
    bool specular;
    DWORD expected;
  };
  // MODULATE red 200·128/255 = 100.4 gives 0x64, blue 50·10/255 = 1.96 gives 2; ADD clamps red and
  // green at 255 and gives blue 60; the specular sum adds (60, 0, 250) to (100, 100, 2), giving
  // (160, 100, 252).
  const Case cases[] = {
      {"modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, false, 0x646402},
      {"modulate, arguments swapped", D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE, false, 0x646402},
      {"texture", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, false, 0xC86432},
      {"diffuse", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, false, 0x80FF0A},
      {"add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, false, 0xFFFF3C},
      {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, false, 0xC9C804},
      {"modulate 4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, false, 0xFFFF08},
      {"disabled: diffuse", D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT, false, 0x80FF0A},
      {"modulate plus specular", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, true, 0xA064FC},
  };
  for (const Case& c : cases) {
    Prepare(0, 0x00C86432, PixelLayout::Xrgb8888);
    Stage(D3DTSS_COLOROP, c.op);
    Stage(D3DTSS_COLORARG1, c.arg1);
    Stage(D3DTSS_COLORARG2, c.arg2);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, c.specular), D3D_OK);
    EXPECT_EQ(DrawPixel(0xFF80FF0A, 0x003C00FA), c.expected) << c.what;
  }
}

TEST_F(ShadingTest, AlphaTestDropsPixelsBeforeBlending) {
  struct Case {
    DWORD func, alpha;
    bool drawn;
  };
  // Against reference 0x80: GREATER drops alpha 0x80 and keeps 0x81, GREATEREQUAL and EQUAL keep
  // 0x80, NEVER drops even 0xFF.
  const Case cases[] = {
      {D3DCMP_GREATER, 0x80, false}, {D3DCMP_GREATER, 0x81, true}, {D3DCMP_GREATEREQUAL, 0x80, true},
      {D3DCMP_LESS, 0x80, false},    {D3DCMP_EQUAL, 0x80, true},   {D3DCMP_NEVER, 0xFF, false},
  };
  for (const Case& c : cases) {
    Prepare(0x00445566, c.alpha << 24 | 0x112233);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, TRUE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ALPHAREF, 0x80), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, c.func), D3D_OK);
    // Blending stays off, so a kept pixel is the texel's colour and a dropped one the fill.
    EXPECT_EQ(DrawPixel(), c.drawn ? 0x112233u : 0x445566u) << "function " << c.func << ", alpha " << c.alpha;
  }
}

}  // namespace
