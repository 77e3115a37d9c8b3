#pragma once
// EndlessTilesGenerator: keeps a row of decorative tiles (background or floor pieces) along x around
// a moving centre (the camera or the character), so the row seems endless. Tiles are copies of
// randomly chosen templates, `_separator` apart, each with a random offset, scale and rotation.
// Tiles that fall more than `_range` + `_separator` + `_randomOffset`.x / 2 behind or ahead of the
// centre are switched off and reused for new positions; at most one tile is placed per frame, the
// right end first. The tile list only grows: once the row is made, moving creates nothing.
//
//   _centre        the object whose x the row follows (+ `_offsetX`); unset: the generator's own
//   _levelStartX   x of the first tile made at start [10]; the start row runs to centre + `_range`
//   _range         half-width of the covered stretch [40]      _separator  tile spacing [5]
//   _tileTemplates the kinds (each a template with a NumberTag; a copy's tag holds its kind's index)
//   _randomOffset  full width of the random position offset per axis [(0, 0, 0)]
//   _randomScale   per axis s: scale factor drawn in [1/s, s] [(1, 1, 1)]
//   _randomRotation full width of the random rotation per axis, degrees [(0, 0, 0)]
//
// When the centre jumps so far that no tile stays on, the row is laid again at once from
// centre - `_range` to centre + `_range`, reusing the switched-off tiles. A `_separator` of 0 or less
// would never advance the row: the generator logs an error and switches itself off.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/menus/NumberTag.h"

namespace engine {
template <class T>
class TypeInfo;
class GameObject;
}  // namespace engine

class EndlessTilesGenerator : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<EndlessTilesGenerator>& t);
  void Start() override;
  void Update() override;

  // Makes a copy of template k at x (null and the warning "Trying to create tile with invalid
  // number." when k is not a template index).
  engine::GameObject* CreateTile(int templateNumber, float x);

  struct Tile {
    engine::Ref<engine::GameObject> gameObject;
    engine::Vector3 initialLocalScale{1, 1, 1};
    engine::Vector3 initialLocalEulerAngles{0, 0, 0};
  };
  const std::vector<Tile>& tiles() const { return _tiles; }
  float lastTilePosX() const { return _lastTilePosX; }
  float firstTilePosX() const { return _firstTilePosX; }

  engine::Ref<engine::Transform> _centre;
  float _offsetX = 0;
  float _levelStartX = 10;
  float _range = 40;
  float _separator = 5;
  std::vector<engine::Ref<NumberTag>> _tileTemplates;
  engine::Vector3 _randomOffset{0, 0, 0};
  engine::Vector3 _randomScale{1, 1, 1};
  engine::Vector3 _randomRotation{0, 0, 0};

 private:
  float CentreX();
  void PlaceTile(const Tile& tile, float x);
  void SpawnTile(float x);
  void RelayRow(float centreX);
  engine::GameObject* MakeRandomTile(float x);
  std::vector<Tile> _tiles;
  float _lastTilePosX = 0;
  float _firstTilePosX = 0;
};
