// The picture catalogue: loading pictures into sprites and quads, and drawing them by key.
#include "game/Catalogue.h"

#include "game/GameState.h"
#include "runtime/core/Files.h"
#include "runtime/display/Images.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"

namespace {

// The entry with this key, searched from the start; the last match wins (keys are unique).
// Key 0 never matches, so the entries of failed loads are never drawn.
CatalogueEntry* FindEntry(ObjectNumber key) {
  CatalogueEntry* found = nullptr;
  if (key == 0) return nullptr;
  ListRewind(&Game.catalogue);
  while (ListNext(&Game.catalogue)) {
    auto* entry = ListCurrentAs<CatalogueEntry>(&Game.catalogue);
    if (entry->quad == key) found = entry;
  }
  return found;
}

}  // namespace

ObjectNumber LoadCatalogueEntry(const char* path) {
  if (FileSizeOf(path) <= 0) return 0;
  // A first decoding only to learn whether the picture carries alpha.
  const ObjectNumber image = static_cast<ObjectNumber>(LoadPictureFile(AnyNumber, path));
  if (!IsPicture(image)) return 0;
  std::int32_t mode = ModeTexture;
  if (PictureDepth(image) == 32) mode = ModeTexture | ModeAlpha;
  FreePicture(image);

  if (!ListAdd(&Game.catalogue)) return 0;
  auto* entry = ListCurrentAs<CatalogueEntry>(&Game.catalogue);
  entry->sprite = static_cast<ObjectNumber>(LoadSpriteFile(AnyNumber, path, mode));
  // A failed sprite leaves 0, which CreateQuad refuses, so the key is 0 as well.
  entry->quad = entry->sprite ? static_cast<ObjectNumber>(CreateQuad(AnyNumber, entry->sprite)) : 0;
  entry->sourceBlend = kBlendSourceAlpha;
  entry->destBlend = kBlendInvSourceAlpha;
  return entry->quad;
}

ObjectNumber SpriteOfEntry(ObjectNumber key) {
  const CatalogueEntry* entry = FindEntry(key);
  return entry ? entry->sprite : 0;
}

void SetEntryBlending(ObjectNumber key, std::int32_t source, std::int32_t destination) {
  CatalogueEntry* entry = FindEntry(key);
  if (!entry) return;
  entry->sourceBlend = source;
  entry->destBlend = destination;
}

void DrawEntry(ObjectNumber key, std::int32_t x, std::int32_t y, std::int32_t alpha) {
  const CatalogueEntry* entry = FindEntry(key);
  if (!entry || !IsQuad(entry->quad)) return;
  // Set before every draw: each picture keeps its own pair whatever was drawn before it.
  SetQuadBlending(entry->sourceBlend, entry->destBlend);
  DrawQuad(entry->quad, x, y, alpha);
}
