// screenshot_check: draws a level with `dichroma screenshot` under Xvfb (xvfb-run -a, Mesa's software
// GL) and checks that the picture shows the game:
//   - not blank: many colours and a real spread of brightness;
//   - the sky above: a band across the upper part of the picture is mostly sky blue;
//   - the character: its red colour near the expected screen position;
//   - the platforms below: neutral grey, blue and red surface colours under the sky band.
//
//   screenshot_check DICHROMA MAP.tmj OUT.png [FRAMES] [CHAR_X CHAR_Y]
//     CHAR_X, CHAR_Y: the character's expected position as fractions of the width and height
//     (from the top left); found when red pixels lie within 0.12 of it both ways.
//
//   screenshot_check DICHROMA MAP.tmj OUT.png FRAMES --objects [KIND@X,Y ...] [--gone KIND ...]
//     The objects of play instead of the level checks: each KIND@X,Y must show as pixels of the
//     kind's own colour within 0.07 of (X, Y) (fractions, from the top left); each --gone KIND
//     must not show anywhere in the picture. Kinds: coin (gold), crystal (cyan), bolt (yellow),
//     red (a red checkpoint's flag), chequer (the finish gate: both near-white and near-black).
// Exit codes: 0 passed, 1 a check failed (each failure printed), 2 bad usage, 77 skipped (no
// xvfb-run on this machine).
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

struct Pixel {
  int r, g, b;
};

bool IsSky(Pixel p) { return p.b > 120 && p.b > p.r + 25 && p.b >= p.g; }
// Lit and shaded surfaces of the red palette colour (0.93, 0.27, 0.30), down to its shadowed sides.
bool IsRed(Pixel p) { return p.r > 120 && p.r > p.g + 60 && p.r > p.b + 50; }
bool IsBlue(Pixel p) { return p.b > 170 && p.r < 90 && p.g < 150 && p.b > p.g + 50; }
bool IsCoin(Pixel p) { return p.r > 170 && p.g > 80 && p.g < 205 && p.b < 80 && p.r > p.g + 45; }
bool IsCrystal(Pixel p) { return p.r < 160 && p.g > 185 && p.b > 185 && std::abs(p.g - p.b) < 45; }
bool IsBolt(Pixel p) { return p.r > 200 && p.g > 200 && p.b < 120; }
bool IsWhite(Pixel p) { return p.r > 215 && p.g > 215 && p.b > 215; }
bool IsBlack(Pixel p) { return p.r < 45 && p.g < 45 && p.b < 50; }
bool IsGrey(Pixel p) {
  return std::abs(p.r - p.g) < 16 && std::abs(p.g - p.b) < 20 && p.r > 90 && p.r < 210;
}

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

bool OnPath(const char* program) {
  const std::string probe = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

}  // namespace

// The --objects form (see the top of the file). Returns the number of failed checks.
int CheckObjects(int argc, char** argv, int w, int h, const std::function<Pixel(int, int)>& at) {
  using Classifier = bool (*)(Pixel);
  auto classifier = [](const std::string& kind) -> Classifier {
    if (kind == "coin") return IsCoin;
    if (kind == "crystal") return IsCrystal;
    if (kind == "bolt") return IsBolt;
    if (kind == "red") return IsRed;
    return nullptr;
  };
  int failures = 0;
  auto check = [&failures](bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    failures += ok ? 0 : 1;
  };
  bool gone = false;
  for (int i = 6; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--gone") {
      gone = true;
      continue;
    }
    if (gone) {
      Classifier is = classifier(arg);
      if (!is) {
        check(false, "unknown kind '" + arg + "'");
        continue;
      }
      int count = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) count += is(at(x, y)) ? 1 : 0;
      check(count <= 3, arg + " gone from the picture: " + std::to_string(count) + " pixels of its colour");
      continue;
    }
    const size_t atSign = arg.find('@'), comma = arg.find(',');
    if (atSign == std::string::npos || comma == std::string::npos || comma < atSign) {
      check(false, "bad object '" + arg + "' (want KIND@X,Y)");
      continue;
    }
    const std::string kind = arg.substr(0, atSign);
    const double fx = std::atof(arg.substr(atSign + 1, comma - atSign - 1).c_str());
    const double fy = std::atof(arg.substr(comma + 1).c_str());
    const int x0 = std::max(0, static_cast<int>((fx - 0.07) * w)), x1 = std::min(w, static_cast<int>((fx + 0.07) * w));
    const int y0 = std::max(0, static_cast<int>((fy - 0.07) * h)), y1 = std::min(h, static_cast<int>((fy + 0.07) * h));
    const std::string where = " near (" + arg.substr(atSign + 1) + ")";
    if (kind == "chequer") {
      int white = 0, black = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          white += IsWhite(at(x, y)) ? 1 : 0;
          black += IsBlack(at(x, y)) ? 1 : 0;
        }
      check(white >= 8 && black >= 8, "finish chequer" + where + ": " + std::to_string(white) + " white and " +
                                           std::to_string(black) + " black pixels");
      continue;
    }
    Classifier is = classifier(kind);
    if (!is) {
      check(false, "unknown kind '" + kind + "'");
      continue;
    }
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += is(at(x, y)) ? 1 : 0;
    check(count >= 12, kind + where + ": " + std::to_string(count) + " pixels of its colour");
  }
  return failures;
}

int main(int argc, char** argv) {
  const bool objects = argc >= 6 && std::string(argv[5]) == "--objects";
  if (argc != 4 && argc != 5 && argc != 7 && !objects) {
    std::fprintf(stderr,
                 "usage: screenshot_check DICHROMA MAP.tmj OUT.png [FRAMES] [CHAR_X CHAR_Y]\n"
                 "       screenshot_check DICHROMA MAP.tmj OUT.png FRAMES --objects [KIND@X,Y ...] [--gone KIND ...]\n");
    return 2;
  }
  const std::string dichroma = argv[1], map = argv[2], out = argv[3];
  const int frames = argc >= 5 ? std::atoi(argv[4]) : 120;
  const double charX = argc == 7 && !objects ? std::atof(argv[5]) : 0.38;
  const double charY = argc == 7 && !objects ? std::atof(argv[6]) : 0.47;
  if (!OnPath("xvfb-run")) {
    std::printf("SKIPPED: xvfb-run is not installed (Debian package xvfb); the picture test needs it\n");
    return 77;
  }
  std::remove(out.c_str());
  const std::string command = "xvfb-run -a " + Quote(dichroma) + " screenshot --level " + Quote(map) +
                              " --frames " + std::to_string(frames) + " --size 640x360 --out " + Quote(out);
  std::printf("running: %s\n", command.c_str());
  std::fflush(stdout);
  const int status = std::system(command.c_str());
  if (status != 0) {
    std::printf("FAILED: dichroma screenshot exited with status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : status);
    return 1;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(out.c_str(), &w, &h, &channels, 3);
  if (!data) {
    std::printf("FAILED: cannot read %s: %s\n", out.c_str(), stbi_failure_reason());
    return 1;
  }
  auto at = [&](int x, int y) {
    const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  int failures = 0;
  auto check = [&failures](bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    failures += ok ? 0 : 1;
  };

  // Not blank.
  std::set<int> colours;
  int darkest = 255 * 3, brightest = 0;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      const Pixel p = at(x, y);
      colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
      darkest = std::min(darkest, p.r + p.g + p.b);
      brightest = std::max(brightest, p.r + p.g + p.b);
    }
  check(colours.size() >= 40 && brightest - darkest >= 150,
        "picture is not blank (" + std::to_string(colours.size()) + " colours, brightness spread " +
            std::to_string(brightest - darkest) + ")");

  if (objects) {
    failures += CheckObjects(argc, argv, w, h, at);
    stbi_image_free(data);
    if (failures) {
      std::printf("%d check(s) failed; the picture is %s\n", failures, out.c_str());
      return 1;
    }
    std::printf("object checks passed (%s)\n", out.c_str());
    return 0;
  }

  // The sky: rows from 12% to 30% of the height, the middle 80% of the width.
  int skyPixels = 0, skyTotal = 0;
  for (int y = h * 12 / 100; y < h * 30 / 100; ++y)
    for (int x = w / 10; x < w * 9 / 10; ++x) {
      skyPixels += IsSky(at(x, y)) ? 1 : 0;
      ++skyTotal;
    }
  check(skyPixels * 10 >= skyTotal * 7,
        "sky above: " + std::to_string(skyPixels * 100 / std::max(skyTotal, 1)) + "% of the upper band is sky blue");

  // The character: red near its expected place.
  const int cx0 = std::max(0, static_cast<int>((charX - 0.12) * w)), cx1 = std::min(w, static_cast<int>((charX + 0.12) * w));
  const int cy0 = std::max(0, static_cast<int>((charY - 0.12) * h)), cy1 = std::min(h, static_cast<int>((charY + 0.12) * h));
  int redNearCharacter = 0;
  for (int y = cy0; y < cy1; ++y)
    for (int x = cx0; x < cx1; ++x) redNearCharacter += IsRed(at(x, y)) ? 1 : 0;
  check(redNearCharacter >= 15, "character's red near (" + std::to_string(charX) + ", " + std::to_string(charY) +
                                    "): " + std::to_string(redNearCharacter) + " pixels");

  // Platforms below the sky band: each surface colour shows in the lower 60% of the picture.
  int grey = 0, blue = 0, red = 0, greyAbove = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel p = at(x, y);
      const bool lower = y >= h * 40 / 100;
      if (IsGrey(p)) (lower ? grey : greyAbove)++;
      if (lower && IsBlue(p)) ++blue;
      if (lower && IsRed(p)) ++red;
    }
  const int lowerArea = w * (h - h * 40 / 100);
  check(grey * 200 >= lowerArea, "neutral platform below: " + std::to_string(grey) + " grey pixels");
  check(blue * 200 >= lowerArea, "blue platform below: " + std::to_string(blue) + " blue pixels");
  check(red * 400 >= lowerArea, "red platform below: " + std::to_string(red) + " red pixels");
  stbi_image_free(data);
  if (failures) {
    std::printf("%d check(s) failed; the picture is %s\n", failures, out.c_str());
    return 1;
  }
  std::printf("picture checks passed (%s)\n", out.c_str());
  return 0;
}
