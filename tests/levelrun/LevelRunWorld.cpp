/*
 * Assembles the scenes of a headless run from engine objects and drives them in fixed physics
 * steps. The constructor points saving and resources at test folders, starts physics and registers
 * scene builders by name; opening a level then selects it, registers its builder and loads it. The
 * builders hold on to the world, reading its layout and filling its counters and logs when a scene
 * is built, so the layout has to be filled in before opening. The accessors search for the current
 * objects at each call, which keeps them correct after a reload replaces the scene's objects.
 */
#include "LevelRunWorld.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/ExtraStarManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerFactory.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/MainLoader.h"

namespace {

constexpr float kFloorTop = 0.0f;

// The box stays inactive while its tag, layer, position and collider are set, so activation sees
// the finished box and not a default-sized solid one. It is active on return, so components that
// callers add afterwards join a live object.
engine::GameObject* AddBox(engine::Scene& scene, const std::string& name, const char* tag, engine::Vector2 center,
                           engine::Vector2 size, const char* layer, bool trigger) {
    engine::GameObject* box = engine::GameObject::Create(name, &scene);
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

// A small trigger box on the pickup layer, at the height of the running character.
engine::GameObject* AddPickup(engine::Scene& scene, const std::string& name, float x) {
    // Centred 0.3 above the floor and 0.3 high, the trigger spans y 0.15 to 0.45.
    return AddBox(scene, name, "Untagged", {x, kFloorTop + 0.3f}, {0.3f, 0.3f}, "Pickups", true);
}

// The floor is centred on the finish and its width grows with the distance: finishX 12 gives a
// width of 64, from x = -20 to 44. Its centre lies half its height below kFloorTop, which puts the
// upper face at exactly y = 0.
void BuildLevel(engine::Scene& scene, const LevelLayout& layout) {
    engine::GameObject::Create("MainLoader", &scene)->AddComponent<MainLoader>();
    // A long neutral floor, so the run never ends by falling.
    AddBox(scene, "Floor", "NeutralPlatform", {layout.finishX, kFloorTop - 0.5f}, {2.0f * layout.finishX + 40.0f, 1.0f},
           "Ground", false);
    // Zero is a valid position; only negative values leave the block out. It is solid, stands on
    // the floor up to y = 2, and lacks the floor's NeutralPlatform tag.
    if (layout.deadlyBlockX >= 0.0f)
        AddBox(scene, "Deadly", "Untagged", {layout.deadlyBlockX, kFloorTop + 1.0f}, {0.5f, 2.0f}, "Ground", false);

    engine::GameObject* start = engine::GameObject::Create("PlayerStart", &scene);
    // Slightly above the floor's upper face, so the start point does not lie in the surface
    // itself.
    start->transform().SetPosition(engine::Vector3(layout.startX, kFloorTop + 0.01f, 0.0f));
    engine::GameObject* finishArea =
        AddBox(scene, "Finish", "Untagged", {layout.finishX, kFloorTop + 2.0f}, {0.5f, 4.0f}, "Finish", true);
    auto* finish = finishArea->AddComponent<LevelFinish>();
    finish->SetPlayerLayerMask(engine::LayerMask::GetMask({"Player"}));

    // Comes after the start and finish because EnvironmentManager is handed pointers to both.
    engine::GameObject* managers = engine::GameObject::Create("LevelManagers", &scene);
    auto* environment = managers->AddComponent<EnvironmentManager>();
    environment->SetPlayerStart(start);
    environment->SetLevelFinish(finish);
    environment->SetPlayerStartColor(layout.startColor);
    environment->SetHideAllObjectivePickups(layout.hideAllObjectivePickups);
    environment->SetUnlockExtraStar(layout.unlockExtraStar);
    environment->SetShowAllSpeedUpPickups(layout.showAllSpeedUpPickups);
    environment->SetUnlockAllPlatforms(layout.unlockAllPlatforms);
    // A switched-off manager is not added at all, while the pickups below are still built from
    // their own lists. That lets a test run a level that has no manager for a kind of pickup.
    if (layout.coinManager) managers->AddComponent<CoinManager>();
    if (layout.crystalManager) managers->AddComponent<CrystalManager>();
    if (layout.extraStarManager) managers->AddComponent<ExtraStarManager>();
    if (layout.checkpointX >= 0.0f) {
        managers->AddComponent<CheckpointManager>();
        engine::GameObject* area =
            AddBox(scene, "Checkpoint", "Untagged", {layout.checkpointX, kFloorTop + 1.0f}, {0.5f, 2.0f}, "Checkpoints", true);
        auto* checkpoint = area->AddComponent<Checkpoint>();
        checkpoint->SetPlayerLayerMask(engine::LayerMask::GetMask({"Player"}));
        checkpoint->SetTessilColor(TessilColor::Blue);
    }
    // Names count from 0 in list order, so coinXs = {4, 6} yields Coin0 at x = 4 and Coin1 at x =
    // 6. Tests find pickups by these names.
    for (size_t i = 0; i < layout.coinXs.size(); ++i)
        AddPickup(scene, "Coin" + std::to_string(i), layout.coinXs[i])->AddComponent<Coin>();
    for (size_t i = 0; i < layout.crystalXs.size(); ++i)
        AddPickup(scene, "Crystal" + std::to_string(i), layout.crystalXs[i])->AddComponent<Crystal>();
    if (layout.extraStar) AddPickup(scene, "ExtraStar", layout.extraStarX)->AddComponent<ExtraStar>();
}

// Runs again at each load of the code-built "Main", with new objects every time. Only the world
// persists between builds, so mainBuilds, calls and states accumulate over reloads.
void BuildMain(engine::Scene& scene, LevelRunWorld& world) {
    ++world.mainBuilds;
    engine::GameObject* managers = engine::GameObject::Create("GameManagers", &scene);
    managers->AddComponent<TimeManager>();
    managers->AddComponent<GameControlsManager>();
    managers->AddComponent<MainGameSetup>();
    PlayerParts player = PlayerFactory::Build(engine::Vector3(-50.0f, 5.0f, 0.0f), &scene);

    engine::GameObject* ui = engine::GameObject::Create("UI", &scene);
    auto* hud = ui->AddComponent<RecordingHud>();
    // Both recorders append to the same list, which preserves the order of HUD calls relative to
    // pause calls.
    hud->calls = &world.calls;
    auto* pause = ui->AddComponent<RecordingPauseScreen>();
    pause->calls = &world.calls;
    auto* core = managers->AddComponent<CoreManagers>();
    core->SetHUDManager(hud);
    core->SetPauseManager(pause);
    auto* parts = managers->AddComponent<MainGameParts>();
    parts->SetPlayer(player.controller, player.body);

    auto* run = engine::GameObject::Create("Gameplay", &scene)->AddComponent<GameplayManager>();
    // The handler is attached once AddComponent has returned, so a state change raised inside that
    // call would not be in the list.
    run->GameStateDidChangeEvent.Add([&world](GameplayManager::GameStateEnum s) { world.states.push_back(s); });
}

// Physics settings come from the shipped content even when the resource root is the fixture
// folder.
std::string ProjectSettingsPath() { return std::string(DICHROMA_CONTENT_DIR) + "/project.json"; }

}  // namespace

LevelRunWorld::LevelRunWorld(bool mainFromDocument) {
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
    // The game scene document and the player prefab come from the shipped content, and so does
    // the static data then.
    engine::Resources::SetRoot(mainFromDocument ? std::string(DICHROMA_CONTENT_DIR)
                                                : std::string(DICHROMA_TEST_FIXTURES) + "/levelrun");
    // Comes after the root change, so that resources loaded under an earlier root are dropped and
    // later loads read from the new one.
    engine::Resources::UnloadAll();
    engine::PhysicsSystem::Start(ProjectSettingsPath());
    // With the scene document no builder is registered under this name, so mainBuilds stays 0 and
    // calls and states stay empty.
    if (!mainFromDocument)
        engine::SceneManager::RegisterScene("Main", [this](engine::Scene& s) { BuildMain(s, *this); });
    // Empty scenes, enough for a run that moves on to one of these names to have something to
    // load.
    for (const char* name : {"LevelCompleteNarrow", "LevelSelection"})
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    // A persistent leaderboard stand-in, as the real one outlives scenes.
    engine::GameObject* leaderboards = engine::GameObject::Create("Leaderboards");
    // The raw pointer stays usable across scene loads because the object is marked to survive them
    // just below.
    scores = leaderboards->AddComponent<RecordingScoreReporter>();
    engine::Object::DontDestroyOnLoad(leaderboards);
}

// The body runs before the members are destroyed, so the shared paths are reset while the engine
// and the temporary folder still exist. Later tests then start from the shipped content instead of
// this world's fixtures.
LevelRunWorld::~LevelRunWorld() {
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    engine::Resources::UnloadAll();
    engine::Platform::ResetPersistentDataPath();
}

// The level is selected before its scene loads, so the run starts with the right numbers. An
// unknown level fails the assertion, which leaves only this function; the calling test carries on.
// The registered builder reads the layout at build time, so edits made after opening appear at the
// next reload.
void LevelRunWorld::Open(int worldNum, int levelNum) {
    MainGameSetup::Setup(worldNum, levelNum);
    const LevelStaticData* level = Data().LevelStaticData(worldNum, levelNum);
    ASSERT_NE(level, nullptr);
    engine::SceneManager::RegisterScene(level->SceneName(), [this](engine::Scene& s) { BuildLevel(s, layout); });
    GameScenesManager::LoadScene(level->SceneName());
    Frames(1);
}

void LevelRunWorld::Frames(int n) { engine.Step(n, engine::Time::fixedDeltaTime()); }

GameDataManager& LevelRunWorld::Data() { return *GameDataManager::Instance(); }

GameplayManager* LevelRunWorld::Run() const { return engine::Object::FindObjectOfType<GameplayManager>(); }

// Undefined stands for having no run, as before Open or in a scene without a GameplayManager, so a
// FramesUntil predicate can poll this across scene changes.
GameplayManager::GameStateEnum LevelRunWorld::State() const {
    GameplayManager* run = Run();
    return run ? run->GameState() : GameplayManager::GameStateEnum::Undefined;
}

// Null until a game scene has supplied its MainGameParts.
PlayerController* LevelRunWorld::Player() const {
    MainGameParts* parts = MainGameParts::Instance();
    return parts ? parts->PlayerController() : nullptr;
}

engine::Rigidbody2D* LevelRunWorld::PlayerBody() const {
    MainGameParts* parts = MainGameParts::Instance();
    return parts ? parts->PlayerRigidbody2D() : nullptr;
}

RecordingHud* LevelRunWorld::Hud() const { return engine::Object::FindObjectOfType<RecordingHud>(); }
RecordingPauseScreen* LevelRunWorld::PauseScreen() const { return engine::Object::FindObjectOfType<RecordingPauseScreen>(); }

std::string LevelRunWorld::ActiveScene() const { return GameScenesManager::ActiveSceneName(); }

// Only composes the path inside the folder set as the persistent data path; it does not check that
// the file exists.
std::string LevelRunWorld::SaveFile() const { return (folder / "GameDynamicData").string(); }
