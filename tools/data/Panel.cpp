// The panel: brushed dark-blue metal in a bevelled frame, a chequered title strip, a recessed
// slot for the bar with a scale under it, a light plate for the black texts, a badge with a
// road running to the horizon, vents and rivets. Nothing is near black: black would be
// transparent in the game.
#include "tools/data/Panel.h"

#include <cmath>

#include "tools/data/Noise.h"

namespace {

// Lightens (amount > 0) or darkens a pixel in place.
void Shade(Canvas& c, int x, int y, float amount) {
  if (!c.Contains(x, y)) return;
  Rgba& p = c.At(x, y);
  float k = 1.0f + amount;
  p = {Clamp01(p.r * k), Clamp01(p.g * k), Clamp01(p.b * k), p.a};
}

// A frame of the given width round box: raised frames are lit top-left, sunken ones bottom-right.
void Bevel(Canvas& c, PixelBox box, int width, bool raised, float strength) {
  for (int i = 0; i < width; ++i) {
    float fade = strength * (1.0f - static_cast<float>(i) / static_cast<float>(width) * 0.5f);
    float topLeft = raised ? fade : -fade, bottomRight = raised ? -fade : fade;
    for (int x = box.x0 + i; x < box.x1 - i; ++x) {
      Shade(c, x, box.y0 + i, topLeft);
      Shade(c, x, box.y1 - 1 - i, bottomRight);
    }
    for (int y = box.y0 + i + 1; y < box.y1 - i - 1; ++y) {
      Shade(c, box.x0 + i, y, topLeft);
      Shade(c, box.x1 - 1 - i, y, bottomRight);
    }
  }
}

void FillBox(Canvas& c, PixelBox box, Rgb top, Rgb bottom) {
  for (int y = box.y0; y < box.y1; ++y) {
    float t = static_cast<float>(y - box.y0) / static_cast<float>(std::max(box.y1 - box.y0 - 1, 1));
    for (int x = box.x0; x < box.x1; ++x) c.Blend(x, y, Mix(top, bottom, t), 1.0f);
  }
}

void BrushedMetal(Canvas& c) {
  for (int y = 0; y < kPanelHeight; ++y) {
    float t = static_cast<float>(y) / static_cast<float>(kPanelHeight);
    Rgb base = Mix(Hex(0x34466E), Hex(0x1E2A48), t);
    for (int x = 0; x < kPanelWidth; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Streaks drawn out along x, as brushing leaves them.
      float streak = ValueNoise(fx * 0.04f, fy, 1.0f, 64, kPanelHeight, 3) - 0.5f;
      float grain = HashUnit(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 4) - 0.5f;
      // A broad sheen across the upper left.
      float sheen = 0.12f * std::exp(-std::pow((fx + fy * 0.35f - 80.0f) / 90.0f, 2.0f));
      c.At(x, y) = {0, 0, 0, 0};
      c.Blend(x, y, Scale(base, 1.0f + sheen + 0.10f * streak + 0.05f * grain), 1.0f);
    }
  }
}

void ChequeredStrip(Canvas& c, PixelBox box, int square) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      bool light = ((x - box.x0) / square + (y - box.y0) / square) % 2 == 0;
      float gloss =
          0.18f * SmoothStep(static_cast<float>(box.y0 + 6), static_cast<float>(box.y0), static_cast<float>(y));
      Rgb colour = light ? Hex(0xE6E8EC) : Hex(0x2A2E36);
      c.Blend(x, y, Add(colour, {gloss, gloss, gloss}), 1.0f);
    }
  }
  Bevel(c, {box.x0 - 2, box.y0 - 2, box.x1 + 2, box.y1 + 2}, 2, false, 0.5f);
}

void Rivet(Canvas& c, float cx, float cy) {
  PixelBox box{static_cast<int>(cx) - 5, static_cast<int>(cy) - 5, static_cast<int>(cx) + 6, static_cast<int>(cy) + 6};
  FillShape(
      c, box, [&](float x, float y) { return CircleDistance(x, y, cx + 1.0f, cy + 1.0f, 3.2f); }, Hex(0x141A28), 0.5f);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      float coverage = Clamp01(0.5f - CircleDistance(fx, fy, cx, cy, 3.0f));
      float lit = SmoothStep(3.0f, -3.0f, (fx - cx) + (fy - cy));
      if (coverage > 0.0f) c.Blend(x, y, Mix(Hex(0x5A6478), Hex(0xD8DEE8), lit), coverage);
    }
  }
}

// A round badge: a bevelled ring round a sky and a road running to the horizon.
void Badge(Canvas& c, float cx, float cy, float radius) {
  PixelBox box{static_cast<int>(cx - radius) - 4, static_cast<int>(cy - radius) - 4, static_cast<int>(cx + radius) + 5,
               static_cast<int>(cy + radius) + 5};
  float horizon = cy - radius * 0.15f;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      float r = std::hypot(fx - cx, fy - cy);
      float ring = Clamp01(radius + 0.5f - r);
      if (ring <= 0.0f) continue;
      float lit = SmoothStep(radius, -radius, (fx - cx) + (fy - cy));
      Rgb colour = Mix(Hex(0x59627A), Hex(0xE0E6F0), lit);
      float inner = radius - 7.0f;
      if (r < inner + 0.5f) {
        float t = Clamp01(0.5f + inner - r);
        Rgb scene;
        if (fy < horizon) {
          scene = Mix(Hex(0xF4A040), Hex(0x3050A0), SmoothStep(horizon, cy - inner, fy));
        } else {
          // The road narrows to a point on the horizon; its centre line is dashed by depth.
          float depth = (fy - horizon) / (cy + inner - horizon);
          float halfRoad = 4.0f + depth * inner * 0.9f;
          float dx = std::fabs(fx - cx);
          bool dash = std::fmod(std::sqrt(depth) * 9.0f, 1.0f) < 0.5f && dx < 0.6f + depth * 2.2f;
          if (dx < halfRoad) {
            scene = dash ? Hex(0xF0F0E8) : Mix(Hex(0x5A5E66), Hex(0x40444C), depth);
          } else {
            scene = Mix(Hex(0x3E7A2A), Hex(0x2C5A1E), depth);
          }
          if (std::fabs(dx - halfRoad) < 0.8f + depth) scene = Hex(0xD03028);
        }
        // The sun sits on the horizon.
        float sun = Clamp01(0.5f + 10.0f - std::hypot(fx - cx, fy - horizon));
        if (fy < horizon) scene = Mix(scene, Hex(0xFFE27A), sun);
        colour = Mix(colour, scene, t);
        // A sunken ring just inside the rim.
        colour = Scale(colour, 1.0f - 0.35f * SmoothStep(3.0f, 0.0f, inner - r) * (1.0f - lit));
      }
      c.Blend(x, y, colour, ring);
    }
  }
}

void Vents(Canvas& c, int top, int count) {
  for (int i = 0; i < count; ++i) {
    int y = top + i * 14;
    PixelBox slot{30, y, 170, y + 6};
    FillShape(
        c, slot,
        [&](float x, float fy) { return BoxDistance(x, fy, 100.0f, static_cast<float>(y) + 3.0f, 70.0f, 3.0f, 3.0f); },
        Hex(0x141A2A));
    // The slot's lower lip catches the light.
    for (int x = 32; x < 168; ++x) Shade(c, x, y + 6, 0.35f);
  }
}

// An engraved line across the panel between its sections.
void Groove(Canvas& c, int y) {
  for (int x = 16; x < kPanelWidth - 16; ++x) {
    Shade(c, x, y, -0.45f);
    Shade(c, x, y + 1, 0.3f);
  }
}

// Three unlit warning lamps (green, amber, red) in chrome bezels: dashboard furniture.
void Lamps(Canvas& c, int centreY) {
  const Rgb colours[] = {Hex(0x2E8A3E), Hex(0xC08A1E), Hex(0xB0302A)};
  for (int i = 0; i < 3; ++i) {
    float cx = 52.0f + 48.0f * static_cast<float>(i), cy = static_cast<float>(centreY);
    PixelBox box{static_cast<int>(cx) - 14, centreY - 14, static_cast<int>(cx) + 15, centreY + 15};
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        float fx = static_cast<float>(x) + 0.5f - cx, fy = static_cast<float>(y) + 0.5f - cy;
        float r = std::hypot(fx, fy);
        float bezel = Clamp01(12.5f - r);
        if (bezel <= 0.0f) continue;
        float lit = SmoothStep(12.0f, -12.0f, fx + fy);
        Rgb colour = Mix(Hex(0x4A5266), Hex(0xDCE2EC), lit);
        if (r < 8.5f) {
          // A domed lens: dark rim, a glint at its upper left.
          float glint = std::exp(-(std::pow(fx + 3.0f, 2.0f) + std::pow(fy + 3.0f, 2.0f)) / 5.0f);
          Rgb lens = Scale(colours[i], 0.55f + 0.45f * (1.0f - r / 8.5f));
          colour = Mix(colour, Mix(lens, Hex(0xFFFFFF), glint * 0.8f), Clamp01(8.5f - r));
        }
        c.Blend(x, y, colour, bezel);
      }
    }
  }
}

}  // namespace

Canvas PaintPanel() {
  Canvas c(kPanelWidth, kPanelHeight);
  BrushedMetal(c);
  Bevel(c, {0, 0, kPanelWidth, kPanelHeight}, 5, true, 0.55f);
  Bevel(c, {7, 7, kPanelWidth - 7, kPanelHeight - 7}, 2, false, 0.45f);

  ChequeredStrip(c, {28, 16, 172, 34}, 9);
  FillBox(c, {15, 42, 185, 46}, Hex(0xF05A28), Hex(0xC0301C));

  // The bar's slot: a sunken frame whose inside the bar's own background covers.
  PixelBox slot{kBarLeft - 3, kBarTop - 3, kBarLeft + kBarWidth + 3, kBarTop + kBarHeight + 3};
  FillBox(c, slot, Hex(0x1A2032), Hex(0x283048));
  Bevel(c, slot, 3, false, 0.6f);
  for (int tick = 0; tick <= 10; ++tick) {
    int x = kBarLeft + tick * (kBarWidth - 1) / 10;
    int length = tick % 5 == 0 ? 6 : 3;
    for (int y = slot.y1 + 2; y < slot.y1 + 2 + length; ++y) c.Blend(x, y, Hex(0xB8C4DC), 0.9f);
  }

  // The plate behind the texts: light enough for black letters, raised off the panel.
  PixelBox plate = kTextPlate;
  for (int y = plate.y0 + 2; y < plate.y1 + 2; ++y)
    for (int x = plate.x0 + 2; x < plate.x1 + 2; ++x) c.Blend(x, y, Hex(0x101828), 0.35f);
  FillBox(c, plate, Hex(0xEEF1F5), Hex(0xC9D0DA));
  Bevel(c, plate, 2, true, 0.25f);
  Bevel(c, {plate.x0 - 2, plate.y0 - 2, plate.x1 + 2, plate.y1 + 2}, 2, false, 0.4f);

  Groove(c, 232);
  Badge(c, 100.0f, 340.0f, 62.0f);
  Groove(c, 448);
  Lamps(c, 490);
  Groove(c, 532);
  Vents(c, 580, 8);
  for (float y : {20.0f, 748.0f}) {
    Rivet(c, 18.0f, y);
    Rivet(c, 182.0f, y);
  }
  return c;
}

Canvas PaintBar() {
  Canvas c(kBarWidth, kBarHeight);
  for (int y = 0; y < kBarHeight; ++y) {
    for (int x = 0; x < kBarWidth; ++x) {
      float t = static_cast<float>(x) / static_cast<float>(kBarWidth - 1);
      Rgb colour =
          t < 0.5f ? Mix(Hex(0x28D848), Hex(0xF6E030), t * 2.0f) : Mix(Hex(0xF6E030), Hex(0xF03424), t * 2.0f - 1.0f);
      // Glossy: a bright band near the top, darker towards the bottom.
      float fy = static_cast<float>(y) + 0.5f;
      float gloss = 0.45f * std::exp(-std::pow((fy - 2.5f) / 1.6f, 2.0f));
      float shade = 1.0f - 0.35f * SmoothStep(4.0f, 10.0f, fy);
      // Segments every eight pixels, like a lamp bar.
      float segment = x % 8 == 7 ? 0.72f : 1.0f;
      colour = Scale(colour, shade * segment);
      c.At(x, y) = {0, 0, 0, 0};
      c.Blend(x, y, Mix(colour, Hex(0xFFFFFF), gloss), 1.0f);
    }
  }
  return c;
}

Canvas PaintBarBackground() {
  Canvas c(kBarWidth, kBarHeight);
  for (int y = 0; y < kBarHeight; ++y) {
    for (int x = 0; x < kBarWidth; ++x) {
      // A recess: the shadow of its upper lip at the top, a little reflected light at the bottom.
      float fy = static_cast<float>(y) + 0.5f;
      float shade = 0.7f + 0.3f * SmoothStep(0.0f, 4.0f, fy) + 0.25f * SmoothStep(7.0f, 10.0f, fy);
      float segment = x % 8 == 7 ? 0.8f : 1.0f;
      c.At(x, y) = {0, 0, 0, 0};
      c.Blend(x, y, Scale(Hex(0x242C40), shade * segment), 1.0f);
    }
  }
  return c;
}

Bytes MakePanel() { return EncodeJpeg(PaintPanel().ToRgb8(), kPanelWidth, kPanelHeight, 92); }
Bytes MakeBar() { return EncodePng(PaintBar().ToRgba8(), kBarWidth, kBarHeight, 4); }
Bytes MakeBarBackground() { return EncodePng(PaintBarBackground().ToRgba8(), kBarWidth, kBarHeight, 4); }
