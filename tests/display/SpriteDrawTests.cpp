// Drawing sprites: the clip rectangle, clipping at every edge of the drawing target, an
// inactive display, grabbing from the target and blank sprites.
#include <climits>

#include "SpriteFixture.h"

namespace sprite_test {
namespace {

constexpr int kSpriteWidth = 100;
constexpr int kSpriteHeight = 20;

// Every pixel tells its place: red x + 1, green y + 1, blue 0x80, never black.
std::uint32_t PatternAt(int x, int y) { return static_cast<std::uint32_t>((x + 1) << 16 | (y + 1) << 8 | 0x80); }

Bytes PatternBmp() {
  Pixels rows(kSpriteHeight, std::vector<std::uint32_t>(kSpriteWidth));
  for (int y = 0; y < kSpriteHeight; ++y)
    for (int x = 0; x < kSpriteWidth; ++x) rows[y][x] = PatternAt(x, y);
  return Bmp24(rows);
}

class SpriteDrawTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    Open(32);
    ASSERT_NE(LoadExact(kPattern, PatternBmp(), ModeTexture), 0);
  }

  // What the back buffer must hold after drawing the pattern's clip (cx, cy, w, h) at x, y
  // onto black.
  static Pixels Expected(int x, int y, int cx, int cy, int w, int h) {
    Pixels out(kHeight, std::vector<std::uint32_t>(kWidth, 0));
    for (int ty = 0; ty < kHeight; ++ty)
      for (int tx = 0; tx < kWidth; ++tx) {
        const std::int64_t sx = std::int64_t{tx} - x;
        const std::int64_t sy = std::int64_t{ty} - y;
        if (sx >= 0 && sx < w && sy >= 0 && sy < h)
          out[ty][tx] = PatternAt(cx + static_cast<int>(sx), cy + static_cast<int>(sy));
      }
    return out;
  }

  static constexpr ObjectNumber kPattern = 1;
};

TEST_F(SpriteDrawTest, ClipRectangle) {
  struct {
    int x, y, w, h;
    int width, height, clipX, clipY;
  } cases[] = {
      {10, 0, 1000, 5, 90, 5, 10, 0},   // cut to the sprite's right edge
      {-1, -1, -1, -1, 100, 20, 0, 0},  // the whole sprite again
      {0, 15, 50, 10, 50, 5, 0, 15},    // cut to the bottom edge
      {20, 5, 30, 10, 30, 10, 20, 5},   // inside: as given
      {-10, 0, 50, 5, 50, 5, -10, 0},   // stored as given
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.w << "," << c.h);
    SetSpriteClip(kPattern, c.x, c.y, c.w, c.h);
    const Sprite* sprite = SpriteRecordOf(kPattern);
    EXPECT_EQ(SpriteWidthOf(kPattern), c.width);
    EXPECT_EQ(SpriteHeightOf(kPattern), c.height);
    EXPECT_EQ(sprite->clipX, c.clipX);
    EXPECT_EQ(sprite->clipY, c.clipY);
    EXPECT_EQ(sprite->fullWidth, kSpriteWidth);
  }
  SetSpriteClip(99, 0, 0, 1, 1);  // no sprite: nothing happens
}

TEST_F(SpriteDrawTest, DrawingIsClippedToTheTarget) {
  struct Case {
    int x, y;
    int clip[4];  // all -1: the whole sprite
  } cases[] = {
      {10, 10, {-1, -1, -1, -1}},
      {-30, 5, {-1, -1, -1, -1}},                   // columns 30..99 land on 0..69
      {kWidth - 10, 5, {-1, -1, -1, -1}},           // 10 columns
      {-99, 5, {-1, -1, -1, -1}},                   // the last column only
      {-100, 5, {-1, -1, -1, -1}},                  // nothing
      {kWidth, 5, {-1, -1, -1, -1}},                // nothing
      {5, -5, {-1, -1, -1, -1}},                    // rows 5..19 land on 0..14
      {5, kHeight - 3, {-1, -1, -1, -1}},           // 3 rows
      {5, -20, {-1, -1, -1, -1}},                   // nothing
      {5, kHeight, {-1, -1, -1, -1}},               // nothing
      {-30, -5, {-1, -1, -1, -1}},                  // top-left corner
      {kWidth - 7, kHeight - 4, {-1, -1, -1, -1}},  // bottom-right corner
      {-5, 2, {10, 3, 1000, 5}},                    // a clip, cut at the target's left edge
      {kWidth - 20, 0, {40, 0, 60, 20}},            // a clip, cut at the right edge
      {INT_MIN, INT_MIN, {-1, -1, -1, -1}},         // far away: nothing
      {INT_MAX, 0, {-1, -1, -1, -1}},
      {0, 0, {-10, 0, 50, 5}},  // a clip outside the sprite: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " clip " << c.clip[0] << "," << c.clip[1]);
    SetSpriteClip(kPattern, c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
    const Sprite* sprite = SpriteRecordOf(kPattern);
    const bool outside = sprite->clipX < 0 || sprite->clipY < 0;
    ClearDisplay(0);
    DrawSprite(kPattern, c.x, c.y);
    const Pixels expected = outside ? Expected(0, 0, 0, 0, 0, 0)
                                    : Expected(c.x, c.y, sprite->clipX, sprite->clipY, sprite->width, sprite->height);
    EXPECT_EQ(SurfacePixels(Display.backBuffer), expected);
  }
}

TEST_F(SpriteDrawTest, NothingIsDrawnWhileTheDisplayIsInactive) {
  ClearDisplay(0);
  Display.active = 0;
  DrawSprite(kPattern, 0, 0);
  Display.active = 1;
  EXPECT_EQ(RawPixel(Display.backBuffer, 0, 0), 0u);
  DrawSprite(kPattern, 0, 0);
  EXPECT_EQ(RawPixel(Display.backBuffer, 0, 0), PatternAt(0, 0));
}

TEST_F(SpriteDrawTest, GrabStaysInsideTheTarget) {
  ClearDisplay(0);
  DrawSprite(kPattern, kWidth - kSpriteWidth, kHeight - kSpriteHeight);
  const int x = kWidth - kSpriteWidth;
  const int y = kHeight - kSpriteHeight;

  // Touching the right and bottom edges is inside.
  ASSERT_NE(GrabDisplaySprite(8, x, y, kSpriteWidth, kSpriteHeight, ModeTexture), 0);
  EXPECT_EQ(SpritePixels(8), SpritePixels(kPattern));
  EXPECT_TRUE(HasBlackKey(8));
  EXPECT_EQ(SpriteRecordOf(8)->depth, 0);

  struct {
    int x, y, w, h, mode;
  } refused[] = {
      {x + 1, y, kSpriteWidth, kSpriteHeight, ModeTexture},  // one column past the right edge
      {x, y + 1, kSpriteWidth, kSpriteHeight, ModeTexture},  // one row past the bottom
      {-1, 0, 10, 10, ModeTexture},
      {0, -1, 10, 10, ModeTexture},
      {1, 0, INT_MAX, 10, ModeTexture},  // the sum must not wrap back inside
      {0, 0, 0, 10, ModeTexture},
      {0, 0, 10, 10, ModeRawMemory},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.w << "," << r.h << " mode " << r.mode);
    ASSERT_NE(GrabDisplaySprite(8, 0, 0, 4, 4, ModeTexture), 0);
    EXPECT_EQ(GrabDisplaySprite(8, r.x, r.y, r.w, r.h, r.mode), 0);
    // The old sprite went first, and the failed one left nothing under the number.
    EXPECT_FALSE(IsSpriteObject(8));
  }
  EXPECT_EQ(GrabDisplaySprite(AnyNumber, x + 1, y, kSpriteWidth, kSpriteHeight, ModeTexture), 0);
}

TEST_F(SpriteDrawTest, BlankSpritesAreBlack) {
  const std::intptr_t handle = CreateBlankSprite(AnyNumber, 30, 10, ModeTexture);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(SpritePixels(handle), Pixels(10, std::vector<std::uint32_t>(30, 0)));
  EXPECT_TRUE(HasBlackKey(handle));
  EXPECT_EQ(SpriteRecordOf(handle)->depth, 32);
  EXPECT_EQ(SpriteWidthOf(handle), 30);

  ASSERT_NE(CreateBlankSprite(3, 7, 5, ModeRawMemory), 0);
  const Sprite* raw = SpriteRecordOf(3);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->depth, kRawMemoryDepth);
  const auto* block = static_cast<const std::uint8_t*>(raw->surface);
  EXPECT_EQ(Bytes(block, block + 35), Bytes(35, 0));

  for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {-5, -5}, {100000, 1}, {16384, 16384}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    EXPECT_EQ(CreateBlankSprite(3, w, h, ModeTexture), 0);
    EXPECT_EQ(CreateBlankSprite(3, w, h, ModeRawMemory), 0);
    EXPECT_FALSE(IsSpriteObject(3));
  }
}

TEST_F(SpriteDrawTest, FreeingTheTargetSpriteGivesTheTargetBackToTheDisplay) {
  ASSERT_NE(CreateBlankSprite(4, 30, 10, ModeTexture), 0);
  DrawInto(4);
  ASSERT_NE(Display.targetSurface, Display.backBuffer);
  FreeSpriteObject(4);
  EXPECT_EQ(Display.targetSurface, Display.backBuffer);
  EXPECT_EQ(Display.targetWidth, Display.displayWidth);
  EXPECT_EQ(Display.targetHeight, Display.displayHeight);
}

}  // namespace
}  // namespace sprite_test
