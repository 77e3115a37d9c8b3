/*
 * Converts colours between RGB and HSV. SaturatedColor and ColorWithValue split a colour, replace
 * one component and rebuild it, which drops the input's alpha. A NaN hue carries greyness from one
 * conversion to the other, so a grey stays grey whatever saturation is asked for.
 */
#include "game/util/ExtensionMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ExtensionMethods::RGBToHSV(engine::Color color, float& h, float& s, float& v) {
  float max = std::max({color.r, color.g, color.b});
  float min = std::min({color.r, color.g, color.b});
  v = max;
  // Black leaves before the division by max. Its hue is 0 rather than NaN.
  if (max == 0.0f) {
    h = s = v = 0.0f;
    return;
  }
  float delta = max - min;
  s = delta / max;
  if (delta == 0.0f) {
    // A grey has no hue; NaN makes the conversion back give grey again.
    h = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  if (color.r == max) {
    h = 60.0f * (color.g - color.b) / delta;
  } else if (color.g == max) {
    h = 60.0f * ((color.b - color.r) / delta + 2.0f);
  } else {
    h = 60.0f * ((color.r - color.g) / delta + 4.0f);
  }
  // Only the red branch can go below zero: (1, 0, 0.5) gives -30, which becomes 330.
  if (h < 0.0f) h += 360.0f;
}

engine::Color ExtensionMethods::HSVToRGB(float h, float s, float v) {
  if (!std::isfinite(h)) return engine::Color{v, v, v, 1.0f};
  // fmod instead of repeated steps of 360, which would never end for huge hues.
  h = std::fmod(h, 360.0f);
  if (h < 0.0f) h += 360.0f;
  if (h >= 360.0f) h = 0.0f;  // -tiny + 360 can round up to 360
  float scaled = h / 60.0f;
  int sector = std::min(static_cast<int>(std::floor(scaled)), 5);
  float f = scaled - static_cast<float>(sector);
  float p = v * (1.0f - s);
  float q = v * (1.0f - f * s);
  // Across a sector q falls while t rises. Hue 90 with s and v at 1 gives sector 1, f 0.5 and q
  // 0.5, hence (0.5, 1, 0).
  float t = v * (1.0f - (1.0f - f) * s);
  switch (sector) {
    case 0: return engine::Color{v, t, p, 1.0f};
    case 1: return engine::Color{q, v, p, 1.0f};
    case 2: return engine::Color{p, v, t, 1.0f};
    case 3: return engine::Color{p, q, v, 1.0f};
    case 4: return engine::Color{t, p, v, 1.0f};
    default: return engine::Color{v, p, q, 1.0f};
  }
}

engine::Color ExtensionMethods::SaturatedColor(engine::Color color, float saturation) {
  float h, s, v;
  RGBToHSV(color, h, s, v);
  return HSVToRGB(h, saturation, v);
}

engine::Color ExtensionMethods::ColorWithValue(engine::Color color, float value) {
  float h, s, v;
  RGBToHSV(color, h, s, v);
  return HSVToRGB(h, s, value);
}
