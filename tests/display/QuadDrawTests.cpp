// Drawing quads into the back buffer: position and opacity, stretching, clipped sprites,
// black-keyed textures and textures with their own alpha.
#include "QuadFixture.h"

namespace quad_test {
namespace {

constexpr std::uint32_t kBackground = 0x204060;

// Every texel tells its place and none is black: red 4x + 1, green 8y + 1, blue 0x80.
std::uint32_t PatternAt(int x, int y) {
  return static_cast<std::uint32_t>((4 * x + 1) << 16 | (8 * y + 1) << 8 | 0x80);
}

Pixels Pattern(int w, int h) {
  Pixels rows(h, std::vector<std::uint32_t>(w));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rows[y][x] = PatternAt(x, y);
  return rows;
}

class QuadDrawTest : public QuadTest {
 protected:
  void SetUp() override {
    QuadTest::SetUp();
    FillScreen(kBackground);
  }
  // Draws one quad in a batch of its own.
  static void DrawOne(ObjectNumber quad, int x, int y, int alpha) {
    ASSERT_EQ(BeginQuads(), 1);
    DrawQuad(quad, x, y, alpha);
    EndQuads();
  }
  // Compares the screen rectangle x, y, w, h with `expected`, and the ring of pixels around it
  // (where it is on the screen) with the background.
  template <class Expected>
  static void ExpectArea(int x, int y, int w, int h, Expected expected) {
    int wrong = 0;
    for (int py = y - 1; py <= y + h; ++py)
      for (int px = x - 1; px <= x + w; ++px) {
        if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
        const bool inside = px >= x && px < x + w && py >= y && py < y + h;
        const std::uint32_t want = inside ? expected(px - x, py - y) : kBackground;
        if (ScreenAt(px, py) != want && ++wrong <= 5)
          ADD_FAILURE() << "at " << px << "," << py << ": " << std::hex << ScreenAt(px, py) << " not " << want;
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(QuadDrawTest, DrawsAtThePositionWithTheLowEightBitsOfAlpha) {
  ASSERT_NE(sprite_test::LoadExact(1, sprite_test::Bmp24(Pattern(64, 32)), ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  const struct {
    int alpha;
    std::uint32_t opacity;
  } cases[] = {{128, 128}, {300, 44}, {255, 255}, {256, 0}, {-1, 255}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    FillScreen(kBackground);
    DrawOne(1, 100, 50, c.alpha);
    ExpectArea(100, 50, 64, 32, [&](int tx, int ty) { return Over(PatternAt(tx, ty), kBackground, c.opacity); });
  }
  // The draw patched copies: the stored quad is as made.
  const auto* quad = LookupObjectAs<Quad>(Quads.quadTable, 1);
  EXPECT_EQ(quad->vertices[0].x, 0.0f);
  EXPECT_EQ(quad->vertices[3].diffuse, 0xFFFFFFFFu);
}

TEST_F(QuadDrawTest, ResizedQuadStretchesTheTexture) {
  ASSERT_NE(sprite_test::LoadExact(1, sprite_test::Bmp24(Pattern(64, 32)), ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  ResizeQuad(1, 128, 64);
  DrawOne(1, 10, 20, 255);
  ExpectArea(10, 20, 128, 64, [](int px, int py) { return PatternAt(px / 2, py / 2); });
}

TEST_F(QuadDrawTest, ClippedSpriteShowsItsWholeTextureSqueezed) {
  ASSERT_NE(sprite_test::LoadExact(1, sprite_test::Bmp24(Pattern(64, 32)), ModeTexture), 0);
  SetSpriteClip(1, 7, 3, 50, 10);
  ASSERT_NE(CreateQuad(1, 1), 0);
  DrawOne(1, 0, 0, 255);
  ExpectArea(0, 0, 50, 10, [](int px, int py) { return PatternAt(px * 64 / 50, py * 32 / 10); });
}

TEST_F(QuadDrawTest, BlackTexelsOfAKeyedTextureAreNotDrawn) {
  Pixels texels = Pattern(16, 8);
  for (int x = 4; x < 12; ++x) texels[2][x] = texels[5][x] = 0;
  ASSERT_NE(sprite_test::LoadExact(1, sprite_test::Bmp24(texels), ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  for (int alpha : {255, 128}) {
    SCOPED_TRACE(alpha);
    FillScreen(kBackground);
    DrawOne(1, 30, 40, alpha);
    ExpectArea(30, 40, 16, 8, [&](int tx, int ty) {
      const std::uint32_t texel = texels[ty][tx];
      return texel == 0 ? kBackground : Over(texel, kBackground, static_cast<std::uint32_t>(alpha));
    });
  }
}

TEST_F(QuadDrawTest, AlphaTextureBlendsByTexelAlphaTimesOpacityWithoutKey) {
  // Opaque black must show: no colour key for a texture with its own alpha.
  const Pixels texels = {{0xFF000000, 0xFFC08040, 0x80C08040, 0x00C08040},
                         {0x40FFFFFF, 0xC0102030, 0xFF00FF00, 0x01FF0000}};
  ASSERT_NE(AlphaSprite(1, texels, ModeTexture | ModeAlpha), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  for (int alpha : {255, 128, 0}) {
    SCOPED_TRACE(alpha);
    FillScreen(kBackground);
    DrawOne(1, 500, 700, alpha);
    ExpectArea(500, 700, 4, 2, [&](int tx, int ty) {
      const std::uint32_t texel = texels[ty][tx];
      const std::uint32_t opacity = ((texel >> 24) * static_cast<std::uint32_t>(alpha) + 127) / 255;
      return Over(texel & 0xFFFFFF, kBackground, opacity);
    });
  }
}

TEST_F(QuadDrawTest, KeyFollowsEachQuadsKindWithinABatch) {
  // A keyed texture with a black hole, and an alpha texture that is opaque black.
  Pixels keyed = Pattern(4, 4);
  keyed[1][1] = 0;
  ASSERT_NE(sprite_test::LoadExact(1, sprite_test::Bmp24(keyed), ModeTexture), 0);
  ASSERT_NE(AlphaSprite(2, Pixels(4, std::vector<std::uint32_t>(4, 0xFF000000)), ModeTexture | ModeAlpha), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  ASSERT_NE(CreateQuad(2, 2), 0);

  ASSERT_EQ(BeginQuads(), 1);
  const int order[] = {2, 1, 2, 1, 1};
  for (int i = 0; i < 5; ++i) {
    DrawQuad(order[i], 10 * i, 0, 255);
    // The device's state, not only what the picture shows: an alpha texture may carry a key too.
    const DWORD keyOn = order[i] == 1 ? TRUE : FALSE;
    DWORD state = 0xDEAD;
    ASSERT_EQ(Quads.device->GetRenderState(D3DRENDERSTATE_COLORKEYENABLE, &state), D3D_OK);
    EXPECT_EQ(state, keyOn) << i;
    EXPECT_EQ(Quads.colourKeyOn, static_cast<std::int32_t>(keyOn)) << i;
  }
  EndQuads();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::uint32_t hole = order[i] == 1 ? kBackground : 0;
    EXPECT_EQ(ScreenAt(10 * i + 1, 1), hole);
    EXPECT_EQ(ScreenAt(10 * i + 2, 2), order[i] == 1 ? PatternAt(2, 2) : 0u);
  }
}

}  // namespace
}  // namespace quad_test
