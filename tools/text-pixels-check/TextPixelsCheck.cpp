// text_pixels_check: checks that the texts of a picture really reached the screen. It reads the
// picture and the rectangles `dichroma screenshot --text-rects` wrote, and for every text whose
// object path starts with one of the given prefixes (all texts when none are given) counts the
// pixels of its rectangle that show the text's own colour (each channel within 0.16). A text
// passes with at least 12 such pixels and 0.2 % of its rectangle: an empty box, a text in a missing
// font or one covered by something else fails. At least one text must be checked.
//
//   text_pixels_check PICTURE.png RECTS.json [PREFIX ...]
// Exit codes: 0 passed, 1 a text showed no pixels (each printed), 2 bad usage or unreadable files.
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
constexpr float kTolerance = 0.16f;
constexpr int kMinimumPixels = 12;
constexpr double kMinimumShare = 0.002;
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: text_pixels_check PICTURE.png RECTS.json [PREFIX ...]\n");
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* picture = stbi_load(argv[1], &width, &height, &channels, 3);
  if (!picture) {
    std::fprintf(stderr, "text_pixels_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 2;
  }
  nlohmann::json rects;
  try {
    std::ifstream in(argv[2]);
    rects = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "text_pixels_check: cannot read %s: %s\n", argv[2], e.what());
    stbi_image_free(picture);
    return 2;
  }
  const std::vector<std::string> prefixes(argv + 3, argv + argc);
  int checked = 0, failed = 0;
  for (const nlohmann::json& entry : rects) {
    const std::string object = entry.value("object", "");
    if (!prefixes.empty() && std::none_of(prefixes.begin(), prefixes.end(),
                                          [&](const std::string& p) { return object.rfind(p, 0) == 0; }))
      continue;
    const float r = entry["color"][0], g = entry["color"][1], b = entry["color"][2];
    const int x0 = std::max(0, static_cast<int>(std::floor(entry["x"].get<float>())));
    const int y0 = std::max(0, static_cast<int>(std::floor(entry["y"].get<float>())));
    const int x1 = std::min(width, static_cast<int>(std::ceil(entry["x"].get<float>() + entry["width"].get<float>())));
    const int y1 = std::min(height, static_cast<int>(std::ceil(entry["y"].get<float>() + entry["height"].get<float>())));
    long inked = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = picture + (static_cast<size_t>(y) * width + x) * 3;
        if (std::fabs(p[0] / 255.0f - r) <= kTolerance && std::fabs(p[1] / 255.0f - g) <= kTolerance &&
            std::fabs(p[2] / 255.0f - b) <= kTolerance)
          ++inked;
      }
    const long area = std::max(1L, static_cast<long>(x1 - x0) * (y1 - y0));
    ++checked;
    const bool ok = inked >= kMinimumPixels && inked >= kMinimumShare * area;
    std::printf("%s %s \"%s\": %ld of %ld pixels in the text's colour\n", ok ? "ok" : "FAILED:", object.c_str(),
                entry.value("text", "").c_str(), inked, area);
    if (!ok) ++failed;
  }
  stbi_image_free(picture);
  if (checked == 0) {
    std::printf("FAILED: no text to check in %s\n", argv[2]);
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
