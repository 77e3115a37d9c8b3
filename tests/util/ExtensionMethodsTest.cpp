/*
 * Pins down the layer test, the colour conversions and the named coroutines of ExtensionMethods.
 * The colour tests share one convention: hue in degrees, saturation and value from 0 to 1, and NaN
 * as the hue of a grey. RGBToHSV and HSVToRGB are checked apart against tables and then against
 * each other in a round trip. The coroutine test uses a small behaviour that logs its progress,
 * with frames stepped by hand on a headless engine.
 */
#include "game/util/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"

using engine::Color;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTolerance = 1e-5f;

// Compares alpha as well as the three colour channels, so a case written without alpha still
// expects a definite one. The text in what tells which table row failed.
void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
  EXPECT_NEAR(actual.a, expected.a, kTolerance) << what;
}
}  // namespace

TEST(ExtensionMethods, ContainsLayerUsesTheLayerModulo32) {
  struct Case {
    int mask, layer;
    bool contains;
  };
  // Layer 33 tests bit 1, 32 tests bit 0 and -1 tests bit 31, while a mask of -1 has every bit
  // set. The casts are there because 0x80000000 is beyond the positive range of int.
  const Case cases[] = {{1 << 8, 8, true},        {1 << 8, 9, false}, {0b10, 33, true},
                        {static_cast<int>(0x80000000u), 31, true}, {static_cast<int>(0x80000000u), -1, true},
                        {-1, 17, true},           {0, 0, false},      {1, 32, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensionMethods::ContainsLayer(c.mask, c.layer), c.contains) << c.mask << " layer " << c.layer;
  }
}

TEST(ExtensionMethods, RGBToHSV) {
  struct Case {
    Color color;
    float h, s, v;
  };
  // Worked rows: {1, 0, 0.5} gives 60 × (0 - 0.5) = -30, which wraps to 330, and {0.8, 0.4, 0.4}
  // has saturation (0.8 - 0.4) / 0.8 = 0.5. Black is expected to have hue 0, unlike the other
  // greys.
  const Case cases[] = {
      {{1, 0, 0, 0.2f}, 0, 1, 1},        {{0, 1, 0}, 120, 1, 1},          {{0, 0, 1}, 240, 1, 1},
      {{1, 0, 1}, 300, 1, 1},            {{1, 1, 0}, 60, 1, 1},            {{0, 0.5f, 0.5f}, 180, 1, 0.5f},
      {{1, 0, 0.5f}, 330, 1, 1},         {{0.5f, 0.25f, 0}, 30, 1, 0.5f}, {{0, 0, 0}, 0, 0, 0},
      {{0.8f, 0.4f, 0.4f}, 0, 0.5f, 0.8f},
  };
  for (const Case& c : cases) {
    // Starting values that no case expects, so an output left unwritten fails the check.
    float h = -1, s = -1, v = -1;
    ExtensionMethods::RGBToHSV(c.color, h, s, v);
    std::string what = std::to_string(c.color.r) + "," + std::to_string(c.color.g) + "," + std::to_string(c.color.b);
    EXPECT_NEAR(h, c.h, 1e-3f) << what;
    EXPECT_NEAR(s, c.s, kTolerance) << what;
    EXPECT_NEAR(v, c.v, kTolerance) << what;
  }
  // Kept out of the table because EXPECT_NEAR can't match a NaN hue.
  float h, s, v;
  ExtensionMethods::RGBToHSV({0.5f, 0.5f, 0.5f}, h, s, v);
  EXPECT_TRUE(std::isnan(h)) << "a grey has no hue";
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(v, 0.5f);
}

TEST(ExtensionMethods, HSVToRGBWrapsAnyHue) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hues are taken modulo 360 in both directions: 840 becomes 120, and -1860 becomes 300 after six
  // turns are added. A NaN or infinite hue gives the grey of the value, whatever the saturation.
  const Case cases[] = {
      {0, 1, 1, {1, 0, 0}},          {-120, 1, 1, {0, 0, 1}},      {240, 1, 1, {0, 0, 1}},
      {720 + 120, 1, 1, {0, 1, 0}},  {-360 * 5 - 60, 1, 1, {1, 0, 1}}, {360, 1, 1, {1, 0, 0}},
      {30, 1, 0.5f, {0.5f, 0.25f, 0}}, {180, 0.5f, 1, {0.5f, 1, 1}},  {90, 0, 0.3f, {0.3f, 0.3f, 0.3f}},
      {360.0f * 1048576, 1, 1, {1, 0, 0}}, {kNaN, 1, 0.7f, {0.7f, 0.7f, 0.7f}},
      {std::numeric_limits<float>::infinity(), 1, 0.4f, {0.4f, 0.4f, 0.4f}},
  };
  for (const Case& c : cases) {
    ExpectColor(ExtensionMethods::HSVToRGB(c.h, c.s, c.v), c.rgb, "h=" + std::to_string(c.h));
  }
  // A hue far beyond float precision still gives a full-strength colour (and returns at all).
  Color huge = ExtensionMethods::HSVToRGB(1e30f, 1, 1);
  // At saturation 1 and value 1 any hue has one channel at 1 and one at 0, so this holds without
  // knowing which hue 1e30 wraps to.
  EXPECT_EQ(std::max({huge.r, huge.g, huge.b}), 1.0f);
  EXPECT_EQ(std::min({huge.r, huge.g, huge.b}), 0.0f);
  // Every sector boundary round-trips.
  for (float hue = 0; hue < 360; hue += 15) {
    // Steps of 15 degrees hit each multiple of 60 and points between. The saturation is well above
    // 0 because a grey would lose its hue, and hue 0 has to come back as 0, not 360.
    Color rgb = ExtensionMethods::HSVToRGB(hue, 0.75f, 0.9f);
    float h, s, v;
    ExtensionMethods::RGBToHSV(rgb, h, s, v);
    EXPECT_NEAR(h, hue, 1e-3f);
    EXPECT_NEAR(s, 0.75f, kTolerance);
    EXPECT_NEAR(v, 0.9f, kTolerance);
  }
}

TEST(ExtensionMethods, ColourAdjustments) {
  ExpectColor(ExtensionMethods::ColorWithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f), {0.1f, 0.2f, 0.3f, 0.25f}, "alpha");
  struct Case {
    const char* what;
    Color result, expected;
  };
  // SaturatedColor and ColorWithValue return alpha 1 even when the input had 0.5 or 0.3; only
  // ColorWithAlpha sets another alpha. A grey has no hue to strengthen, so it stays grey at
  // saturation 1.
  const Case cases[] = {
      {"desaturate red", ExtensionMethods::SaturatedColor({1, 0, 0, 0.5f}, 0.5f), {1, 0.5f, 0.5f, 1}},
      {"saturate pink", ExtensionMethods::SaturatedColor({1, 0.5f, 0.5f}, 1), {1, 0, 0, 1}},
      {"grey stays grey", ExtensionMethods::SaturatedColor({0.5f, 0.5f, 0.5f}, 1), {0.5f, 0.5f, 0.5f, 1}},
      {"darker blue", ExtensionMethods::ColorWithValue({0, 0, 1, 0.3f}, 0.5f), {0, 0, 0.5f, 1}},
      {"grey to value", ExtensionMethods::ColorWithValue({0.2f, 0.2f, 0.2f}, 0.9f), {0.9f, 0.9f, 0.9f, 1}},
      {"black to value", ExtensionMethods::ColorWithValue({0, 0, 0}, 0.6f), {0.6f, 0.6f, 0.6f, 1}},
  };
  for (const Case& c : cases) ExpectColor(c.result, c.expected, c.what);
}

namespace {
// Records what its routines do, to see which sequences still run.
class Tweener : public engine::Behaviour {
 public:
  std::vector<std::string> log;

  // Takes the label by value so that the coroutine keeps its own copy. A reference could dangle
  // once the caller's temporary is gone and the routine resumes in a later frame.
  engine::Sequence Tween(std::string label) {
    log.push_back(label + " start");
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log.push_back(label + " end");
  }
  engine::Sequence Blink() {
    co_await engine::NextFrame{};
    log.push_back("blink end");
  }
};
}  // namespace

// Tween needs two frames to finish, so after one step "a" is still waiting when "b" replaces it
// and "a end" is never logged. Blink runs under another name and finishes undisturbed.
TEST(ExtensionMethods, UniqueSequenceRestartsTheRoutineAndLeavesOthersAlone) {
  engine::HeadlessEngine engine;
  Tweener* tweener = engine::GameObject::Create("Camera")->AddComponent<Tweener>();
  ExtensionMethods::StartUniqueSequence(*tweener, "Blink", &Tweener::Blink);
  ExtensionMethods::StartUniqueSequence(*tweener, "Tween", &Tweener::Tween, std::string("a"));
  engine.Step();
  engine::SequenceHandle second =
      ExtensionMethods::StartUniqueSequence(*tweener, "Tween", &Tweener::Tween, std::string("b"));
  EXPECT_TRUE(tweener->IsSequenceRunning(second));
  engine.Step(3);
  EXPECT_EQ(tweener->log, (std::vector<std::string>{"a start", "blink end", "b start", "b end"}));

  tweener->log.clear();
  ExtensionMethods::StartUniqueSequence(*tweener, "Tween", &Tweener::Tween, std::string("c"));
  // Stopped before any frame is stepped, yet "c start" is expected in the log: starting a sequence
  // runs it at once up to its first co_await.
  ExtensionMethods::StopUniqueSequence(*tweener, "Tween");
  // Stopping a name that isn't running has to be harmless.
  ExtensionMethods::StopUniqueSequence(*tweener, "NotRunning");
  engine.Step(3);
  EXPECT_EQ(tweener->log, (std::vector<std::string>{"c start"}));
  EXPECT_FALSE(tweener->IsSequenceRunning("Tween"));
}
