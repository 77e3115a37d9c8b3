/*
 * Builds a level scene from a LevelDescription. Build makes each root object switched off, adds
 * its colliders, renderers and components, and records it either in a list of LevelObjects or in
 * the local `built` vector. The lists are joined to `built` at the end, and one last loop switches
 * the roots on, so components can rely on the whole level being in place by then. A Palette made
 * once for each Build holds the shared surface materials, which platforms, locks, checkpoint flags
 * and decorations pick by tag or colour. The helpers depend on order: a platform needs its body
 * and renderer before AddSetPiece looks them up, and the managers are switched on before the
 * objects in the lists.
 */
#include "game/gameplay/LevelBuilder.h"

#include <algorithm>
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
#include "game/effects/CheckpointMarker.h"
#include "game/effects/LevelArt.h"
#include "game/effects/PickupAnimation.h"
#include "game/effects/PickupVisual.h"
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
#include "game/gameplay/IntroTutorial.h"
#include "game/gameplay/RangeRegionManager.h"
#include "game/gameplay/TextTutorialRegion.h"
#include "game/gameplay/Tutorial1.h"
#include "game/gameplay/Tutorial2.h"
#include "game/menus/MainLoader.h"
#include "game/gameplay/LevelDescription.h"

namespace {

// The surface materials of one level. Platforms with the same tag point at the same Material, so a
// change made to one of these materials shows on all of them. The objects hold shared pointers, so
// the materials outlive the Palette, which is gone when Build returns.
struct Palette {
    std::shared_ptr<engine::Material> red, blue, neutral, deadly, locked;
    std::shared_ptr<engine::Material> fallingRed, fallingBlue, fallingNeutral;

    explicit Palette(int environment) {
        const engine::Color neutralColor = LevelBuilder::NeutralColor(environment);
        red = Make(LevelBuilder::kRedColor, LevelBuilder::kPatternStripes);
        blue = Make(LevelBuilder::kBlueColor, LevelBuilder::kPatternDots);
        neutral = Make(neutralColor, LevelBuilder::kPatternPlain);
        deadly = Make(LevelBuilder::kDeadlyColor, LevelBuilder::kPatternHazard);
        locked = Make(LevelBuilder::kLockedColor, LevelBuilder::kPatternGrate);
        // A falling pattern is the sum of two values: stripes 1 plus cracked 10 gives 11, dots
        // give 12 and plain gives 10. Base patterns therefore have to stay below 10 for the two
        // parts to remain distinct. No cracked version of the deadly material exists, because
        // ForFalling returns `deadly` as it is.
        fallingRed = Make(LevelBuilder::kRedColor, LevelBuilder::kPatternStripes + LevelBuilder::kPatternCracked);
        fallingBlue = Make(LevelBuilder::kBlueColor, LevelBuilder::kPatternDots + LevelBuilder::kPatternCracked);
        fallingNeutral = Make(neutralColor, LevelBuilder::kPatternPlain + LevelBuilder::kPatternCracked);
    }
    // Returns a new material on each call, so a caller such as the area tints can alter its result
    // without touching the palette.
    static std::shared_ptr<engine::Material> Make(engine::Color color, float pattern) {
        auto m = std::make_shared<engine::Material>("lit");
        m->SetColor("_Color", color);
        m->SetFloat("_Pattern", pattern);
        m->SetFloat("_Emission", 0.0f);
        return m;
    }
    // Any tag other than the three safe ones counts as deadly. LevelDescription::TagForSurface
    // passes an unknown surface name through as the tag, so a surface "lava" arrives here as
    // "lava" and gets the hazard material, with no list of deadly names to maintain.
    const std::shared_ptr<engine::Material>& ForTag(const std::string& tag) const {
        if (tag == LevelDescription::kRedTag) return red;
        if (tag == LevelDescription::kBlueTag) return blue;
        if (tag == LevelDescription::kNeutralTag) return neutral;
        return deadly;
    }
    // A locked platform while locked: a safe locked surface keeps its colour, a deadly one shows
    // the grate of a closed door rather than the spikes of a trap.
    const std::shared_ptr<engine::Material>& ForLockedTag(const std::string& tag) const {
        // With the default lockedSurface "locked" the tag is "locked", which is not safe, so the
        // grate is chosen. A lockedSurface of "red" gives the ordinary red material instead.
        return IsSafe(tag) ? ForTag(tag) : locked;
    }
    const std::shared_ptr<engine::Material>& ForFalling(const std::string& tag) const {
        if (tag == LevelDescription::kRedTag) return fallingRed;
        if (tag == LevelDescription::kBlueTag) return fallingBlue;
        if (tag == LevelDescription::kNeutralTag) return fallingNeutral;
        return deadly;
    }
    // Must name the same tags as ForTag and ForFalling. A new safe tag added in just one of these
    // places would give a platform a safe colour with metal teeth, or the hazard bands with a safe
    // lip.
    static bool IsSafe(const std::string& tag) {
        return tag == LevelDescription::kRedTag || tag == LevelDescription::kBlueTag || tag == LevelDescription::kNeutralTag;
    }
};

// Created inactive so colliders build their shapes once, with the final layer and size.
engine::GameObject* NewObject(std::string name, engine::Scene& scene, const char* layer, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), &scene);
    // The object stays off while callers add and set up its components. Build switches on what
    // reaches `built`, directly or through one of the lists joined to it, so a new kind of object
    // that is put in neither place stays off.
    go->SetActive(false);
    go->layer = engine::LayerMask::NameToLayer(layer);
    go->transform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
    return go;
}

// `centre` becomes the object's position and the box keeps its full `size` around it, which is why
// children of such an object find the area's floor at a local y of minus half the height.
engine::GameObject* NewTriggerBox(const char* name, engine::Scene& scene, const char* layer, engine::Vector2 centre,
                                  engine::Vector2 size) {
    engine::GameObject* go = NewObject(name, scene, layer, centre);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
}

// The platform's prism, dressed for its surface: a deadly surface grows metal teeth on its upper
// and lower edges, a safe one a light lip along its top edges and a shadow band under its bottom.
engine::MeshRenderer* AddOutlineMesh(engine::GameObject* go, const std::vector<engine::Vector2>& outline,
                                    const std::shared_ptr<engine::Material>& material, bool deadly) {
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // The outline is relative to the object's position, as LevelDescription stores it. If the
    // extrusion yields no vertices, the teeth or trim are skipped and the object still gets a
    // renderer, with an empty mesh, so later GetComponent calls find one.
    engine::Mesh mesh = engine::Mesh::ExtrudedPolygon(outline, LevelBuilder::kPlatformDepth);
    if (!mesh.positions.empty()) {
        if (deadly) {
            LevelArt::AppendSpikes(mesh, outline, LevelBuilder::kPlatformDepth);
        } else {
            LevelArt::AppendEdgeTrim(mesh, outline, LevelBuilder::kPlatformDepth);
        }
        // The appended geometry alters the mesh after it was made, so it is marked as changed
        // before the renderer takes it over.
        mesh.MarkChanged();
    }
    renderer->mesh = std::make_shared<engine::Mesh>(std::move(mesh));
    renderer->material = material;
    return renderer;
}

// Copies the parent's layer at this moment, so the parent's layer has to be set first. The child
// is not switched off here and is not added to `built`: it relies on its root for being shown. The
// local position is set after the parent, so that it is measured from the parent.
engine::GameObject* NewChild(const char* name, engine::GameObject* parent, engine::Vector3 localPosition) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->scene());
    go->layer = parent->layer;
    go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

// For decorative parts such as the gate, the flags and the area tints, which cast no shadows.
// Platforms go through AddOutlineMesh, which leaves the shadow setting alone.
engine::MeshRenderer* AddRenderer(engine::GameObject* go, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material) {
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = std::move(material);
    renderer->castShadows = false;
    return renderer;
}

// The drawn pickup and its pick-up animation: a child "Visual" that idles and a child
// "PickUpAnimation", off until the pickup enables it.
engine::GameObject* AddPickupArt(engine::GameObject* pickup, LevelArt::PickupKind kind) {
    engine::GameObject* visual = NewChild("Visual", pickup, {0, 0, 0});
    visual->AddComponent<PickupVisual>()->SetKind(kind);
    engine::GameObject* animation = NewChild("PickUpAnimation", pickup, {0, 0, 0});
    // The animation is given the visual's component, so the visual and its PickupVisual have to
    // exist before this line.
    animation->AddComponent<PickupAnimation>()->SetTarget(visual->GetComponent<PickupVisual>());
    // Build's last loop touches the roots alone, so this child remains off when its pickup is
    // switched on.
    animation->SetActive(false);
    return animation;
}

engine::GameObject* NewPickup(const char* name, engine::Scene& scene, engine::Vector2 position) {
    engine::GameObject* go = NewObject(name, scene, "Pickups", position);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(LevelBuilder::kPickupRadius);
    circle->SetIsTrigger(true);
    return go;
}

// T is the pickup's component and needs a SetDeathAnimation that takes the animation object. The
// new objects are appended to `out` in the order of `pickups`. Boost pickups have their own loop
// in Build, because they also need a type and an objective count.
template <class T>
void AddPickups(const std::vector<LevelDescription::Pickup>& pickups, const char* name, LevelArt::PickupKind kind,
                engine::Scene& scene, std::vector<engine::GameObject*>& out) {
    for (const LevelDescription::Pickup& p : pickups) {
        engine::GameObject* go = NewPickup(name, scene, p.position);
        engine::GameObject* animation = AddPickupArt(go, kind);
        go->AddComponent<T>()->SetDeathAnimation(animation);
        out.push_back(go);
    }
}

// Takes the type as an int because LevelDescription and SpeedUpPickup each have their own enum for
// it. Bolt and any value that is not Skate or SlowTime are drawn as a bolt.
LevelArt::PickupKind KindOfBoost(int type) {
    switch (static_cast<SpeedUpPickup::SpeedUpPickupTypeEnum>(type)) {
        case SpeedUpPickup::SpeedUpPickupTypeEnum::Skate: return LevelArt::PickupKind::Skate;
        case SpeedUpPickup::SpeedUpPickupTypeEnum::SlowTime: return LevelArt::PickupKind::SlowTime;
        default: return LevelArt::PickupKind::Bolt;
    }
}

// An area's tint: a shallow translucent volume whose colour tells its kind (a push, no gravity,
// no friction, no acceleration; the first that applies, in that order).
engine::Color AreaTint(const LevelDescription::ForceArea& a) {
    // A force of any direction wins over the flags: an area with force (0, 5) and no gravity gets
    // the push colour. The squared length avoids a square root and is zero just when both parts
    // are. An area with neither a force nor a gravity or friction flag falls through to the last
    // colour, even when its mask is 0.
    if (a.force.sqrMagnitude() > 0.0f) return {0.55f, 1.0f, 0.70f, 0.2f};
    if ((a.areaTypeMask & static_cast<int>(AreaAffector::AreaTypeEnum::NoGravity)) != 0) return {0.80f, 0.62f, 1.0f, 0.22f};
    if ((a.areaTypeMask & static_cast<int>(AreaAffector::AreaTypeEnum::NoFriction)) != 0) return {0.62f, 0.95f, 1.0f, 0.22f};
    return {1.0f, 0.82f, 0.45f, 0.2f};
}

// Falling and moving platforms become kinematic bodies moved by their component (dropping
// straight, without turning); a locked platform gets a PlatformLock on an object of its own.
void AddSetPiece(const LevelDescription::Platform& p, engine::GameObject* platform, engine::Scene& scene,
                 const Palette& palette, LevelObjects& out, std::vector<engine::GameObject*>& built) {
    // The platform must already have its Rigidbody2D and, if it is locked, its MeshRenderer, since
    // both are looked up here and used without a null check.
    auto* body = platform->GetComponent<engine::Rigidbody2D>();
    // A platform that is locked but neither falls nor moves skips this block and keeps the static
    // body that Build gave it.
    if (p.falling || p.mover != LevelDescription::MoverEnum::None) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
        // Rotation is frozen for a falling platform and left free for a moving one, because
        // BodySinMoveAndRotation has to turn its body.
        body->SetFreezeRotation(p.falling);
    }
    if (p.falling)
        platform->AddComponent<MakeDynamicWhenPlayerIsClose>()->Setup(body, p.triggerDistance, p.disableDistance);
    const engine::Vector3 offset(p.moverOffset.x, p.moverOffset.y, 0.0f);
    // `mover` holds one value, so at most one of the two sine components is added. The reader
    // refuses a platform that both falls and moves, so the body also never gets
    // MakeDynamicWhenPlayerIsClose and a mover together.
    if (p.mover == LevelDescription::MoverEnum::BodySinMove)
        platform->AddComponent<BodySinMove>()->Setup(offset, p.moverSpeed, p.moverTimingOffset);
    if (p.mover == LevelDescription::MoverEnum::BodySinMoveAndRotation)
        platform->AddComponent<BodySinMoveAndRotation>()->Setup(offset, p.moverRotationOffset, p.moverSpeed,
                                                                p.moverTimingOffset, p.moverUsePlayerDistance);
    if (p.locked) {
        // The lock shares the platform's id and centre but is a separate root, so switching the
        // platform off would not switch off its PlatformLock.
        engine::GameObject* lock = NewObject("PlatformLock " + std::to_string(p.id), scene, "Default", p.centre);
        lock->AddComponent<PlatformLock>()->Setup(platform, platform->GetComponent<engine::MeshRenderer>(),
                                                  palette.ForLockedTag(p.lockedTag), p.lockedTag, p.hideOnUnlock);
        // The lock goes into `built` here because `platformLocks` is not among the lists Build
        // joins at the end. The platform is in `out.platforms` already, so AddSetPiece lists it in
        // `setPiecePlatforms` and leaves `built` alone.
        out.platformLocks.push_back(lock);
        built.push_back(lock);
    }
    out.setPiecePlatforms.push_back(platform);
}

}  // namespace

// The world's track, kept playing across deaths and restarts of its levels.
static void AddWorldMusic(engine::Scene& scene, int environment, std::vector<engine::GameObject*>& built) {
    // Indexed by the environment's number, so the order must match the order of environment names
    // in LevelDescription::FromMap: "Jungle" is choice 2 there and picks "music/Jungle" here.
    static constexpr const char* kWorldMusic[] = {"music/Ocean", "music/Green", "music/Jungle", "music/Halloween"};
    static constexpr float kWorldMusicVolume = 0.45f;  // under the effects (docs/audio.md)
    // An environment outside the table, such as 4 or -1, plays the first track, just as
    // NeutralColor gives an unknown environment its default colour.
    if (environment < 0 || environment >= static_cast<int>(std::size(kWorldMusic))) environment = 0;
    engine::AudioClip* track = engine::AudioClip::Load(kWorldMusic[environment]);
    if (track == nullptr) return;  // logged; the level plays without music
    engine::GameObject* music = NewObject("Music", scene, "Default", {});
    music->AddComponent<MusicStarter>()->Setup({track}, kWorldMusicVolume, true, true, true);
    built.push_back(music);
}

engine::Color LevelBuilder::NeutralColor(int environment) {
    switch (static_cast<EnvironmentManager::EnvironmentTypeEnum>(environment)) {
        case EnvironmentManager::EnvironmentTypeEnum::Green: return kNeutralGreenColor;
        case EnvironmentManager::EnvironmentTypeEnum::Jungle: return kNeutralJungleColor;
        case EnvironmentManager::EnvironmentTypeEnum::Halloween: return kNeutralHalloweenColor;
        default: return kNeutralColor;
    }
}

LevelObjects LevelBuilder::Build(const LevelDescription& level, engine::Scene& scene) {
    const Palette palette(static_cast<int>(level.environment));
    // A mask has one bit for each layer, so the layer's index is turned into a bit: index 8 would
    // give 256. The finish and the checkpoints receive this mask, not the index.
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
    {
        // The gate stands on the finish area's floor, its posts in front of and behind the track.
        const float height = std::min(level.finish.size.y, kFinishGateHeight);
        engine::GameObject* gate = NewChild("Gate", out.finish, {0, -level.finish.size.y / 2, 0});
        AddRenderer(gate, std::make_shared<engine::Mesh>(LevelArt::FinishGate(kFinishGateWidth, height)),
                    LevelArt::VertexColorMaterial(0.25f, kPatternChequer));
    }
    built.push_back(out.finish);

    // The managers share one object, and it enters `built` ahead of the pickups, checkpoints and
    // platforms, so it is switched on before them. Keep that order if a component's start-up looks
    // for its manager.
    engine::GameObject* managers = NewObject("LevelManagers", scene, "Default", {});
    auto* environment = managers->AddComponent<EnvironmentManager>();
    environment->SetEnvironmentType(static_cast<EnvironmentManager::EnvironmentTypeEnum>(level.environment));
    environment->SetPlayerStartColor(level.playerStartColor);
    environment->SetShowAllSpeedUpPickups(level.showAllSpeedUpPickups);
    environment->SetHideAllObjectivePickups(level.hideAllObjectivePickups);
    environment->SetUnlockAllPlatforms(level.unlockAllPlatforms);
    environment->SetUnlockExtraStar(level.unlockExtraStar);
    // The start and finish objects have to be made before this point, since the environment is
    // handed pointers to them.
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
        // The id in the default name matches the one in "PlatformLock <id>", which helps pair the
        // two. A designer's name replaces it on the platform but not on the lock.
        std::string name = p.name.empty() ? "Platform " + std::to_string(p.id) : p.name;
        engine::GameObject* go = NewObject(std::move(name), scene, "Ground", p.centre);
        go->tag = p.tag;
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Static);
        // `isBox` is true for an unrotated rectangle, which its size describes in full. Everything
        // else, a rotated rectangle included, uses the outline, whose points are already relative
        // to the object's position at `p.centre`.
        if (p.isBox) {
            go->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
        } else {
            go->AddComponent<engine::PolygonCollider2D>()->SetPoints(p.outline);
        }
        // Teeth or lip follow the platform's own surface, not its locked one. The lock is handed a
        // material and no mesh, so the shape made here serves both states.
        const bool deadly = !Palette::IsSafe(p.tag);
        if (p.IsSetPiece()) {
            // It moves or changes its look: a renderer of its own, never merged into a static batch.
            AddOutlineMesh(go, p.outline, p.falling ? palette.ForFalling(p.tag) : palette.ForTag(p.tag), deadly);
            out.platforms.push_back(go);
            AddSetPiece(p, go, scene, palette, out, built);
            continue;
        }
        // Ordinary platforms never move: drawn merged with the others of their colour.
        AddOutlineMesh(go, p.outline, palette.ForTag(p.tag), deadly)->staticBatching = true;
        out.platforms.push_back(go);
    }
    for (const LevelDescription::Checkpoint& c : level.checkpoints) {
        engine::GameObject* go = NewTriggerBox("Checkpoint", scene, "Checkpoints", c.centre, c.size);
        auto* checkpoint = go->AddComponent<Checkpoint>();
        checkpoint->SetTessilColor(c.color);
        checkpoint->SetPlayerLayerMask(playerLayerMask);
        // The marker stands on the checkpoint area's floor, just behind the track.
        engine::GameObject* post = NewChild("Post", go, {0, -c.size.y / 2, 0.45f});
        AddRenderer(post, LevelArt::CheckpointPost(), LevelArt::VertexColorMaterial(0.0f));
        engine::GameObject* flag = NewChild("Flag", post, {0, LevelArt::kFlagHeight, 0});
        const bool red = c.color == TessilColor::Red;
        AddRenderer(flag, LevelArt::CheckpointFlag(), red ? palette.red : palette.blue);
        go->AddComponent<CheckpointMarker>()->Setup(checkpoint, flag->GetComponent<engine::MeshRenderer>());
        out.checkpoints.push_back(go);
    }
    for (const LevelDescription::ForceArea& a : level.areas) {
        engine::GameObject* go = NewTriggerBox("Area", scene, "Areas", a.centre, a.size);
        auto* affector = go->AddComponent<AreaAffector>();
        affector->SetAreaTypeMask(a.areaTypeMask);
        affector->SetForce(engine::Vector3(a.force.x, a.force.y, 0.0f));
        engine::GameObject* tint = NewChild("Tint", go, {0, 0, 0});
        // Each area gets a material of its own, so its tint and its render queue stay clear of the
        // palette's shared materials.
        auto material = Palette::Make(AreaTint(a), kPatternPlain);
        material->renderQueue = 3000;
        AddRenderer(tint, std::make_shared<engine::Mesh>(LevelArt::AreaVolume(a.size)), std::move(material));
        out.areas.push_back(go);
    }
    for (const LevelDescription::Area& g : level.autoSwitchGates)
        out.autoSwitchGates.push_back(NewTriggerBox("AutoSwitchGate", scene, "AutoSwitchGates", g.centre, g.size));
    AddPickups<Coin>(level.coins, "Coin", LevelArt::PickupKind::Coin, scene, out.coins);
    // A taken coin's ring in the coin's gold, at the default burst alpha.
    const engine::Color gold = LevelArt::PickupColor(LevelArt::PickupKind::Coin);
    // Runs after AddPickups has filled the list, since it fetches the Coin component from each
    // object. The alpha works out at about 0.59.
    for (engine::GameObject* coin : out.coins) coin->GetComponent<Coin>()->SetColor({gold.r, gold.g, gold.b, 150.0f / 255.0f});
    AddPickups<Crystal>(level.crystals, "Crystal", LevelArt::PickupKind::Crystal, scene, out.crystals);
    AddPickups<ExtraStar>(level.extraStars, "ExtraStar", LevelArt::PickupKind::ExtraStar, scene, out.extraStars);
    for (const LevelDescription::SpeedUpPickup& s : level.speedUpPickups) {
        engine::GameObject* go = NewPickup("SpeedUpPickup", scene, s.position);
        engine::GameObject* animation = AddPickupArt(go, KindOfBoost(static_cast<int>(s.pickupType)));
        auto* pickup = go->AddComponent<SpeedUpPickup>();
        // The type is cast from one enum to the other by number, so both must give Bolt, Skate and
        // SlowTime the same values. The reader stores 1, 2 and 3.
        pickup->Setup(static_cast<SpeedUpPickup::SpeedUpPickupTypeEnum>(s.pickupType), s.objectivesToUnlock);
        pickup->SetDeathAnimation(animation);
        out.speedUpPickups.push_back(go);
    }
    for (const LevelDescription::Decoration& d : level.decorations) {
        engine::GameObject* go = NewObject("Decoration", scene, "Decoration", d.centre);
        AddOutlineMesh(go, d.outline, palette.neutral, false)->staticBatching = true;
        built.push_back(go);
    }

    // A level can have regions without a named tutorial. It then gets the object, the regions and
    // the RangeRegionManager, but no tutorial component. With neither, `out.tutorial` stays null
    // and callers have to expect that.
    if (level.tutorial != LevelDescription::TutorialEnum::None || !level.tutorialRegions.empty()) {
        // The regions are children of the tutorial's object, in map order (the first one wins where
        // two overlap); each stands at its left edge.
        engine::GameObject* tutorial = NewObject("Tutorial", scene, "Default", {});
        for (const LevelDescription::TutorialRegion& t : level.tutorialRegions) {
            engine::GameObject* go = NewChild("TutorialRegion", tutorial, {t.x, 0, 0});
            go->name = "TutorialRegion " + t.ID;
            auto* region = go->AddComponent<TextTutorialRegion>();
            region->_ID = t.ID;
            region->_width = t.width;
            region->_timeScale = t.timeScale;
            region->_key = t.key;
        }
        // Added once the region children exist, and before the tutorial component, so both can
        // find the regions below their own object.
        tutorial->AddComponent<RangeRegionManager>();
        switch (level.tutorial) {
            case LevelDescription::TutorialEnum::Tutorial1: tutorial->AddComponent<Tutorial1>(); break;
            case LevelDescription::TutorialEnum::Tutorial2: tutorial->AddComponent<Tutorial2>(); break;
            case LevelDescription::TutorialEnum::IntroTutorial: tutorial->AddComponent<IntroTutorial>(); break;
            case LevelDescription::TutorialEnum::None: break;
        }
        out.tutorial = tutorial;
        built.push_back(tutorial);
    }

    // `setPiecePlatforms` is left out because its members are in `platforms` too and would be
    // listed twice. A new list in LevelObjects has to be added here, unless its objects are pushed
    // to `built` one by one.
    for (auto* list : {&out.platforms, &out.checkpoints, &out.areas, &out.autoSwitchGates, &out.coins, &out.crystals,
                       &out.extraStars, &out.speedUpPickups})
        built.insert(built.end(), list->begin(), list->end());
    // Switching on follows the order of `built`: loader, start, finish, managers, music, locks,
    // decorations and tutorial, then the joined lists from platforms to boost pickups. Until this
    // loop no root is on, so no component starts in a half-built level.
    for (engine::GameObject* go : built) go->SetActive(true);
    return out;
}
