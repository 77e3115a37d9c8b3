#pragma once
// PlayerFactory: builds the player character in code, the same hierarchy as
// content/prefabs/Player.prefab.json, for tests, tools and scenes built without documents.
//
//   Player                       layer "Player", tag "Player"; origin at the feet
//     Rigidbody2D                dynamic, rotation frozen, mass kMass, gravity scale kGravityScale
//     CircleCollider2D           radius kBodyRadius, centred kBodyRadius above the origin,
//                                frictionless and not bouncy (the run owns horizontal speed)
//     GroundedCheck              cast against the "Ground" layer
//     PlayerMovement             _force kForce
//     PlayerJump, PlayerColor, LateColorSwitchBoost, SpeedUpPickupPlayerBoost
//     AreaDetector               "Areas" layer;  PlayerAutoSwitch: "AutoSwitchGates" layer
//     PlayerController           added last, so its look-ups find every sibling
//     Character                  the model: Animator, CharacterAnimsController,
//                                PlayerMeshController, CharacterAnimEvents,
//                                CharacterColorSwitchRotation
//       Skateboard               hidden until skating
//     GroundDeathEffect
//
//   PlayerParts parts = PlayerFactory::Build(engine::Vector3(0, 1, 0));
//
// The figures these values give (top speed, jump heights, air times) are in docs/player.md.
#include "engine/base/Math.h"

namespace engine {
class Animator;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class Scene;
}  // namespace engine

class AreaDetector;
class CharacterAnimsController;
class CharacterAnimEvents;
class CharacterColorSwitchRotation;
class GroundDeathEffect;
class GroundedCheck;
class LateColorSwitchBoost;
class PlayerAutoSwitch;
class PlayerColor;
class PlayerController;
class PlayerJump;
class PlayerMeshController;
class PlayerMovement;
class SpeedUpPickupPlayerBoost;

struct PlayerParts {
    engine::GameObject* root = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* collider = nullptr;
    GroundedCheck* groundedCheck = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerJump* jump = nullptr;
    PlayerColor* color = nullptr;
    LateColorSwitchBoost* lateColorSwitchBoost = nullptr;
    SpeedUpPickupPlayerBoost* speedUpPickupPlayerBoost = nullptr;
    AreaDetector* areaDetector = nullptr;
    PlayerAutoSwitch* autoSwitch = nullptr;
    PlayerController* controller = nullptr;
    engine::GameObject* character = nullptr;
    engine::Animator* animator = nullptr;
    CharacterAnimsController* animsController = nullptr;
    PlayerMeshController* meshController = nullptr;
    CharacterAnimEvents* animEvents = nullptr;
    CharacterColorSwitchRotation* switchRotation = nullptr;
    engine::GameObject* skateboard = nullptr;
    GroundDeathEffect* groundDeathEffect = nullptr;
};

class PlayerFactory {
public:
    // Tuning of the shipped character (kept equal to the prefab's values).
    static constexpr float kForce = 25.0f;          // forward acceleration, m/s²
    static constexpr float kMass = 0.1f;            // kg: the held-jump forces act on this
    static constexpr float kGravityScale = 1.5f;    // × world gravity
    static constexpr float kBodyRadius = 0.3f;      // m

    static PlayerParts Build(engine::Vector3 position, engine::Scene* scene = nullptr);
};
