/*
 * Recycles a pool of tile copies to cover a stretch of x around a moving centre. Start lays the
 * first row and adds switched-off spares; each Update switches off tiles beyond the margin,
 * measures the outermost active ones and extends one end, or lays the row anew when none is
 * active. During play tiles are placed through SpawnTile, which takes an inactive tile and makes a
 * copy only when there is none. The object's active flag is the sole record of whether a tile is
 * free.
 */
#include "game/effects/EndlessTilesGenerator.h"

#include <cmath>
#include <limits>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void EndlessTilesGenerator::Describe(engine::TypeInfo<EndlessTilesGenerator>& t) {
  t.Field("_centre", &EndlessTilesGenerator::_centre)
      .Field("_offsetX", &EndlessTilesGenerator::_offsetX)
      .Field("_levelStartX", &EndlessTilesGenerator::_levelStartX)
      .Field("_range", &EndlessTilesGenerator::_range)
      .Field("_separator", &EndlessTilesGenerator::_separator)
      .Field("_tileTemplates", &EndlessTilesGenerator::_tileTemplates)
      .Field("_randomOffset", &EndlessTilesGenerator::_randomOffset)
      .Field("_randomScale", &EndlessTilesGenerator::_randomScale)
      .Field("_randomRotation", &EndlessTilesGenerator::_randomRotation);
}

DICHROMA_COMPONENT(EndlessTilesGenerator)

namespace {

// The start row stops after this many tiles whatever the settings, so absurd data cannot hang it.
constexpr int kMaxStartTiles = 4096;

// A full width of 4 draws from -2 to 2, and a width of 0 leaves the axis unchanged.
float HalfWidthDraw(float fullWidth) { return engine::Random::Range(-fullWidth / 2, fullWidth / 2); }

// A limit of 2 draws a factor from 0.5 to 2. The negated test sends NaN, zero and negative limits
// to 1, so the division has a positive divisor.
float ScaleDraw(float limit) {
  if (!(limit > 0)) return 1;  // no usable limit: keep the template's scale
  return engine::Random::Range(1 / limit, limit);
}

}  // namespace

float EndlessTilesGenerator::CentreX() {
  const engine::Transform* centre = _centre.Get();
  return (centre ? centre->position().x : transform().position().x) + _offsetX;
}

// Scale and rotation start from the values saved in the tile, not from the current ones, so
// repeated reuse does not pile up random changes. Braced lists evaluate left to right, which fixes
// the order of the random draws.
void EndlessTilesGenerator::PlaceTile(const Tile& tile, float x) {
  engine::GameObject* go = tile.gameObject.Get();
  if (!go) return;
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 offset{HalfWidthDraw(_randomOffset.x), HalfWidthDraw(_randomOffset.y),
                               HalfWidthDraw(_randomOffset.z)};
  const engine::Vector3 scale{ScaleDraw(_randomScale.x), ScaleDraw(_randomScale.y), ScaleDraw(_randomScale.z)};
  const engine::Vector3 rotation{HalfWidthDraw(_randomRotation.x), HalfWidthDraw(_randomRotation.y),
                                 HalfWidthDraw(_randomRotation.z)};
  engine::Transform& t = go->transform();
  t.SetPosition(engine::Vector3{x, origin.y, origin.z} + offset);
  t.SetLocalScale(engine::Vector3{tile.initialLocalScale.x * scale.x, tile.initialLocalScale.y * scale.y,
                                  tile.initialLocalScale.z * scale.z});
  t.SetLocalEulerAngles(tile.initialLocalEulerAngles + rotation);
  if (t.parent() != &transform()) t.SetParent(&transform(), true);
}

engine::GameObject* EndlessTilesGenerator::CreateTile(int k, float x) {
  if (k < 0 || k >= static_cast<int>(_tileTemplates.size())) {
    engine::Log::Warning("Trying to create tile with invalid number.");
    return nullptr;
  }
  NumberTag* templ = _tileTemplates[static_cast<size_t>(k)].Get();
  if (!templ) {
    engine::Log::Warning("EndlessTilesGenerator on '{}': tile template {} is missing; the row stops.",
                         gameObject().name, k);
    SetEnabled(false);
    return nullptr;
  }
  engine::GameObject* copy = engine::Object::Instantiate(templ->gameObject());
  if (!copy) return nullptr;
  Tile tile;
  tile.gameObject = engine::Ref<engine::GameObject>(copy);
  // Saved before PlaceTile alters them, because each later placement starts from these values.
  tile.initialLocalScale = copy->transform().localScale();
  tile.initialLocalEulerAngles = copy->transform().localEulerAngles();
  PlaceTile(tile, x);
  if (NumberTag* tag = copy->GetComponent<NumberTag>()) tag->number = k;
  _tiles.push_back(tile);
  return copy;
}

engine::GameObject* EndlessTilesGenerator::MakeRandomTile(float x) {
  return CreateTile(engine::Random::Range(0, static_cast<int>(_tileTemplates.size())), x);
}

void EndlessTilesGenerator::Start() {
  // NaN fails this comparison too, so it is rejected along with zero and negative spacing.
  if (!(_separator > 0)) {
    engine::Log::Error("EndlessTilesGenerator on '{}': _separator must be greater than 0 (it is {}).",
                       gameObject().name, _separator);
    SetEnabled(false);
    return;
  }
  if (_tileTemplates.empty()) {
    engine::Log::Warning("EndlessTilesGenerator on '{}' has no tile templates.", gameObject().name);
    SetEnabled(false);
    return;
  }
  _tiles.clear();
  // The widest row the switch-off margin keeps alive (it reaches further than the spawning
  // range): every tile of it is made now, the ones not yet placed switched off, so play never
  // copies a template and the list never grows. A new tile goes a separator past the last one's
  // drawn position plus its own offset, so neighbours stand as close as _separator - |offset.x| / 2:
  // count with that spacing (offsets wider than 1.5 separators may still grow the list).
  const float margin = _range + _separator + std::fabs(_randomOffset.x) / 2;
  // The quarter-separator floor keeps the divisor positive when offsets are wide: separator 5 with
  // an offset width of 20 would give -5, so 1.25 is used.
  const float closest = std::max(_separator - std::fabs(_randomOffset.x) / 2, _separator / 4);
  // With range 40, separator 5 and no offset the margin is 45, so floor(90 / 5) + 1 = 19 tiles.
  // The cap is applied while the value is still a float, before the cast to an integer.
  const size_t most = static_cast<size_t>(std::min(std::floor(2 * margin / closest) + 1.0f, static_cast<float>(kMaxStartTiles)));
  _tiles.reserve(most);
  const float c = CentreX();
  float b = _levelStartX;
  // With the default settings and the centre at 0, this places six tiles at 10, 15 and so on to
  // 35, which leaves 13 spares to make below.
  for (int made = 0; b < c + _range && made < kMaxStartTiles; ++made) {
    engine::GameObject* tile = MakeRandomTile(b);
    if (!tile) break;
    _lastTilePosX = tile->transform().position().x;
    b = _lastTilePosX + _separator;
  }
  while (_tiles.size() < most) {
    // The position is provisional: SpawnTile places the spare afresh when it switches it on.
    engine::GameObject* spare = MakeRandomTile(b);
    if (!spare) break;
    spare->SetActive(false);
  }
}

// Takes the first inactive tile in list order, so a reused tile keeps its kind; only its offset,
// scale and rotation are drawn again.
void EndlessTilesGenerator::SpawnTile(float x) {
  for (const Tile& tile : _tiles) {
    engine::GameObject* go = tile.gameObject.Get();
    if (!go || go->activeSelf()) continue;
    go->SetActive(true);
    PlaceTile(tile, x);
    return;
  }
  MakeRandomTile(x);
}

// With centre 0, range 40 and separator 5 this places 16 tiles from -40 to 35. The end positions
// kept here leave out the random offsets; the next Update measures them again from the tiles
// themselves.
void EndlessTilesGenerator::RelayRow(float c) {
  float b = c - _range;
  _firstTilePosX = b;
  for (int made = 0; b < c + _range && made < kMaxStartTiles; ++made) {
    SpawnTile(b);
    _lastTilePosX = b;
    b += _separator;
  }
}

void EndlessTilesGenerator::Update() {
  const float c = CentreX();
  // The extremes start inverted, so the first active tile sets both.
  _firstTilePosX = std::numeric_limits<float>::max();
  _lastTilePosX = std::numeric_limits<float>::lowest();
  const float margin = _range + _separator + _randomOffset.x / 2;
  bool anyActive = false;
  for (const Tile& tile : _tiles) {
    engine::GameObject* go = tile.gameObject.Get();
    if (!go || !go->activeSelf()) continue;
    const float x = go->transform().position().x;
    // A tile added at an end lies less than one separator beyond the range before its random
    // offset, so it stays on here until the centre moves away from it.
    if (x > c + margin || x < c - margin) {
      go->SetActive(false);
      continue;
    }
    anyActive = true;
    _firstTilePosX = std::min(_firstTilePosX, x);
    _lastTilePosX = std::max(_lastTilePosX, x);
  }
  if (!anyActive) {
    RelayRow(c);
    return;
  }
  // With centre 0 and range 40, a last tile at 38 leads to a new one at 43, inside the default
  // margin of 45. The left end is looked at only once the right end reaches far enough.
  if (_lastTilePosX < c + _range) {
    _lastTilePosX += _separator;
    SpawnTile(_lastTilePosX);
  } else if (_firstTilePosX > c - _range) {
    _firstTilePosX -= _separator;
    SpawnTile(_firstTilePosX);
  }
}
