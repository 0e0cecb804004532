// One frame of the game's scene at 1024 x 768 x 32 drawn three ways: through the runtime's
// quads as the game draws it, with pixman from the same pictures, and as plain memcpy of the
// bytes the frame must touch, the floor neither can go below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PixmanScene.h"
#include "SceneLayout.h"
#include "ScenePictures.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"

namespace {

using namespace scene;

// Quads of the pictures, made once; the trail's sprite and quad are remade every frame.
constexpr ObjectNumber kRoadQuad = 1, kTrafficQuad = 2, kPlayerQuad = 3, kGlowQuad = 4, kPanelQuad = 5,
                       kBarQuad = 6, kTrailQuad = 7;
constexpr ObjectNumber kTrailSprite = 7;
constexpr std::int32_t kOpaque = 255;
constexpr std::int32_t kSourceAlpha = 5, kInvSourceAlpha = 6, kDestAlpha = 7;

void MakeQuads() {
  static bool made = false;
  if (made) return;
  OpenSceneDisplay();
  for (ObjectNumber n : {kRoadQuad, kTrafficQuad, kPlayerQuad, kGlowQuad, kPanelQuad, kBarQuad})
    if (!CreateQuad(n, n)) std::abort();
  ResizeQuad(kRoadQuad, kRoadWidth, kRoadHeight);
  made = true;
}

// The trail of the frame just drawn: the road area grabbed from the back buffer.
void GrabTrail() {
  FreeQuad(kTrailQuad);
  if (!GrabDisplaySprite(kTrailSprite, 0, 0, kRoadWidth, kRoadHeight, ModeTexture)) std::abort();
  if (!CreateQuad(kTrailQuad, kTrailSprite)) std::abort();
}

void DrawQuadFrame(int offset) {
  BeginQuads();
  DrawQuad(kRoadQuad, 0, offset, kOpaque);
  DrawQuad(kRoadQuad, 0, offset - kRoadHeight, kOpaque);
  for (std::size_t i = 0; i + 1 < kCars.size(); ++i) DrawQuad(kTrafficQuad, kCars[i].x, kCars[i].y, kOpaque);
  DrawQuad(kPlayerQuad, kCars.back().x, kCars.back().y, kOpaque);
  // The back buffer has no alpha, so its alpha reads as one: the glow adds.
  SetQuadBlending(kSourceAlpha, kDestAlpha);
  DrawQuad(kGlowQuad, kGlow.x, kGlow.y, kOpaque);
  SetQuadBlending(kSourceAlpha, kInvSourceAlpha);
  DrawQuad(kPanelQuad, kPanelX, 0, kOpaque);
  DrawQuad(kBarQuad, kBarX, kBarY, kOpaque);
  DrawQuad(kTrailQuad, 0, 0, kTrailAlpha);
  EndQuads();
  GrabTrail();
}

void SceneQuads(benchmark::State& state) {
  MakeQuads();
  GrabTrail();
  DrawQuadFrame(0);
  // A black grab would mean nothing was drawn, and the time would be of nothing.
  const Pixels grabbed = ReadSpritePixels(kTrailSprite);
  if (std::none_of(grabbed.argb.begin(), grabbed.argb.end(), [](std::uint32_t p) { return p != 0; })) std::abort();
  int offset = 0;
  for (auto _ : state) {
    DrawQuadFrame(offset);
    offset = (offset + kScrollStep) % kRoadHeight;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameTouchBytes);
}

void ScenePixman(benchmark::State& state) {
  OpenSceneDisplay();
  static PixmanScene pixmanScene;
  int offset = 0;
  for (auto _ : state) {
    pixmanScene.DrawFrame(offset);
    offset = (offset + kScrollStep) % kRoadHeight;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameTouchBytes);
}

// Each layer's bytes copied once, whole, from a buffer of its own into the frame's.
void SceneMemcpyFloor(benchmark::State& state) {
  const std::vector<long> layers = {kRoadBytes, kCarBytes * static_cast<long>(kCars.size() + 1),
                                    4L * kPanelWidth * kPanelHeight, 4L * kBarWidth * kBarHeight, kRoadBytes,
                                    kRoadBytes};
  std::vector<std::vector<unsigned char>> sources;
  for (long bytes : layers) sources.emplace_back(static_cast<std::size_t>(bytes), 0x5A);
  std::vector<unsigned char> frame(static_cast<std::size_t>(kFrameTouchBytes));
  for (auto _ : state) {
    unsigned char* to = frame.data();
    for (const auto& source : sources) {
      std::memcpy(to, source.data(), source.size());
      to += source.size();
    }
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameTouchBytes);
}

BENCHMARK(SceneQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScenePixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneMemcpyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
