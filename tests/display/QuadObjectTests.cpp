// Quad records: starting the library, making quads from sprites (and refusing), resizing,
// freeing, and numbers that name no quad.
#include "QuadFixture.h"

namespace quad_test {
namespace {

constexpr ObjectNumber kSprite = 1;

struct Corner {
  float x, y, u, v;
};

// Checks the four vertices in the order top-left, top-right, bottom-left, bottom-right. Positions
// span the given size, but u and v always span 0 to 1. For example, with w = 64 and h = 32, vertex
// 1 must be (64, 0) with u = 1, v = 0. Each vertex must also have z 0, rhw 1, opaque white diffuse
// and zero specular.
void ExpectCorners(const Quad& quad, float w, float h) {
  const Corner corners[4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {0, h, 0, 1}, {w, h, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QuadVertex& v = quad.vertices[i];
    EXPECT_EQ(v.x, corners[i].x);
    EXPECT_EQ(v.y, corners[i].y);
    EXPECT_EQ(v.u, corners[i].u);
    EXPECT_EQ(v.v, corners[i].v);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.rhw, 1.0f);
    EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(v.specular, 0u);
  }
}

TEST_F(QuadTest, CreateQuadTakesTheSpritesSizeSurfaceAndMode) {
  ASSERT_NE(SolidSprite(kSprite, 64, 32, 0x808080, ModeTexture | ModeAlpha), 0);
  const std::intptr_t made = CreateQuad(5, kSprite);
  const auto* quad = LookupObjectAs<Quad>(Quads.quadTable, 5);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(made, reinterpret_cast<std::intptr_t>(quad));
  EXPECT_EQ(quad->width, 64);
  EXPECT_EQ(quad->height, 32);
  EXPECT_EQ(quad->mode, ModeTexture | ModeAlpha);
  // The quad's texture must be the very surface the sprite record holds, so the pointers are
  // compared as void*.
  EXPECT_EQ(static_cast<void*>(quad->texture), SpriteRecordOf(kSprite)->surface);
  ExpectCorners(*quad, 64, 32);
  EXPECT_EQ(IsQuad(5), 1);

  // A new number for AnyNumber, naming its own record.
  const std::intptr_t handle = CreateQuad(AnyNumber, kSprite);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(IsQuad(handle), 1);
  // The AnyNumber quad gets a record of its own, distinct from the one under number 5.
  EXPECT_NE(LookupObjectAs<Quad>(Quads.quadTable, handle), quad);

  // Freeing the quads must leave the sprite they were made from in place.
  FreeQuad(5);
  FreeQuad(handle);
  EXPECT_EQ(IsQuad(5), 0);
  EXPECT_EQ(IsQuad(handle), 0);
  // The sprite keeps its surface.
  EXPECT_NE(SpriteRecordOf(kSprite), nullptr);
}

TEST_F(QuadTest, ResizeQuadMovesTheCornersAndKeepsTheRest) {
  ASSERT_NE(SolidSprite(kSprite, 64, 32, 0x808080, ModeTexture), 0);
  ASSERT_NE(CreateQuad(2, kSprite), 0);
  ResizeQuad(2, 128, 64);
  const auto* quad = LookupObjectAs<Quad>(Quads.quadTable, 2);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->width, 128);
  EXPECT_EQ(quad->height, 64);
  ExpectCorners(*quad, 128, 64);
}

TEST_F(QuadTest, ClippedSpriteGivesAQuadOfTheClipSize) {
  ASSERT_NE(SolidSprite(kSprite, 64, 32, 0x808080, ModeTexture), 0);
  SetSpriteClip(kSprite, 3, 4, 50, 10);
  ASSERT_NE(CreateQuad(1, kSprite), 0);
  const auto* quad = LookupObjectAs<Quad>(Quads.quadTable, 1);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->width, 50);
  EXPECT_EQ(quad->height, 10);
  ExpectCorners(*quad, 50, 10);  // still the whole texture
}

TEST_F(QuadTest, CreateQuadRefusesSpritesThatAreNoTexture) {
  // Sprite 1 has no mode flags, sprite 2 lives in system memory and sprite 3 is a raw block
  // despite ModeTexture. Number 99 holds no sprite here. Only sprite 4 is a usable texture, and it
  // refills quad 7 on each pass.
  ASSERT_NE(SolidSprite(1, 8, 8, 0x808080, 0), 0);
  ASSERT_NE(SolidSprite(2, 8, 8, 0x808080, ModeSystemMemory), 0);
  ASSERT_NE(CreateBlankSprite(3, 8, 8, ModeRawMemory | ModeTexture), 0);  // a heap block, not a surface
  ASSERT_NE(SolidSprite(4, 8, 8, 0x808080, ModeTexture), 0);
  const ObjectNumber refused[] = {1, 2, 3, 99, AnyNumber, -5};
  for (ObjectNumber sprite : refused) {
    SCOPED_TRACE(sprite);
    // A quad already under the number goes even though the new one is refused.
    ASSERT_NE(CreateQuad(7, 4), 0);
    EXPECT_EQ(CreateQuad(7, sprite), 0);
    EXPECT_EQ(IsQuad(7), 0);
    EXPECT_EQ(CreateQuad(AnyNumber, sprite), 0);
  }
  // Refused AnyNumber creations leave nothing behind for the end routine to find.
  ObjectNumber number = 0;
  // Quad 7 is gone too, because the last pass's refused creation freed it. A walk whose first step
  // yields nullptr therefore proves the table is empty.
  BeginObjectWalk(Quads.quadTable);
  EXPECT_EQ(NextObject(Quads.quadTable, &number), nullptr);
}

TEST_F(QuadTest, NumbersThatNameNoQuadAreIgnored) {
  ASSERT_NE(SolidSprite(kSprite, 8, 8, 0x808080, ModeTexture), 0);
  const std::intptr_t handle = CreateQuad(AnyNumber, kSprite);
  ASSERT_NE(handle, 0);
  FreeQuad(handle);
  // The drawing pass is begun before the loop, so DrawQuad runs in a begun state and only the
  // unknown number can stop it.
  ASSERT_EQ(BeginQuads(), 1);
  // The handle was freed above, so it and handle + 1 are stale. The rest are unused numbers and
  // the extremes of the integer range. Every call must do nothing and must leave no quad behind.
  const ObjectNumber unknown[] = {0, 63, 64, 100000, -1, -2, handle, handle + 1, INTPTR_MIN, INTPTR_MAX};
  for (ObjectNumber number : unknown) {
    SCOPED_TRACE(number);
    EXPECT_EQ(IsQuad(number), 0);
    ResizeQuad(number, 10, 10);
    DrawQuad(number, 0, 0, 255);
    FreeQuad(number);
    EXPECT_EQ(IsQuad(number), 0);
  }
}

TEST_F(QuadTest, EndRoutineFreesEveryQuad) {
  ASSERT_NE(SolidSprite(kSprite, 8, 8, 0x808080, ModeTexture), 0);
  // The quads sit under number 0, under number 70 and under an AnyNumber handle, so the end
  // routine must reach all three kinds of slot.
  ASSERT_NE(CreateQuad(0, kSprite), 0);
  ASSERT_NE(CreateQuad(70, kSprite), 0);  // past the first grow step
  const std::intptr_t handle = CreateQuad(AnyNumber, kSprite);
  ASSERT_NE(handle, 0);
  FreeAllQuads();
  EXPECT_EQ(IsQuad(0), 0);
  EXPECT_EQ(IsQuad(70), 0);
  EXPECT_EQ(IsQuad(handle), 0);
  // FreeAllQuads frees only quads; the sprite record they used survives.
  EXPECT_NE(SpriteRecordOf(kSprite), nullptr);
}

// Neither the display library nor DirectDraw started.
class QuadStartTest : public display_test::DisplayStartTest {};

TEST_F(QuadStartTest, WithoutDirectDrawInitQuadsFailsAndNothingDraws) {
  // With DirectDraw never started, InitQuads reports 0 and leaves direct3D null. Every later quad
  // call must then be a harmless no-op.
  EXPECT_EQ(InitQuads(), 0);
  EXPECT_EQ(Quads.direct3D, nullptr);
  EXPECT_EQ(CreateQuad(1, 1), 0);
  SetQuadBlending(2, 2);
  EXPECT_EQ(BeginQuads(), 0);
  DrawQuad(1, 0, 0, 255);
  EndQuads();
  FreeAllQuads();
}

}  // namespace
}  // namespace quad_test
