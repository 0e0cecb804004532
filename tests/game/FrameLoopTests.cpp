// Whole passes of the frame loop: the panel's texts, the motion trail's grabs, hits ending the
// game through the bar, Escape on its release, and a display without the focus standing still.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/Catalogue.h"
#include "game/Driving.h"
#include "game/GameState.h"
#include "game/Traffic.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/display/Display.h"
#include "runtime/display/Drawing.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"
#include "tests/game/GameHarness.h"

namespace {

using namespace game_test;
namespace headless = platform::headless;
namespace fs = std::filesystem;

// These are the top rows of the speed and score lines on the panel; the score line sits 20 rows
// above the speed line.
constexpr int kSpeedTextY = 180;
constexpr int kScoreTextY = 160;

// The panel's pixels on one line of text at y (16 rows from y, the panel's whole width).
std::vector<std::uint32_t> PanelLine(const headless::Frame& frame, int y) {
  // Collects 16 rows × 200 columns (x from 824 to 1023) = 3200 pixels, row by row, so two lines
  // compare equal only pixel for pixel.
  std::vector<std::uint32_t> pixels;
  for (int row = y; row < y + 16; ++row)
    for (int x = 824; x < 1024; ++x) pixels.push_back(frame.At(x, row));
  return pixels;
}

// The panel with one text drawn over it as the game draws its texts, presented.
std::vector<std::uint32_t> ReferenceLine(const char* text, int y) {
  // Builds the same panel line outside a pass. The panel picture goes at x 824, then the text at x
  // 845 in transparent mode, so only the glyphs' pixels replace the panel's. The text is drawn
  // only when BeginDrawing succeeds.
  ClearDisplay(0);
  BeginQuads();
  DrawEntry(Game.panelPicture, 824, 0, 255);
  EndQuads();
  if (BeginDrawing(DisplayDrawTarget())) {
    SetDrawingMode(kDrawTransparent);
    DrawTextAt(845, y, text);
    EndDrawing();
  }
  PresentFrame();
  return PanelLine(headless::LastFrame(), y);
}

// What the last pass drew, presented as the next pass would.
headless::Frame PresentLastPass() {
  // A pass leaves its drawing unpresented; presenting here makes it readable as the last frame.
  PresentFrame();
  return headless::LastFrame();
}

// Returns 0 whatever it is given.
std::int32_t NoDraw(std::int32_t) { return 0; }

// A car that stands on the player's car (its goal on itself), added last.
void PutCarOnPlayer() {
  // The new car becomes the traffic list's current item, which is why it can be fetched right
  // after. Its position and goal are both set to the player's shown position.
  SpawnCarWith(NoDraw);
  TrafficCar* car = ListCurrentAs<TrafficCar>(&Game.traffic);
  car->x = car->goalX = Game.shownX;
  car->y = car->goalY = Game.shownY;
}

TEST(FrameLoopTest, ThePanelShowsTheTruncatedScoreAndSpeed) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    Pass();
    // After one pass the speed is 5.005 and is shown as 5. The "Speed: 6" check makes sure the
    // reference line does not match any text.
    const std::vector<std::uint32_t> start = PanelLine(PresentLastPass(), kSpeedTextY);
    EXPECT_EQ(start, ReferenceLine("Speed: 5", kSpeedTextY));
    EXPECT_NE(start, ReferenceLine("Speed: 6", kSpeedTextY));

    while (Game.speed < 20.0f) AdvanceDrivingModel();
    Game.score = 12.97f;
    Pass();
    const headless::Frame frame = PresentLastPass();
    const std::vector<std::uint32_t> speed = PanelLine(frame, kSpeedTextY);
    const std::vector<std::uint32_t> score = PanelLine(frame, kScoreTextY);
    EXPECT_EQ(speed, ReferenceLine("Speed: 20", kSpeedTextY));
    EXPECT_NE(speed, ReferenceLine("Speed: 19", kSpeedTextY));
    EXPECT_EQ(score, ReferenceLine("Score: 12", kScoreTextY));
  });
}

TEST(FrameLoopTest, EachPassReplacesTheTrailsGrab) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    // Before any pass there is no grab.
    EXPECT_EQ(Game.trailQuad, 0);
    Pass();
    const ObjectNumber firstQuad = Game.trailQuad;
    const ObjectNumber firstSprite = Game.trailSprite;
    ASSERT_NE(IsQuad(firstQuad), 0);
    ASSERT_NE(IsSpriteObject(firstSprite), 0);
    // The grab covers 824 × 768, the area left of the panel.
    EXPECT_EQ(SpriteWidthOf(firstSprite), 824);
    EXPECT_EQ(SpriteHeightOf(firstSprite), 768);
    Pass();
    // The second pass deletes the first grab's quad and sprite, so exactly one grab stays alive.
    EXPECT_EQ(IsQuad(firstQuad), 0);
    EXPECT_EQ(IsSpriteObject(firstSprite), 0);
    EXPECT_NE(IsQuad(Game.trailQuad), 0);
  });
}

TEST(FrameLoopTest, TheTenthHitEndsTheGameAfterItsFrame) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    Pass();
    for (int hit = 1; hit <= 10; ++hit) {
      // Each hit takes 16 from the bar: 160 − 16 × 10 = 0. The quit request appears only on the
      // tenth hit, at the end of that frame.
      PutCarOnPlayer();
      Pass();
      EXPECT_EQ(Game.barWidth, 160 - 16 * hit);
      EXPECT_EQ(Game.quitRequested, hit == 10 ? 1 : 0) << "hit " << hit;
    }
  });
}

TEST(FrameLoopTest, TwoHitsInOneFrameCanTakeTheBarBelowZero) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    Pass();
    // Two cars on the player in one frame each take 16: 20 − 32 = −12. Both hits count, and the
    // quit request follows.
    Game.barWidth = 20;
    PutCarOnPlayer();
    PutCarOnPlayer();
    Pass();
    EXPECT_EQ(Game.barWidth, -12);
    EXPECT_EQ(Game.quitRequested, 1);
  });
}

TEST(FrameLoopTest, EscapeEndsTheLoopWhenItIsLetGo) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    // While Escape is held for three passes nothing ends; the quit request follows the pass in
    // which the key is let go.
    PressKey(kKeyEscape);
    for (int frame = 0; frame < 3; ++frame) {
      Pass();
      EXPECT_EQ(Game.quitRequested, 0);
    }
    ReleaseKey(kKeyEscape);
    Pass();
    EXPECT_EQ(Game.quitRequested, 1);
  });
}

// The fields a pass changes, and the cars.
struct Snapshot {
  float score, speed, shownX, targetX;
  std::int32_t roadOffset, spawnCountdown, barWidth;
  ObjectNumber trailQuad;
  std::vector<TrafficCar> cars;
  bool operator==(const Snapshot& other) const {
    // Cars are compared by x, y and hit only. std::equal over both ranges also requires the same
    // number of cars.
    auto same = [](const TrafficCar& a, const TrafficCar& b) { return a.x == b.x && a.y == b.y && a.hit == b.hit; };
    return score == other.score && speed == other.speed && shownX == other.shownX && targetX == other.targetX &&
           roadOffset == other.roadOffset && spawnCountdown == other.spawnCountdown && barWidth == other.barWidth &&
           trailQuad == other.trailQuad &&
           std::equal(cars.begin(), cars.end(), other.cars.begin(), other.cars.end(), same);
  }
};

Snapshot TakeSnapshot() {
  Snapshot snapshot{Game.score,    Game.speed,     Game.shownX, Game.targetX, Game.roadOffset, Game.spawnCountdown,
                    Game.barWidth, Game.trailQuad, {}};
  ListRewind(&Game.traffic);
  while (ListNext(&Game.traffic)) snapshot.cars.push_back(*ListCurrentAs<TrafficCar>(&Game.traffic));
  return snapshot;
}

TEST(FrameLoopTest, WithoutTheFocusTheGameStandsStill) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    // The focus loss queued here takes effect in the next pass, which the ASSERT checks.
    for (int frame = 0; frame < 14; ++frame) Pass();
    headless::QueueFocus(false);
    Pass();
    ASSERT_EQ(IsDisplayActive(), 0);
    const Snapshot frozen = TakeSnapshot();
    const int presented = headless::PresentedFrameCount();
    // Left is pressed while the game is unfocused. An unchanged snapshot and presented-frame count
    // show that neither the input nor any drawing went through.
    PressKey(kKeyLeft);
    for (int frame = 0; frame < 20; ++frame) Pass();
    EXPECT_TRUE(TakeSnapshot() == frozen);
    EXPECT_EQ(headless::PresentedFrameCount(), presented);

    headless::QueueFocus(true);
    // A single pass after the focus returns moves the score and the road on again.
    Pass();
    ASSERT_NE(IsDisplayActive(), 0);
    EXPECT_GT(Game.score, frozen.score);
    EXPECT_GT(Game.roadOffset, frozen.roadOffset);
  });
}

TEST(FrameLoopTest, WithoutTheBarsPictureTheSceneIsStillDrawn) {
  const fs::path folder = FreshFolder("no-bar");
  fs::copy(PictureFolder(), folder, fs::copy_options::recursive);
  // With PB.png gone the bar's picture key is 0, while the road's picture still loads.
  fs::remove(folder / "Data" / "GUI" / "PB.png");
  RunInChild([&] {
    StartGameIn(folder);
    ASSERT_EQ(Game.barPicture, 0);
    ASSERT_NE(Game.roadPicture, 0);
    Pass();
    const headless::Frame frame = PresentLastPass();
    // The road is there, not the black of a cleared back buffer.
    int black = 0;
    // Samples every 16th pixel of the road area, 48 rows × 52 columns = 2496 points. Only the low
    // 24 bits are compared, so the top byte does not count.
    for (int y = 0; y < 768; y += 16)
      for (int x = 0; x < 824; x += 16) black += (frame.At(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
    EXPECT_EQ(black, 0);
  });
}

}  // namespace
