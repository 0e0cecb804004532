// The picture catalogue and the motion trail's settings: what a load yields for good, broken and
// missing files, the sprite kind a picture gets, the blend pairs, and key 0 drawing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/MotionTrail.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/display/Display.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"
#include "tests/game/GameHarness.h"
#include "tools/data/Encoders.h"

namespace {

using namespace game_test;
namespace headless = platform::headless;
namespace fs = std::filesystem;

// Copies every catalogue entry in list order. The rewind puts the cursor back at the head whatever
// earlier calls left it on, and the loop ends when ListNext reports no further item.
std::vector<CatalogueEntry> Entries() {
  std::vector<CatalogueEntry> entries;
  ListRewind(&Game.catalogue);
  while (ListNext(&Game.catalogue)) entries.push_back(*ListCurrentAs<CatalogueEntry>(&Game.catalogue));
  return entries;
}

TEST(CatalogueTest, AFileThatHoldsNoPictureGivesKeyZeroAndNoEntry) {
  const auto& folder = PictureFolder();
  // Three broken files are written here: one empty, one holding plain text, and a folder with a
  // picture's name. missing.png is never written at all.
  const fs::path bad = FreshFolder("bad-pictures");
  WriteFile(bad / "empty.png", "");
  WriteFile(bad / "text.png", "this is a line of text, not a picture");
  fs::create_directories(bad / "folder.png");
  RunInChild([&] {
    StartGameIn(folder);
    // The count is taken after the game's own start-up, so each failed load is measured against
    // the catalogue the game built itself.
    const int entries = Game.catalogue.list->count;
    for (const char* name : {"missing.png", "empty.png", "folder.png", "text.png"}) {
      // Each of the four names must give key 0 and leave the entry count exactly as it was.
      EXPECT_EQ(LoadCatalogueEntry((bad / name).c_str()), 0) << name;
      EXPECT_EQ(Game.catalogue.list->count, entries) << name;
    }
  });
}

TEST(CatalogueTest, EveryPictureIsAQuadWithItsOwnBlendPair) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    const std::vector<CatalogueEntry> entries = Entries();
    // The full set of pictures in the folder gives eight entries after start-up.
    ASSERT_EQ(entries.size(), 8u);
    for (const CatalogueEntry& entry : entries) {
      EXPECT_NE(IsQuad(entry.quad), 0);
      EXPECT_EQ(SpriteOfEntry(entry.quad), entry.sprite);
      EXPECT_EQ(entry.sourceBlend, kBlendSourceAlpha);
      // The brake lights alone are laid on with the destination's alpha.
      EXPECT_EQ(entry.destBlend, entry.quad == Game.brakePicture ? kBlendDestAlpha : kBlendInvSourceAlpha);
    }
  });
}

// The sprite kind a picture gets: its alpha kept only when the decoded picture has one.
struct ModeCase {
  const char* path;
  std::int32_t mode;
};

TEST(CatalogueTest, OnlyPicturesWithAlphaKeepIt) {
  const auto& folder = PictureFolder();
  // An opaque PNG of our own, 8 × 4 RGB.
  const fs::path own = FreshFolder("opaque-png");
  // The pixels are 8 × 4 × 3 = 96 bytes of one grey value with 3 channels, so the decoded picture
  // has no alpha.
  const Bytes png = EncodePng(std::vector<std::uint8_t>(8 * 4 * 3, 0x80), 8, 4, 3);
  WriteFile(own / "Opaque.png", std::string(png.begin(), png.end()));
  const std::string opaque = (own / "Opaque.png").string();
  RunInChild([&] {
    StartGameIn(folder);
    // Player.png is expected to keep its alpha. The JPEG road and the 3-channel PNG made above are
    // expected to get a plain texture.
    const ModeCase cases[] = {
        {"Data\\Cars\\Player.png", ModeTexture | ModeAlpha},
        {"Data\\Sprites\\Road.jpg", ModeTexture},
        {opaque.c_str(), ModeTexture},
    };
    for (const ModeCase& test : cases) {
      const ObjectNumber key = LoadCatalogueEntry(test.path);
      // Stops this case before a key of 0 could be looked up as a sprite.
      ASSERT_NE(key, 0) << test.path;
      const Sprite* sprite = SpriteRecordOf(SpriteOfEntry(key));
      ASSERT_NE(sprite, nullptr) << test.path;
      EXPECT_EQ(sprite->mode, test.mode) << test.path;
    }
  });
}

TEST(CatalogueTest, KeyZeroDrawsNothingEvenBesideAFailedEntry) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    // An entry whose sprite was made but whose quad was not.
    ListAdd(&Game.catalogue);
    *ListCurrentAs<CatalogueEntry>(&Game.catalogue) = {Game.barSprite, 0, 5, 6};
    EXPECT_EQ(SpriteOfEntry(0), 0);

    // Clears the display, optionally draws key 0 inside a quad batch, presents, and returns the
    // headless backend's last frame. Equal frames with and without the draw show that key 0
    // changed no pixel.
    auto presentWith = [](bool drawKeyZero) {
      ClearDisplay(0);
      BeginQuads();
      if (drawKeyZero) DrawEntry(0, 0, 0, 255);
      EndQuads();
      PresentFrame();
      return headless::LastFrame().pixels;
    };
    EXPECT_EQ(presentWith(true), presentWith(false));
  });
}

// A game whose data files are all broken in the same way still starts and runs.
struct BrokenData {
  const char* name;
  std::string (*spoil)(const Bytes& good);
};

TEST(CatalogueTest, BrokenDataFilesNeverStopTheGame) {
  // Each spoil function keeps the file's name and changes only its contents. They give an empty
  // file, a same-length run of one byte, the first half of the file, or the first 40 bytes.
  const BrokenData kinds[] = {
      {"empty", [](const Bytes&) { return std::string(); }},
      {"garbage", [](const Bytes& good) { return std::string(good.size(), '\x5A'); }},
      {"truncated", [](const Bytes& good) { return std::string(good.begin(), good.begin() + good.size() / 2); }},
      {"header-only", [](const Bytes& good) { return std::string(good.begin(), good.begin() + 40); }},
  };
  const fs::path& pictures = PictureFolder();
  for (const BrokenData& kind : kinds) {
    const fs::path data = FreshFolder(kind.name);
    // Walks the picture folder's tree and writes each regular file, spoiled, at the same relative
    // path, so the game looks in the usual places and finds broken files.
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(pictures)) {
      if (!file.is_regular_file()) continue;
      std::ifstream in(file.path(), std::ios::binary);
      const Bytes good{std::istreambuf_iterator<char>(in), {}};
      WriteFile(data / fs::relative(file.path(), pictures), kind.spoil(good));
    }
    RunInChild([&] {
      StartGameIn(data);
      for (int frame = 0; frame < 3; ++frame) Pass();
      // Three passes from the start speed of 5.0 at 0.005 each give 5 + 3 × 0.005 = 5.015. The
      // driving model therefore ran every pass despite the data.
      EXPECT_FLOAT_EQ(Game.speed, 5.015f) << kind.name;
      // Only the empty and garbage kinds are checked for zero picture keys and sizes; the other
      // two kinds are checked for the speed alone.
      if (std::string(kind.name) == "empty" || std::string(kind.name) == "garbage") {
        EXPECT_EQ(Game.playerPicture, 0) << kind.name;
        EXPECT_EQ(Game.roadPicture, 0) << kind.name;
        EXPECT_EQ(Game.playerHalfWidth, 0) << kind.name;
        EXPECT_EQ(Game.carHalfHeight, 0) << kind.name;
      }
    });
  }
}

struct StrengthCase {
  std::int32_t spread, alpha;
  std::int32_t storedSpread, storedAlpha;
};

TEST(CatalogueTest, TrailStrengthIsLimited) {
  // Each case is {spread, alpha, stored spread, stored alpha}. For example, {5, 150} is stored as
  // {3, 100} and {-1, 8} as {0, 8}, while a negative alpha such as -4 is stored unchanged.
  const StrengthCase cases[] = {
      {5, 150, 3, 100}, {-1, 8, 0, 8}, {3, -4, 3, -4}, {2, 100, 2, 100}, {0, 101, 0, 100},
  };
  for (const StrengthCase& test : cases) {
    SetTrailStrength(test.spread, test.alpha);
    EXPECT_EQ(Game.trailSpread, test.storedSpread) << test.spread;
    EXPECT_EQ(Game.trailAlpha, test.storedAlpha) << test.alpha;
  }
  // This test runs in the test process itself rather than in a child, so Game is reset to leave
  // none of these trail settings behind.
  Game = {};
}

}  // namespace
