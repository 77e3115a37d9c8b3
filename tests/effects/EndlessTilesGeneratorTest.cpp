#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/effects/EndlessTilesGenerator.h"
#include "game/menus/NumberTag.h"

using namespace engine;

namespace {

struct TileRow {
  HeadlessEngine engine;
  GameObject* centre = GameObject::Create("Centre");
  GameObject* owner = GameObject::Create("Tiles");
  EndlessTilesGenerator* generator = nullptr;

  // The generator is added inactive so a test can change its settings before Start.
  explicit TileRow(int templateCount = 2) {
    owner->SetActive(false);
    generator = owner->AddComponent<EndlessTilesGenerator>();
    generator->_centre = Ref<Transform>(&centre->transform());
    for (int i = 0; i < templateCount; ++i) {
      GameObject* t = GameObject::CreateTemplate("Kind" + std::to_string(i));
      t->transform().SetLocalScale({1.0f + static_cast<float>(i), 1, 1});
      t->transform().SetLocalEulerAngles({0, 0, 10.0f * static_cast<float>(i)});
      generator->_tileTemplates.push_back(Ref<NumberTag>(t->AddComponent<NumberTag>()));
    }
  }
  void Begin() {
    owner->SetActive(true);
    engine.Step(1);  // Start, then the first frame's Update
  }
  void MoveCentreTo(float x) { centre->transform().SetPosition({x, 0, 0}); }

  std::vector<float> ActiveXs() const {
    std::vector<float> xs;
    for (const auto& tile : generator->tiles())
      if (tile.gameObject && tile.gameObject->activeSelf()) xs.push_back(tile.gameObject->transform().position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  static std::vector<float> Range(float from, float to, float step) {
    std::vector<float> xs;
    for (float x = from; x <= to + 1e-4f; x += step) xs.push_back(x);
    return xs;
  }
};

void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "tile " << i;
}

}  // namespace

// Defaults, no random offset, centre at 0: the start row is 10..35, the first frame adds 40 and the
// following frames fill the left side one tile per frame down to -40; then the row is complete.
TEST(EndlessTilesGenerator, StartRowThenOneTilePerFrameRightEndFirst) {
  TileRow row;
  row.Begin();  // the start row (10 .. 35) and the first frame's tile at 40
  ExpectXs(row.ActiveXs(), TileRow::Range(10, 40, 5));
  // Every tile the widest row needs (90 units of margin / 5 + 1) is made at the start; the ones not
  // yet placed wait switched off.
  EXPECT_EQ(row.generator->tiles().size(), 19u);
  for (int frame = 1; frame <= 10; ++frame) {
    row.engine.Step(1);
    EXPECT_EQ(row.ActiveXs().size(), 7u + static_cast<size_t>(frame)) << "frame " << frame;
    EXPECT_NEAR(row.ActiveXs().front(), 10.0f - 5.0f * static_cast<float>(frame), 1e-4f);
  }
  row.engine.Step(5);
  ExpectXs(row.ActiveXs(), TileRow::Range(-40, 40, 5));
  EXPECT_EQ(row.generator->tiles().size(), 19u);
}

TEST(EndlessTilesGenerator, TilesAtTheOuterEdgeStayOnAndBeyondItAreRecycled) {
  struct Case {
    float randomOffsetX;
    float tileX;
    bool staysOn;
  };
  // Edge = centre + _range + _separator + _randomOffset.x / 2 (and the same on the left).
  const Case cases[] = {{0, 45, true}, {0, 45.01f, false}, {4, 47, true}, {4, 47.01f, false},
                        {0, -45, true}, {0, -45.01f, false}};
  for (const Case& c : cases) {
    TileRow row;
    row.generator->_randomOffset = {c.randomOffsetX, 0, 0};
    row.Begin();
    row.engine.Step(20);  // the row is complete
    GameObject* probe = row.generator->tiles().front().gameObject.Get();
    ASSERT_TRUE(probe);
    probe->transform().SetPosition({c.tileX, 0, 0});
    row.engine.Step(1);
    EXPECT_EQ(probe->activeSelf(), c.staysOn) << "offset " << c.randomOffsetX << ", x " << c.tileX;
  }
}

TEST(EndlessTilesGenerator, MovingCentreReusesTilesWhichKeepTheirKind) {
  TileRow row(3);
  row.Begin();
  auto runFrames = [&row](int from, int to) {
    // Right at 4.5 units per second.
    for (int frame = from; frame < to; ++frame) {
      row.MoveCentreTo(4.5f * static_cast<float>(frame) / 60.0f);
      const size_t activeBefore = row.ActiveXs().size();
      row.engine.Step(1);
      EXPECT_LE(row.ActiveXs().size(), activeBefore + 1) << "more than one tile placed in frame " << frame;
    }
  };
  // The recycling margin (_range + _separator) is wider than the spawning reach (_range), so the
  // moving row needs a tile or two more than the standing one; after that it never grows.
  runFrames(0, 600);
  const size_t made = row.generator->tiles().size();
  EXPECT_LE(made, 19u);
  std::vector<int> kinds;
  for (const auto& tile : row.generator->tiles()) kinds.push_back(tile.gameObject->GetComponent<NumberTag>()->number);
  runFrames(600, 3600);
  EXPECT_EQ(row.generator->tiles().size(), made) << "the row grew while moving";
  for (size_t i = 0; i < made; ++i)
    EXPECT_EQ(row.generator->tiles()[i].gameObject->GetComponent<NumberTag>()->number, kinds[i]);
  // The row covers the centre's stretch, evenly spaced.
  const std::vector<float> xs = row.ActiveXs();
  const float c = 4.5f * 3599 / 60;
  EXPECT_LE(xs.front(), c - 40 + 5);
  EXPECT_GE(xs.back(), c + 40 - 5);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 5, 1e-3f);
}

// With random offsets neighbours stand closer than a separator now and then, so the margin holds
// more tiles than margin / separator: the spares made at the start must cover that too.
TEST(EndlessTilesGenerator, RandomOffsetsNeverGrowAMovingRow) {
  TileRow row(3);
  row.generator->_randomOffset = {2.5f, 0, 0};
  row.Begin();
  const size_t made = row.generator->tiles().size();
  for (int frame = 0; frame < 7200; ++frame) {
    row.MoveCentreTo(4.5f * static_cast<float>(frame) / 60.0f);
    row.engine.Step(1);
  }
  EXPECT_EQ(row.generator->tiles().size(), made) << "the row copied a template while moving";
}

TEST(EndlessTilesGenerator, CentreJumpingPastTheRowLaysItAgainAtOnce) {
  TileRow row;
  row.Begin();
  row.engine.Step(20);
  const size_t made = row.generator->tiles().size();
  row.MoveCentreTo(1000);
  row.engine.Step(1);
  const std::vector<float> xs = row.ActiveXs();
  ASSERT_FALSE(xs.empty());
  EXPECT_NEAR(xs.front(), 960, 1e-3f);
  EXPECT_GE(xs.back(), 1035 - 1e-3f);
  EXPECT_EQ(row.generator->tiles().size(), made);
}

TEST(EndlessTilesGenerator, PlacementDrawsOffsetScaleAndRotationWithinTheirLimits) {
  TileRow row(2);
  row.generator->_randomOffset = {2, 1, 4};
  row.generator->_randomScale = {2, 1, 1.5f};
  row.generator->_randomRotation = {0, 0, 30};
  row.Begin();
  row.engine.Step(30);
  ASSERT_GT(row.generator->tiles().size(), 10u);
  for (const auto& tile : row.generator->tiles()) {
    const Transform& t = tile.gameObject->transform();
    const int kind = tile.gameObject->GetComponent<NumberTag>()->number;
    EXPECT_EQ(tile.initialLocalScale.x, 1.0f + static_cast<float>(kind));
    EXPECT_NEAR(t.position().y, 0, 0.5f + 1e-4f);
    EXPECT_NEAR(t.position().z, 0, 2.0f + 1e-4f);
    const float sx = t.localScale().x / tile.initialLocalScale.x;
    EXPECT_GE(sx, 0.5f - 1e-4f);
    EXPECT_LE(sx, 2.0f + 1e-4f);
    EXPECT_NEAR(t.localScale().y, 1, 1e-5f);
    const float sz = t.localScale().z;
    EXPECT_GE(sz, 1 / 1.5f - 1e-4f);
    EXPECT_LE(sz, 1.5f + 1e-4f);
    const float dz = Mathf::DeltaAngle(tile.initialLocalEulerAngles.z, t.localEulerAngles().z);
    EXPECT_LE(std::abs(dz), 15.0f + 1e-3f);
    EXPECT_EQ(t.parent(), &row.owner->transform());
  }
}

TEST(EndlessTilesGenerator, BadSettingsAreReportedAndMakeNothing) {
  {
    TileRow row;
    LogCapture log;
    EXPECT_EQ(row.generator->CreateTile(2, 0), nullptr);
    EXPECT_EQ(row.generator->CreateTile(-1, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Trying to create tile with invalid number."), 2);
    EXPECT_TRUE(row.generator->tiles().empty());
  }
  {
    TileRow row;
    row.generator->_separator = 0;  // would never advance
    LogCapture log;
    row.Begin();
    row.engine.Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(row.generator->tiles().empty());
  }
  {
    TileRow row(0);
    LogCapture log;
    row.Begin();
    row.engine.Step(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(row.generator->tiles().empty());
  }
}
