#include "game/gameplay/LevelBuilder.h"

#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "engine/audio/AudioClip.h"
#include "game/audio/MusicStarter.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/ExtraStarManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/BodySinMove.h"
#include "game/gameplay/BodySinMoveAndRotation.h"
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/menus/MainLoader.h"
#include "game/gameplay/LevelDescription.h"

namespace {

struct Palette {
    std::shared_ptr<engine::Material> red, blue, neutral, deadly;

    Palette() {
        red = Make(LevelBuilder::kRedColor, 1);
        blue = Make(LevelBuilder::kBlueColor, 2);
        neutral = Make(LevelBuilder::kNeutralColor, 0);
        deadly = Make(LevelBuilder::kDeadlyColor, 0);
    }
    static std::shared_ptr<engine::Material> Make(engine::Color color, float pattern) {
        auto m = std::make_shared<engine::Material>("lit");
        m->SetColor("_Color", color);
        m->SetFloat("_Pattern", pattern);
        return m;
    }
    const std::shared_ptr<engine::Material>& ForTag(const std::string& tag) const {
        if (tag == LevelDescription::kRedTag) return red;
        if (tag == LevelDescription::kBlueTag) return blue;
        if (tag == LevelDescription::kNeutralTag) return neutral;
        return deadly;
    }
};

// Created inactive so colliders build their shapes once, with the final layer and size.
engine::GameObject* NewObject(std::string name, engine::Scene& scene, const char* layer, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), &scene);
    go->SetActive(false);
    go->layer = engine::LayerMask::NameToLayer(layer);
    go->transform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
    return go;
}

engine::GameObject* NewTriggerBox(const char* name, engine::Scene& scene, const char* layer, engine::Vector2 centre,
                                  engine::Vector2 size) {
    engine::GameObject* go = NewObject(name, scene, layer, centre);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
}

engine::MeshRenderer* AddOutlineMesh(engine::GameObject* go, const std::vector<engine::Vector2>& outline,
                                    const std::shared_ptr<engine::Material>& material) {
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::make_shared<engine::Mesh>(engine::Mesh::ExtrudedPolygon(outline, LevelBuilder::kPlatformDepth));
    renderer->material = material;
    return renderer;
}

engine::GameObject* NewPickup(const char* name, engine::Scene& scene, engine::Vector2 position) {
    engine::GameObject* go = NewObject(name, scene, "Pickups", position);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(LevelBuilder::kPickupRadius);
    circle->SetIsTrigger(true);
    return go;
}

template <class T>
void AddPickups(const std::vector<LevelDescription::Pickup>& pickups, const char* name, engine::Scene& scene,
                std::vector<engine::GameObject*>& out) {
    for (const LevelDescription::Pickup& p : pickups) {
        engine::GameObject* go = NewPickup(name, scene, p.position);
        go->AddComponent<T>();
        out.push_back(go);
    }
}

// Falling and moving platforms become kinematic bodies moved by their component (dropping
// straight, without turning); a locked platform gets a PlatformLock on an object of its own.
void AddSetPiece(const LevelDescription::Platform& p, engine::GameObject* platform, engine::Scene& scene,
                 const Palette& palette, LevelObjects& out, std::vector<engine::GameObject*>& built) {
    auto* body = platform->GetComponent<engine::Rigidbody2D>();
    if (p.falling || p.mover != LevelDescription::MoverEnum::None) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
        body->SetFreezeRotation(p.falling);
    }
    if (p.falling)
        platform->AddComponent<MakeDynamicWhenPlayerIsClose>()->Setup(body, p.triggerDistance, p.disableDistance);
    const engine::Vector3 offset(p.moverOffset.x, p.moverOffset.y, 0.0f);
    if (p.mover == LevelDescription::MoverEnum::BodySinMove)
        platform->AddComponent<BodySinMove>()->Setup(offset, p.moverSpeed, p.moverTimingOffset);
    if (p.mover == LevelDescription::MoverEnum::BodySinMoveAndRotation)
        platform->AddComponent<BodySinMoveAndRotation>()->Setup(offset, p.moverRotationOffset, p.moverSpeed,
                                                                p.moverTimingOffset, p.moverUsePlayerDistance);
    if (p.locked) {
        engine::GameObject* lock = NewObject("PlatformLock " + std::to_string(p.id), scene, "Default", p.centre);
        lock->AddComponent<PlatformLock>()->Setup(platform, platform->GetComponent<engine::MeshRenderer>(),
                                                  palette.ForTag(p.lockedTag), p.lockedTag, p.hideOnUnlock);
        out.platformLocks.push_back(lock);
        built.push_back(lock);
    }
    out.setPiecePlatforms.push_back(platform);
}

}  // namespace

// The world's track, kept playing across deaths and restarts of its levels.
static void AddWorldMusic(engine::Scene& scene, int environment, std::vector<engine::GameObject*>& built) {
    static constexpr const char* kWorldMusic[] = {"music/Ocean", "music/Green", "music/Jungle", "music/Halloween"};
    static constexpr float kWorldMusicVolume = 0.45f;  // under the effects (docs/audio.md)
    if (environment < 0 || environment >= static_cast<int>(std::size(kWorldMusic))) environment = 0;
    engine::AudioClip* track = engine::AudioClip::Load(kWorldMusic[environment]);
    if (track == nullptr) return;  // logged; the level plays without music
    engine::GameObject* music = NewObject("Music", scene, "Default", {});
    music->AddComponent<MusicStarter>()->Setup({track}, kWorldMusicVolume, true, true, true);
    built.push_back(music);
}

LevelObjects LevelBuilder::Build(const LevelDescription& level, engine::Scene& scene) {
    const Palette palette;
    const int playerLayerMask = 1 << engine::LayerMask::NameToLayer("Player");
    LevelObjects out;
    std::vector<engine::GameObject*> built;

    engine::GameObject* loader = NewObject("MainLoader", scene, "Default", {});
    loader->AddComponent<MainLoader>();
    built.push_back(loader);

    out.playerStart = NewObject("PlayerStart", scene, "Default", level.playerStart);
    built.push_back(out.playerStart);
    out.finish = NewTriggerBox("LevelFinish", scene, "Finish", level.finish.centre, level.finish.size);
    auto* finish = out.finish->AddComponent<LevelFinish>();
    finish->SetPlayerLayerMask(playerLayerMask);
    built.push_back(out.finish);

    engine::GameObject* managers = NewObject("LevelManagers", scene, "Default", {});
    auto* environment = managers->AddComponent<EnvironmentManager>();
    environment->SetEnvironmentType(static_cast<EnvironmentManager::EnvironmentTypeEnum>(level.environment));
    environment->SetPlayerStartColor(level.playerStartColor);
    environment->SetShowAllSpeedUpPickups(level.showAllSpeedUpPickups);
    environment->SetHideAllObjectivePickups(level.hideAllObjectivePickups);
    environment->SetUnlockAllPlatforms(level.unlockAllPlatforms);
    environment->SetUnlockExtraStar(level.unlockExtraStar);
    environment->SetPlayerStart(out.playerStart);
    environment->SetLevelFinish(finish);
    managers->AddComponent<CheckpointManager>();
    managers->AddComponent<CoinManager>();
    managers->AddComponent<CrystalManager>();
    managers->AddComponent<ExtraStarManager>();
    managers->AddComponent<SpeedUpPickupManager>();
    managers->AddComponent<PlatformLockManager>();
    built.push_back(managers);
    AddWorldMusic(scene, static_cast<int>(level.environment), built);

    for (const LevelDescription::Platform& p : level.platforms) {
        std::string name = p.name.empty() ? "Platform " + std::to_string(p.id) : p.name;
        engine::GameObject* go = NewObject(std::move(name), scene, "Ground", p.centre);
        go->tag = p.tag;
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Static);
        if (p.isBox) {
            go->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
        } else {
            go->AddComponent<engine::PolygonCollider2D>()->SetPoints(p.outline);
        }
        if (p.IsSetPiece()) {
            // It moves or changes its look: a renderer of its own, never merged into a static batch.
            AddOutlineMesh(go, p.outline, palette.ForTag(p.tag));
            out.platforms.push_back(go);
            AddSetPiece(p, go, scene, palette, out, built);
            continue;
        }
        // Ordinary platforms never move: drawn merged with the others of their colour.
        AddOutlineMesh(go, p.outline, palette.ForTag(p.tag))->staticBatching = true;
        out.platforms.push_back(go);
    }
    for (const LevelDescription::Checkpoint& c : level.checkpoints) {
        engine::GameObject* go = NewTriggerBox("Checkpoint", scene, "Checkpoints", c.centre, c.size);
        auto* checkpoint = go->AddComponent<Checkpoint>();
        checkpoint->SetTessilColor(c.color);
        checkpoint->SetPlayerLayerMask(playerLayerMask);
        out.checkpoints.push_back(go);
    }
    for (const LevelDescription::ForceArea& a : level.areas) {
        engine::GameObject* go = NewTriggerBox("Area", scene, "Areas", a.centre, a.size);
        auto* affector = go->AddComponent<AreaAffector>();
        affector->SetAreaTypeMask(a.areaTypeMask);
        affector->SetForce(engine::Vector3(a.force.x, a.force.y, 0.0f));
        out.areas.push_back(go);
    }
    for (const LevelDescription::Area& g : level.autoSwitchGates)
        out.autoSwitchGates.push_back(NewTriggerBox("AutoSwitchGate", scene, "AutoSwitchGates", g.centre, g.size));
    AddPickups<Coin>(level.coins, "Coin", scene, out.coins);
    AddPickups<Crystal>(level.crystals, "Crystal", scene, out.crystals);
    AddPickups<ExtraStar>(level.extraStars, "ExtraStar", scene, out.extraStars);
    for (const LevelDescription::SpeedUpPickup& s : level.speedUpPickups) {
        engine::GameObject* go = NewPickup("SpeedUpPickup", scene, s.position);
        go->AddComponent<SpeedUpPickup>()->Setup(static_cast<SpeedUpPickup::SpeedUpPickupTypeEnum>(s.pickupType),
                                                 s.objectivesToUnlock);
        out.speedUpPickups.push_back(go);
    }
    for (const LevelDescription::Decoration& d : level.decorations) {
        engine::GameObject* go = NewObject("Decoration", scene, "Decoration", d.centre);
        AddOutlineMesh(go, d.outline, palette.neutral)->staticBatching = true;
        built.push_back(go);
    }

    for (auto* list : {&out.platforms, &out.checkpoints, &out.areas, &out.autoSwitchGates, &out.coins, &out.crystals,
                       &out.extraStars, &out.speedUpPickups})
        built.insert(built.end(), list->begin(), list->end());
    for (engine::GameObject* go : built) go->SetActive(true);
    return out;
}
