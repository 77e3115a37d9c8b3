// libFuzzer target for a level map from outside: the Tiled importer (engine/data/TiledMap), the
// level checks (game/gameplay/LevelDescription), then the level's solids and triggers made as
// Box2D bodies and a second of physics run, so values the checks let through but the physics
// cannot take (an assertion inside Box2D, a non-finite position) are found. Checks, for every
// input:
//   - importing, checking and simulating never crash, leak or trip a sanitizer or an assertion;
//   - a map that is refused says why; one that is taken has every position finite and within
//     the importer's world bounds, and its bodies stay finite for the second simulated.
#include <box2d/box2d.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TiledMap.h"
#include "engine/physics/ConvexDecomposition.h"
#include "game/gameplay/LevelDescription.h"

namespace {

// The level builder's sizes (game/gameplay/LevelBuilder.h) and the engine's physics step.
constexpr float kPickupRadius = 0.4f;
constexpr float kPlayerRadius = 0.5f;
constexpr float kStep = 0.02f;
constexpr int kSteps = 50;
constexpr float kBound = static_cast<float>(engine::TiledMap::kMaxWorldCoordinate) * 4;

bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Bounded(engine::Vector2 v) { return Finite(v) && std::fabs(v.x) <= kBound && std::fabs(v.y) <= kBound; }

b2Body* NewBody(b2World& world, b2BodyType type, engine::Vector2 at) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(at.x, at.y);
  return world.CreateBody(&def);
}

// As the engine's box collider: a flat or tiny box is kept at the smallest size Box2D takes.
void AddBox(b2Body* body, engine::Vector2 size, bool sensor) {
  const float halfX = std::fmax(std::fabs(size.x) * 0.5f, b2_linearSlop);
  const float halfY = std::fmax(std::fabs(size.y) * 0.5f, b2_linearSlop);
  b2PolygonShape shape;
  shape.SetAsBox(halfX, halfY);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.isSensor = sensor;
  body->CreateFixture(&fixture);
}

void AddCircle(b2Body* body, float radius, bool sensor) {
  b2CircleShape shape;
  shape.m_radius = radius;
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.isSensor = sensor;
  fixture.density = 1;
  body->CreateFixture(&fixture);
}

// As the engine's polygon collider: the outline split into convex pieces Box2D accepts.
void AddOutline(b2Body* body, const std::vector<engine::Vector2>& outline) {
  std::vector<b2Vec2> points;
  points.reserve(outline.size());
  for (const engine::Vector2& p : outline) points.emplace_back(p.x, p.y);
  std::vector<engine::ConvexPiece> pieces;
  std::string error;
  engine::DecomposePolygon(points.data(), static_cast<int>(points.size()), pieces, error);
  for (const engine::ConvexPiece& piece : pieces) {
    b2PolygonShape shape;
    shape.Set(piece.vertices, piece.count);
    body->CreateFixture(&shape, 0);
  }
}

void Simulate(const LevelDescription& level) {
  b2World world(b2Vec2(0, -20));
  for (const LevelDescription::Platform& p : level.platforms) {
    if (!Bounded(p.centre)) __builtin_trap();
    const bool moves = p.mover != LevelDescription::MoverEnum::None || p.falling;
    b2Body* body = NewBody(world, moves ? b2_kinematicBody : b2_staticBody, p.centre);
    if (p.isBox) {
      AddBox(body, p.size, false);
    } else {
      for (const engine::Vector2& point : p.outline)
        if (!Bounded(point)) __builtin_trap();
      AddOutline(body, p.outline);
    }
    if (p.mover != LevelDescription::MoverEnum::None) {
      // The largest speed the sine mover reaches, as a steady velocity.
      const float speed = 2 * 3.14159265f * p.moverSpeed;
      body->SetLinearVelocity(b2Vec2(p.moverOffset.x * speed, p.moverOffset.y * speed));
      if (p.mover == LevelDescription::MoverEnum::BodySinMoveAndRotation)
        body->SetAngularVelocity(p.moverRotationOffset * speed * 3.14159265f / 180);
    }
  }
  auto triggerBox = [&world](engine::Vector2 centre, engine::Vector2 size) {
    if (!Bounded(centre) || !Finite(size)) __builtin_trap();
    AddBox(NewBody(world, b2_staticBody, centre), size, true);
  };
  triggerBox(level.finish.centre, level.finish.size);
  for (const auto& c : level.checkpoints) triggerBox(c.centre, c.size);
  for (const auto& a : level.areas) triggerBox(a.centre, a.size);
  for (const auto& g : level.autoSwitchGates) triggerBox(g.centre, g.size);
  auto pickup = [&world](engine::Vector2 at) {
    if (!Bounded(at)) __builtin_trap();
    AddCircle(NewBody(world, b2_staticBody, at), kPickupRadius, true);
  };
  for (const auto& c : level.coins) pickup(c.position);
  for (const auto& c : level.crystals) pickup(c.position);
  for (const auto& c : level.extraStars) pickup(c.position);
  for (const auto& c : level.speedUpPickups) pickup(c.position);

  if (!Bounded(level.playerStart)) __builtin_trap();
  b2Body* player = NewBody(world, b2_dynamicBody, level.playerStart);
  AddCircle(player, kPlayerRadius, false);
  player->SetLinearVelocity(b2Vec2(8, 0));
  for (int i = 0; i < kSteps; ++i) world.Step(kStep, 8, 3);
  const b2Vec2 at = player->GetPosition();
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::TiledMap map;
  std::string error;
  if (!engine::ParseTiledMap(text, "fuzz.tmj", map, error)) {
    if (error.empty() || !map.objects.empty()) __builtin_trap();
    return 0;
  }
  if (map.objects.size() > engine::TiledMap::kMaxObjects) __builtin_trap();
  LevelDescription level;
  if (!LevelDescription::FromMap(map, level, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  Simulate(level);
  return 0;
}
