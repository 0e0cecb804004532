// Fuzz target: the sprite loader on a file image in memory. The first byte chooses the mode
// (0, 1, 2, 4 or 12) and the display's depth; the rest is the file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "runtime/display/Display.h"
#include "runtime/display/PictureFormats.h"
#include "runtime/display/Sprites.h"

namespace {

constexpr std::int32_t kModes[] = {0, ModeSystemMemory, ModeRawMemory, ModeTexture, ModeTexture | ModeAlpha};
constexpr std::int32_t kModeCount = 5;
// The depth decides how BMP pictures are prepared and which conversion fills the surface.
constexpr std::int32_t kDepths[] = {32, 16, 24, 8};
constexpr std::int32_t kDepthCount = 4;
// Small, so that reopening the display for another depth costs little.
constexpr std::int32_t kDisplayWidth = 64;
constexpr std::int32_t kDisplayHeight = 48;
constexpr ObjectNumber kSprite = 1;

std::int32_t openDepth = 0;

void UseDisplayOfDepth(std::int32_t depth) {
  if (depth == openDepth) return;
  CloseDisplay();
  if (OpenFullDisplay(kDisplayWidth, kDisplayHeight, depth, "fuzz") != 1) std::abort();
  openDepth = depth;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::StartProgram();
  ResetPictureDecoders();
  EnableJpegPictures();
  EnablePngPictures();
  if (InitDisplay() == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::int32_t mode = kModes[data[0] % kModeCount];
  UseDisplayOfDepth(kDepths[data[0] / kModeCount % kDepthCount]);
  const std::size_t fileSize = size - 1;
  const auto file = fuzz::ExactCopy(data + 1, fileSize);
  fuzz::RepairPngChecksums(file.get(), fileSize);

  const std::intptr_t result = LoadSpriteFromMemory(kSprite, file.get(), fileSize, mode);
  // A load names a sprite exactly when it succeeds.
  if ((result != 0) != (IsSpriteObject(kSprite) != 0)) std::abort();
  if (result == 0) return 0;
  const std::int32_t width = SpriteWidthOf(kSprite);
  const std::int32_t height = SpriteHeightOf(kSprite);
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) std::abort();
  // Drawn across the display's corner, so that clipping has work on every side.
  DrawSprite(kSprite, -width / 2, -height / 2);
  DrawSprite(kSprite, kDisplayWidth - 1, kDisplayHeight - 1);
  FreeSpriteObject(kSprite);
  return 0;
}
