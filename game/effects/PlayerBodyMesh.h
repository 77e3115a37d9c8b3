#pragma once
// PlayerBodyMesh: draws the character as a small rounded body in its current colour, until the
// animated model exists. Put on the character's model object (the player's "Character" child); it
// adds the mesh renderer itself and follows the player's colour changes.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/render/Material.h"
#include "game/gameplay/TessilColor.h"

namespace engine {
template <class T>
class TypeInfo;
class MeshRenderer;
}  // namespace engine
class PlayerColor;

class PlayerBodyMesh : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PlayerBodyMesh>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  float _radius = 0.28f;
  float _height = 0.6f;
  engine::Color _redColor{0.93f, 0.27f, 0.30f, 1};
  engine::Color _blueColor{0.20f, 0.48f, 0.95f, 1};

 private:
  void PlayerColorDidChange(TessilColor color, bool initialChange);
  std::shared_ptr<engine::Material> _material;
  engine::Ref<PlayerColor> _playerColor;
};
