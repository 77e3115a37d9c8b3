/*
 * Starts physics from the project settings, creates the manager objects and then drives the engine
 * one fixed step at a time, so that a test decides exactly how many steps pass between an input
 * and a check. The engine and input members are constructed before the constructor body runs,
 * which lets the body create game objects at once. Tests add boxes, spawn the player, then
 * alternate input calls with Frames; a death is stored under the number of the frame it happened
 * in.
 */
#include "PlayerTestWorld.h"

#include <string>

#include "engine/base/Time.h"
#include "engine/data/SceneDocument.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"

namespace {
std::string ProjectSettingsPath() {
#ifdef DICHROMA_CONTENT_DIR
    return std::string(DICHROMA_CONTENT_DIR) + "/project.json";
#else
    return std::string(DICHROMA_TEST_FIXTURES) + "/../../content/project.json";
#endif
}
}  // namespace

PlayerTestWorld::PlayerTestWorld() {
    engine::PhysicsSystem::Start(ProjectSettingsPath());
    // Scene documents and the reference remapping of Instantiate copies.
    engine::SceneDocument::Install();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    controls = managers->AddComponent<GameControlsManager>();
    timeManager = managers->AddComponent<TimeManager>();
}

PlayerTestWorld::~PlayerTestWorld() = default;

engine::GameObject* PlayerTestWorld::AddBox(const std::string& name, const std::string& tag, engine::Vector2 center,
                                            engine::Vector2 size, const char* layer, bool trigger) {
    engine::GameObject* box = engine::GameObject::Create(name);
    // Set up inactive, so the shape is built once with its final layer and size.
    box->SetActive(false);
    box->tag = tag;
    box->layer = engine::LayerMask::NameToLayer(layer);
    box->transform().SetPosition(engine::Vector3(center.x, center.y, 0.0f));
    auto* collider = box->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    box->SetActive(true);
    return box;
}

PlayerParts& PlayerTestWorld::SpawnPlayer(engine::Vector3 position, TessilColor color, bool playing) {
    // The parts are kept in the world's single player member and returned by reference, so a
    // second spawn overwrites what an earlier reference shows.
    player = PlayerFactory::Build(position);
    // The callback captures this world, so the world must stay in place for as long as the player
    // can report a death.
    player.controller->PlayerDidHitDeadlyElementEvent.Add([this](PlayerController&) { deathFrames.push_back(frame); });
    if (playing) {
        player.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        player.controller->SwitchColorToColor(color);
    } else {
        player.color->SetColor(color);
    }
    return player;
}

void PlayerTestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Counted before the step runs, so a death reported during the very first step is recorded
        // as frame 1, not 0.
        ++frame;
        engine.Step(1, engine::Time::fixedDeltaTime());
    }
}

void PlayerTestWorld::HoldJump(bool held) {
    if (held) {
        input.Press(engine::KeyCode::Space);
    } else {
        input.Release(engine::KeyCode::Space);
    }
}

void PlayerTestWorld::PressSwitch() { input.Tap(engine::KeyCode::LeftArrow); }

float PlayerTestWorld::StepLength() const { return engine::Time::fixedDeltaTime(); }
