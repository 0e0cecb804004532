// Sprite contents across a loss of the display's surfaces: saved when the focus goes, kept
// while the surfaces cannot come back, put back when the display recovers.
#include "SpriteFixture.h"
#include "runtime/core/Heaps.h"

namespace sprite_test {
namespace {

class SpriteSaveTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    Open(32);
    ASSERT_NE(LoadExact(1, Bmp24({{0x123456, 0x654321, 0x0000FF}, {1, 2, 3}}), ModeTexture), 0);
    // Drawn into after the load: what comes back is what the sprite held at the save.
    DrawInto(1);
    ClearDisplay(0x00FF00);
    DrawInto(-1);
    Bmp alpha;
    alpha.width = 2, alpha.bits = 32, alpha.data = {0x11, 0x22, 0x33, 0x80, 0x44, 0x55, 0x66, 0x00};
    ASSERT_NE(LoadExact(2, alpha.Encode(), ModeTexture | ModeAlpha), 0);
    ASSERT_NE(CreateBlankSprite(3, 4, 4, ModeRawMemory), 0);
  }

  static bool Lost(ObjectNumber number) { return SurfaceOf(number)->IsLost() == DDERR_SURFACELOST; }
};

TEST_F(SpriteSaveTest, ContentsComeBackAfterTheFocusReturns) {
  const Pixels drawn = SpritePixels(1);
  ASSERT_EQ(drawn, Pixels(2, std::vector<std::uint32_t>(3, 0x00FF00)));
  const Pixels withAlpha = SpritePixels(2);
  ASSERT_EQ(withAlpha, (Pixels{{0x80332211, 0x00665544}}));
  const std::int64_t blocks = platform::HeapCountsOf(MainHeap).liveBlocks;

  display_test::LoseFocus();
  ASSERT_TRUE(Lost(1));
  BYTE* saved = SpriteRecordOf(1)->savedPixels;
  ASSERT_NE(saved, nullptr);
  EXPECT_NE(SpriteRecordOf(2)->savedPixels, nullptr);
  EXPECT_EQ(SpriteRecordOf(3)->savedPixels, nullptr);  // raw memory is never lost

  // A second save keeps the first copy; a restore that cannot lock keeps the block.
  SaveAllSpriteContents();
  EXPECT_EQ(SpriteRecordOf(1)->savedPixels, saved);
  RestoreAllSpriteContents();
  EXPECT_EQ(SpriteRecordOf(1)->savedPixels, saved);

  display_test::RegainFocus();
  PresentFrame();
  EXPECT_FALSE(Lost(1));
  EXPECT_EQ(SpritePixels(1), drawn);
  EXPECT_EQ(SpritePixels(2), withAlpha);
  EXPECT_EQ(SpriteRecordOf(1)->savedPixels, nullptr);
  EXPECT_EQ(SpriteRecordOf(2)->savedPixels, nullptr);
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, blocks);
}

// While the surfaces still hold their pixels a second save replaces the first copy, so what
// comes back is what the sprite held at the last save; the old block is freed.
TEST_F(SpriteSaveTest, ASaveBeforeTheLossReplacesAnEarlierCopy) {
  const std::int64_t blocks = platform::HeapCountsOf(MainHeap).liveBlocks;
  SaveAllSpriteContents();
  ASSERT_NE(SpriteRecordOf(1)->savedPixels, nullptr);
  DrawInto(1);
  ClearDisplay(0x0000FF);
  DrawInto(-1);
  const Pixels redrawn = SpritePixels(1);
  SaveAllSpriteContents();
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, blocks + 2);

  display_test::LoseFocus();
  display_test::RegainFocus();
  PresentFrame();
  EXPECT_EQ(SpritePixels(1), redrawn);
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, blocks);
}

TEST_F(SpriteSaveTest, FreeingASavedSpriteFreesItsBlock) {
  const std::int64_t blocks = platform::HeapCountsOf(MainHeap).liveBlocks;
  display_test::LoseFocus();
  ASSERT_NE(SpriteRecordOf(1)->savedPixels, nullptr);
  FreeSpriteObject(1);
  FreeSpriteObject(2);
  EXPECT_FALSE(IsSpriteObject(1));
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, blocks);
}

}  // namespace
}  // namespace sprite_test
