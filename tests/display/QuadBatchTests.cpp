// Quad batches and the device: blend factors per batch, opening and closing scenes, the device
// made again after the display reopens, and quads whose sprite or device is gone.
#include "QuadFixture.h"

namespace quad_test {
namespace {

constexpr std::uint32_t kBackground = 0x283C50;
constexpr std::uint32_t kGrey = 0x646464;

DWORD RenderState(DWORD state) {
  DWORD value = 0xDEAD;
  if (!Quads.device || Quads.device->GetRenderState(state, &value) != D3D_OK) ADD_FAILURE() << "no state " << state;
  return value;
}

TEST_F(QuadTest, BlendingLastsUntilTheNextBatch) {
  SetQuadBlending(D3DBLEND_ONE, D3DBLEND_ZERO);  // no device yet: nothing to set
  EXPECT_EQ(Quads.device, nullptr);
  ASSERT_EQ(BeginQuads(), 1);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_ALPHABLENDENABLE), static_cast<DWORD>(TRUE));
  EXPECT_EQ(RenderState(D3DRENDERSTATE_SRCBLEND), D3DBLEND_SRCALPHA);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_DESTBLEND), D3DBLEND_INVSRCALPHA);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_COLORKEYENABLE), static_cast<DWORD>(TRUE));
  SetQuadBlending(D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_DESTBLEND), D3DBLEND_DESTALPHA);
  EndQuads();

  ASSERT_EQ(BeginQuads(), 1);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_SRCBLEND), D3DBLEND_SRCALPHA);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_DESTBLEND), D3DBLEND_INVSRCALPHA);
}

TEST_F(QuadTest, AdditivePairAddsTheColour) {
  ASSERT_NE(SolidSprite(1, 8, 8, kGrey, ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  FillScreen(kBackground);
  ASSERT_EQ(BeginQuads(), 1);
  SetQuadBlending(D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA);
  DrawQuad(1, 0, 0, 128);
  DrawQuad(1, 20, 0, 255);
  EndQuads();
  // The back buffer has no alpha of its own: its alpha reads as 1, so the destination stays whole.
  EXPECT_EQ(ScreenAt(3, 3), Blend(kGrey, kBackground, 128, 255));
  EXPECT_EQ(ScreenAt(23, 3), Blend(kGrey, kBackground, 255, 255));
  EXPECT_EQ(ScreenAt(23, 3), 0x8CA0B4u);
}

TEST_F(QuadTest, ScenesOpenAndCloseOnlyInPairs) {
  EndQuads();  // no batch, no device
  EXPECT_EQ(Quads.sceneOpen, 0);
  ASSERT_EQ(BeginQuads(), 1);
  EXPECT_EQ(Quads.sceneOpen, 1);
  EXPECT_EQ(BeginQuads(), 0);  // a scene is open already
  EndQuads();
  EndQuads();
  EXPECT_EQ(Quads.sceneOpen, 0);
  EXPECT_EQ(BeginQuads(), 1);
  EndQuads();
}

TEST_F(QuadTest, DrawWithoutADeviceDoesNothing) {
  ASSERT_NE(SolidSprite(1, 8, 8, kGrey, ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  FillScreen(kBackground);
  DrawQuad(1, 0, 0, 255);
  EXPECT_EQ(Quads.device, nullptr);
  EXPECT_EQ(ScreenAt(0, 0), kBackground);
}

TEST_F(QuadTest, ReopenedDisplayGetsANewDeviceOnItsNewBackBuffer) {
  ASSERT_EQ(BeginQuads(), 1);
  EndQuads();
  ASSERT_NE(Quads.device, nullptr);
  EXPECT_EQ(Quads.deviceTarget, Display.backBuffer);

  ASSERT_NE(SolidSprite(1, 8, 8, kGrey, ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  ASSERT_EQ(BeginQuads(), 1);  // closing in the middle of a batch ends it with the device
  CloseDisplay();
  EXPECT_EQ(Quads.device, nullptr);
  EXPECT_EQ(Quads.sceneOpen, 0);
  EndQuads();
  EXPECT_EQ(BeginQuads(), 0);  // no back buffer to draw into
  DrawQuad(1, 0, 0, 255);      // its sprite went with the display

  ASSERT_EQ(OpenFullDisplay(kScreenWidth, kScreenHeight, 32, "test"), 1);
  FillScreen(kBackground);
  ASSERT_EQ(BeginQuads(), 1);
  EXPECT_NE(Quads.device, nullptr);
  EXPECT_EQ(Quads.deviceTarget, Display.backBuffer);
  DrawQuad(1, 0, 0, 255);  // made before the close: not drawn
  ASSERT_NE(SolidSprite(2, 8, 8, kGrey, ModeTexture), 0);
  ASSERT_NE(CreateQuad(2, 2), 0);
  DrawQuad(2, 16, 24, 255);
  EndQuads();

  PresentFrame();
  const platform::headless::Frame& frame = platform::headless::LastFrame();
  ASSERT_EQ(frame.width, kScreenWidth);
  EXPECT_EQ(frame.At(0, 0) & 0xFFFFFF, kBackground);
  EXPECT_EQ(frame.At(16, 24) & 0xFFFFFF, kGrey);
  EXPECT_EQ(frame.At(23, 31) & 0xFFFFFF, kGrey);
  EXPECT_EQ(frame.At(24, 32) & 0xFFFFFF, kBackground);
}

TEST_F(QuadTest, DeviceLeftOnAnOldBackBufferIsMadeAgain) {
  ASSERT_EQ(BeginQuads(), 1);
  EndQuads();
  // A display that closes without the release hook leaves the device behind.
  releaseQuadDevice = nullptr;
  CloseDisplay();
  ASSERT_NE(Quads.device, nullptr);
  ASSERT_EQ(OpenFullDisplay(kScreenWidth, kScreenHeight, 32, "test"), 1);
  ASSERT_EQ(BeginQuads(), 1);
  EXPECT_EQ(Quads.deviceTarget, Display.backBuffer);
  EndQuads();
}

TEST_F(QuadTest, QuadOfAFreedSpriteIsNotDrawn) {
  ASSERT_NE(SolidSprite(1, 8, 8, kGrey, ModeTexture), 0);
  ASSERT_NE(SolidSprite(2, 8, 8, 0xC0C0C0, ModeTexture), 0);
  ASSERT_NE(CreateQuad(1, 1), 0);
  ASSERT_NE(CreateQuad(2, 2), 0);
  FreeSpriteObject(2);
  FillScreen(kBackground);
  ASSERT_EQ(BeginQuads(), 1);
  DrawQuad(1, 0, 0, 255);
  DrawQuad(2, 10, 0, 255);  // must not show quad 1's texture, still bound
  EndQuads();
  EXPECT_EQ(ScreenAt(0, 0), kGrey);
  EXPECT_EQ(ScreenAt(10, 0), kBackground);
}

}  // namespace
}  // namespace quad_test
