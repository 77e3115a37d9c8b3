/*
 * Assembles the player from four game objects and returns pointers to their parts in PlayerParts.
 * Physics, input and rule components go on the root, while the animation components go on the
 * character child beneath it. Components that share an object can find each other in Awake;
 * references that cross objects are passed through setters here. Each setter call therefore has to
 * follow the AddComponent or Create call that produces its argument, and all of them come before
 * the root is activated.
 */
#include "game/gameplay/PlayerFactory.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/CharacterColorSwitchRotation.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerAutoSwitch.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMeshController.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

PlayerParts PlayerFactory::Build(engine::Vector3 position, engine::Scene* scene) {
    PlayerParts parts;
    engine::GameObject* root = engine::GameObject::Create("Player", scene);
    // Built inactive so that every Awake runs once the whole hierarchy and its references exist.
    root->SetActive(false);
    root->tag = "Player";
    int playerLayer = engine::LayerMask::NameToLayer("Player");
    // A negative index from the lookup is replaced by layer 0, so the root never carries a
    // negative layer.
    root->layer = playerLayer >= 0 ? playerLayer : 0;
    root->transform().SetPosition(position);
    parts.root = root;

    parts.body = root->AddComponent<engine::Rigidbody2D>();
    // PlayerJump pushes with forces, so its lift depends on this mass: a force of 5 on 0.1 kg
    // accelerates the body by 50 m/s². PlayerMovement writes velocity directly and is unaffected
    // by it.
    parts.body->SetMass(kMass);
    parts.body->SetGravityScale(kGravityScale);
    parts.body->SetFreezeRotation(true);

    parts.collider = root->AddComponent<engine::CircleCollider2D>();
    parts.collider->SetRadius(kBodyRadius);
    // Raising the centre by one radius puts the lowest point of the circle on the origin. With
    // radius 0.3 and a position of y = 1, the body spans y = 1 to 1.6.
    parts.collider->SetOffset(engine::Vector2(0.0f, kBodyRadius));
    engine::PhysicsMaterial2D material;
    material.friction = 0.0f;
    material.bounciness = 0.0f;
    parts.collider->SetSharedMaterial(material);

    parts.groundedCheck = root->AddComponent<GroundedCheck>();
    parts.groundedCheck->SetGroundLayerMask(engine::LayerMask::GetMask({"Ground"}));
    parts.movement = root->AddComponent<PlayerMovement>();
    // The force defaults to 0 in PlayerMovement, so without this call the run would never
    // accelerate. With friction 0.9 and a step of 0.02 s, 25 gives a top speed of 0.9 × 25 × 0.02
    // / 0.1 = 4.5.
    parts.movement->SetForce(kForce);
    // Has to share the root with GroundedCheck and the rigidbody, because its Awake looks both up
    // with GetComponent.
    parts.jump = root->AddComponent<PlayerJump>();
    parts.color = root->AddComponent<PlayerColor>();
    parts.lateColorSwitchBoost = root->AddComponent<LateColorSwitchBoost>();
    parts.speedUpPickupPlayerBoost = root->AddComponent<SpeedUpPickupPlayerBoost>();
    parts.areaDetector = root->AddComponent<AreaDetector>();
    parts.areaDetector->SetAreaAffectorLayerMask(engine::LayerMask::GetMask({"Areas"}));
    parts.autoSwitch = root->AddComponent<PlayerAutoSwitch>();
    parts.autoSwitch->SetGateLayerMask(engine::LayerMask::GetMask({"AutoSwitchGates"}));

    engine::GameObject* character = engine::GameObject::Create("Character", scene);
    character->transform().SetParent(&root->transform(), false);
    parts.character = character;
    parts.animator = character->AddComponent<engine::Animator>();
    parts.animEvents = character->AddComponent<CharacterAnimEvents>();
    parts.switchRotation = character->AddComponent<CharacterColorSwitchRotation>();

    engine::GameObject* skateboard = engine::GameObject::Create("Skateboard", scene);
    skateboard->transform().SetParent(&character->transform(), false);
    skateboard->SetActive(false);
    parts.skateboard = skateboard;

    engine::GameObject* effect = engine::GameObject::Create("GroundDeathEffect", scene);
    effect->transform().SetParent(&root->transform(), false);
    parts.groundDeathEffect = effect->AddComponent<GroundDeathEffect>();

    parts.controller = root->AddComponent<PlayerController>();
    parts.controller->SetCharacter(character);
    parts.controller->SetGroundDeathEffect(parts.groundDeathEffect);
    parts.controller->SetAreaDetector(parts.areaDetector);

    parts.animsController = character->AddComponent<CharacterAnimsController>();
    parts.animsController->SetReferences(parts.groundedCheck, parts.jump, parts.body, parts.speedUpPickupPlayerBoost,
                                         skateboard);
    // Belongs on the character, since its Awake fetches the Animator from its own object. The
    // ground check and body live on the root and so must be passed in.
    parts.meshController = character->AddComponent<PlayerMeshController>();
    parts.meshController->SetReferences(parts.groundedCheck, parts.body);
    parts.switchRotation->SetPlayerColor(parts.color);

    root->SetActive(true);
    return parts;
}
