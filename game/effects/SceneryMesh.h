#pragma once
// SceneryMesh: a procedural background shape drawn on its own object (it adds the mesh renderer):
// mountain ranges behind the level and the pieces of the endless tile rows. The shape is built
// once, when the component wakes, from a seeded generator of its own (the game's random stream is
// left alone), so the same settings always give the same outline.
//
//   _shape   Mountains: a jagged range `_size.x` wide, peaks up to `_size.y` high, `_count` peaks
//            Rock:      an irregular boulder or sea stack `_size.x` wide, `_size.y` high, `_count`
//                       corners on its outline
//            Pillar:    a column `_size.x` wide and `_size.y` high with a wider cap
//            Tree:      a trunk and a stack of `_count` triangular crowns, `_size.y` tall
//            RoundTree: a short trunk under a lumpy round crown (`_count` corners)
//            Palm:      a leaning segmented trunk and `_count` drooping fronds
//            DeadTree:  a bare trunk with `_count` crooked branches
//            Grave:     a headstone with a rounded top, `_size.x` wide
//            Lantern:   a post with a lamp box `_size.x` across on top (give it `_emission`)
//            Ruin:      a broken wall of `_count` blocks of falling height and a fallen block
//   _size    width, height and depth (z) in world units; the shape stands on the object's origin
//            (its base at y = 0, centred on x = 0)
//   _seed    varies the outline
// Foot parts (trunks, the lantern's post and cap) are tinted by `_footTint` (a factor on the
// colour; white by default), so a tree is brown under a green crown with one material.
// Colour: the environment's colour (`_oceanColor`, `_greenColor`, `_jungleColor`,
// `_halloweenColor`, chosen at start like the fog; Ocean without an environment manager), shaded
// from `_baseShade` × colour at the foot to the full colour at the top, and lit and fogged by the
// "lit" shader like the level. Shapes of one colour share one material, so with
// `_staticBatching` on (pieces that stay put once placed, like the tile rows) they draw merged.
#include <cstdint>
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
template <class T>
class TypeInfo;
}

class SceneryMesh : public engine::Behaviour {
 public:
  enum class SceneryShapeEnum : int32_t {
    Mountains = 0, Rock = 1, Pillar = 2, Tree = 3, RoundTree = 4, Palm = 5, DeadTree = 6, Grave = 7, Lantern = 8, Ruin = 9
  };

  static void Describe(engine::TypeInfo<SceneryMesh>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Awake() override;
  void Start() override;

  // The shared material of a colour and emission (made on first use, kept for the program's life).
  static std::shared_ptr<engine::Material> SharedMaterial(engine::Color color, float emission);
  // The shape's mesh (vertex colours carry the foot-to-top shading), built without a GL context.
  static engine::Mesh Build(SceneryShapeEnum shape, engine::Vector3 size, int count, int seed, float baseShade,
                            engine::Color footTint = engine::Color{1, 1, 1, 1});

  SceneryShapeEnum _shape = SceneryShapeEnum::Rock;
  engine::Vector3 _size{2, 3, 1};
  int _count = 7;
  int _seed = 1;
  float _baseShade = 0.7f;
  float _emission = 0;
  engine::Color _footTint{1, 1, 1, 1};
  bool _staticBatching = false;
  // The colour baked into the vertex colours at start over a white material: the shapes of a row
  // share one material whatever their colours (one batch per cell instead of one per colour).
  // Colours above 1 make a part glow (a lantern's lamp).
  bool _bakeColor = false;

 private:
  bool _colorBaked = false;
  engine::Color _oceanColor{0.55f, 0.62f, 0.70f, 1};
  engine::Color _greenColor{0.45f, 0.62f, 0.45f, 1};
  engine::Color _jungleColor{0.30f, 0.50f, 0.36f, 1};
  engine::Color _halloweenColor{0.36f, 0.30f, 0.42f, 1};
};
