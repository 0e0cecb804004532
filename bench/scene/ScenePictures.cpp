// Loading the game's pictures into sprites, and reading a sprite's surface back as pixels.
#include "ScenePictures.h"

#include <cstdlib>

#include "SceneLayout.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Display.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/PictureFormats.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"
#include "tools/data/Cars.h"
#include "tools/data/Panel.h"
#include "tools/data/Road.h"

namespace scene {

namespace {

// Road and panel load with this mode: it lacks ModeAlpha, which ReadSpritePixels reads as keyed,
// so their black turns transparent on read-back.
constexpr std::int32_t kKeyed = ModeTexture;
constexpr std::int32_t kWithAlpha = ModeTexture | ModeAlpha;

// A failed load aborts the process instead of returning, so callers never see a half-loaded set of
// sprites.
void Load(ObjectNumber sprite, const Bytes& file, std::int32_t mode) {
  if (!LoadSpriteFromMemory(sprite, file.data(), file.size(), mode)) std::abort();
}

}  // namespace

void OpenSceneDisplay() {
  // The flag is set only at the end, but every failing step aborts, so a second call always finds
  // either nothing done or everything done.
  static bool open = false;
  if (open) return;
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartStrings();
  StartChain();
  StartFiles();
  ResetPictureDecoders();
  // The frame is never presented; the stepped clock keeps any pacing from waiting anyway.
  platform::headless::UseSteppedClock(0);
  // The display is 32 bits per pixel, which ReadSpritePixels relies on when it reads each texel as
  // one 32-bit word.
  if (!InitDisplay() || !OpenFullDisplay(kScreenWidth, kScreenHeight, 32, "scene")) std::abort();
  SetFrameLimit(0);
  // Quads and both decoders are started before the pictures load, as LoadScenePictures expects.
  if (!InitQuads() || !EnableJpegPictures() || !EnablePngPictures()) std::abort();
  LoadScenePictures();
  open = true;
}

void LoadScenePictures() {
  Load(kRoadSprite, MakeRoad(), kKeyed);
  Load(kTrafficSprite, MakeTrafficCar(), kWithAlpha);
  Load(kPlayerSprite, MakePlayerCar(), kWithAlpha);
  Load(kGlowSprite, MakePlayerBrakeLights(), kWithAlpha);
  Load(kPanelSprite, MakePanel(), kKeyed);
  Load(kBarSprite, MakeBar(), kWithAlpha);
}

Pixels ReadSpritePixels(ObjectNumber sprite) {
  Sprite* record = SpriteRecordOf(sprite);
  // A missing sprite record or a failed lock aborts rather than returning empty pixels.
  if (!record) std::abort();
  auto* surface = static_cast<IDirectDrawSurface7*>(record->surface);
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) std::abort();
  const bool keyed = (record->mode & ModeAlpha) == 0;
  Pixels pixels;
  pixels.width = static_cast<int>(desc.dwWidth);
  pixels.height = static_cast<int>(desc.dwHeight);
  pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
  for (int y = 0; y < pixels.height; ++y) {
    // Each row starts lPitch bytes after the last, which may exceed width times four, so rows are
    // not read as one block.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(desc.lpSurface) + y * desc.lPitch);
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint32_t texel = row[x];
      if (keyed) {
        const std::uint32_t rgb = texel & 0x00FFFFFF;
        // The surface's own alpha byte is ignored here: 0x00123456 becomes 0xFF123456, while
        // 0xFF000000 (black) becomes 0.
        pixels.argb.push_back(rgb == 0 ? 0 : 0xFF000000 | rgb);
        continue;
      }
      // Surfaces keep straight alpha; pixman blends premultiplied colour.
      const std::uint32_t a = texel >> 24;
      // Rounds to nearest: for a = 128 and c = 255, (32640 + 127) / 255 gives 128; a = 255 leaves
      // c unchanged and a = 0 gives 0.
      auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      pixels.argb.push_back(a << 24 | scale(texel >> 16 & 0xFF) << 16 | scale(texel >> 8 & 0xFF) << 8 |
                            scale(texel & 0xFF));
    }
  }
  // Unlocking only after the copy keeps lpSurface valid for the whole loop; the result owns its
  // own vector.
  surface->Unlock(nullptr);
  return pixels;
}

}  // namespace scene
