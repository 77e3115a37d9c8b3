#pragma once
// PlayerMeshController: weights the character's animation layer 1 (the running-on-level-ground
// layer): 1 while grounded on a surface less than 30° from straight up with |horizontal
// velocity| above 0.1, else 0. Runs every frame.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"

class GroundedCheck;

namespace engine {
class Animator;
template <class T> class TypeInfo;
}

class PlayerMeshController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PlayerMeshController>& t);

    void SetReferences(GroundedCheck* groundCheck, engine::Rigidbody2D* playerBody);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<GroundedCheck> _groundCheck;
    engine::Ref<engine::Rigidbody2D> _playerBody;
    engine::Ref<engine::Animator> _animator;
};
