// Loading sprites from picture files on disk, and what a failed load does to the sprite
// already under the number.
#include "SpriteFixture.h"

namespace sprite_test {
namespace {

class SpriteFileLoadTest : public SpriteFileTest {
 protected:
  void SetUp() override {
    SpriteFileTest::SetUp();
    Open(32);
    // Every case starts with a two-pixel sprite under number 6, loaded from old.bmp.
    ASSERT_NE(LoadSpriteFile(6, WriteFile("old.bmp", Bmp24({{0x0000FF, 0x00FF00}})).c_str(), ModeTexture), 0);
  }
};

TEST_F(SpriteFileLoadTest, BmpFileLoads) {
  const Pixels picture{{0x123456, 0x654321, 0xABCDEF}, {0x010101, 0x020202, 0x030303}};
  const std::string path = WriteFile("picture.bmp", Bmp24(picture));
  const std::intptr_t handle = LoadSpriteFile(AnyNumber, path.c_str(), ModeTexture);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(SpritePixels(handle), picture);
  // An opaque 24-bit picture gets a black source colour key.
  EXPECT_TRUE(HasBlackKey(handle));
}

TEST_F(SpriteFileLoadTest, MissingFileLeavesTheOldSpriteAlone) {
  const Pixels before = SpritePixels(6);
  // When the file cannot be opened, sprite 6 must keep its pixels. A file that opens but cannot be
  // used frees the number instead.
  EXPECT_EQ(LoadSpriteFile(6, WindowsPath("missing.bmp").c_str(), ModeTexture), 0);
  ASSERT_TRUE(IsSpriteObject(6));
  EXPECT_EQ(SpritePixels(6), before);
}

TEST_F(SpriteFileLoadTest, UnusableFileFreesTheNumber) {
  const struct {
    const char* name;
    Bytes contents;
  } cases[] = {
      {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
      {"empty", Bytes{}},
      {"BMP cut short", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0x36}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sprite 6 is reloaded on each pass, because the previous failure freed it.
    ASSERT_NE(LoadSpriteFile(6, WriteFile("old.bmp", Bmp24({{0x0000FF}})).c_str(), ModeTexture), 0);
    EXPECT_EQ(LoadSpriteFile(6, WriteFile("bad.bmp", c.contents).c_str(), ModeTexture), 0);
    EXPECT_FALSE(IsSpriteObject(6));
  }
}

}  // namespace
}  // namespace sprite_test
