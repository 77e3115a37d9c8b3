// The drawn side of the objects of play: pickups' shapes, idle motion and pick-up animation (and
// the completion each pickup kind expects from it), the bursts on the shared pickup particles, the
// checkpoint flag's reaction, and the environment filter that picks each world's scenery.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/CheckpointMarker.h"
#include "game/effects/EnvironmentFilter.h"
#include "game/effects/LevelArt.h"
#include "game/effects/PickupAnimation.h"
#include "game/effects/PickupVisual.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/GlobalEffects.h"
#include "game/gameplay/SpeedUpPickup.h"

namespace {

using LevelArt::PickupKind;

// A pickup object with a drawn child "Visual" and an inactive "PickUpAnimation", as the level
// builder makes them.
struct PickupArt {
    engine::GameObject* root = nullptr;
    PickupVisual* visual = nullptr;
    PickupAnimation* animation = nullptr;
};

PickupArt MakeArt(const char* name, PickupKind kind) {
    PickupArt art;
    art.root = engine::GameObject::Create(name);
    engine::GameObject* visual = engine::GameObject::Create("Visual");
    visual->transform().SetParent(&art.root->transform(), false);
    art.visual = visual->AddComponent<PickupVisual>();
    art.visual->SetKind(kind);
    engine::GameObject* animation = engine::GameObject::Create("PickUpAnimation");
    animation->transform().SetParent(&art.root->transform(), false);
    art.animation = animation->AddComponent<PickupAnimation>();
    art.animation->SetTarget(art.visual);
    // Switched off last, once its target is set. PickUp later activates this object, and that
    // activation is what starts the animation.
    animation->SetActive(false);
    return art;
}

// Pickups and the checkpoint marker emit into the particle system that GlobalEffects holds, not
// one of their own. The tests create it before the objects that emit and keep the pointer to count
// the particles.
engine::ParticleSystem* SharedBurst() {
    engine::GameObject* effects = engine::GameObject::Create("Effects");
    auto* burst = effects->AddComponent<engine::ParticleSystem>();
    effects->AddComponent<GlobalEffects>()->SetCirclePS(burst);
    return burst;
}

}  // namespace

TEST(PickupArt, EveryKindHasItsOwnShapeAndColour) {
    const PickupKind kinds[] = {PickupKind::Coin, PickupKind::Crystal, PickupKind::ExtraStar,
                                PickupKind::Bolt, PickupKind::Skate, PickupKind::SlowTime};
    for (PickupKind a : kinds) {
        SCOPED_TRACE(static_cast<int>(a));
        const engine::Mesh& mesh = *LevelArt::Pickup(a);
        EXPECT_GT(mesh.triangleCount(), 8);
        // The mesh needs one colour per vertex, so the two arrays must be equally long.
        EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
        // About the size of the trigger (radius 0.4): readable, and never wider than it.
        const engine::Vector3 extents = mesh.bounds().extents();
        // Extents are half sizes, so they compare directly with the trigger's radius: a shape 0.6
        // wide has an extent of 0.3 and passes.
        EXPECT_GT(std::max(extents.x, extents.y), 0.2f);
        EXPECT_LT(std::max(extents.x, extents.y), 0.4f);
        for (PickupKind b : kinds) {
            if (a == b) continue;
            // Compares the returned meshes by identity, not by content, so two kinds may not share
            // one mesh object.
            EXPECT_NE(LevelArt::Pickup(a), LevelArt::Pickup(b));
            const engine::Color ca = LevelArt::PickupColor(a), cb = LevelArt::PickupColor(b);
            // The three channel differences are added up, so a pair that differs by 0.1 in red and
            // 0.1 in green passes with 0.2, although neither channel would do so alone.
            EXPECT_GT(std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b), 0.15f);
        }
    }
}

TEST(PickupArt, IdleMotionStaysNearTheTriggerAndThePickUpShrinksToNothing) {
    engine::HeadlessEngine engine;
    for (PickupKind kind : {PickupKind::Coin, PickupKind::Crystal, PickupKind::ExtraStar, PickupKind::Bolt}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PickupArt art = MakeArt("Pickup", kind);
        engine.Step();
        // Samples fourteen moments from 0 to 4.81 s. PoseAt takes the time as an argument, so no
        // frames have to run in between.
        for (float t = 0; t < 5.0f; t += 0.37f) {
            // The second argument is the pick-up's progress; a negative value means that none is
            // running, which leaves the idle motion alone.
            const PickupVisual::Pose pose = art.visual->PoseAt(t, -1.0f);
            EXPECT_LE(std::abs(pose.localPosition.y), 0.1f);
            EXPECT_NEAR(pose.scale, 1.0f, 0.1f);
            if (kind == PickupKind::Bolt) {
                EXPECT_LE(std::abs(pose.eulerAngles.y), 25.01f);  // the icon never turns edge-on
            }
        }
        // Progress runs from 0 to 1. The shape first swells past 1.2 at 0.3 and must have shrunk
        // to nothing at 1, so that hiding it afterwards causes no visible jump.
        const PickupVisual::Pose popped = art.visual->PoseAt(1.0f, 0.3f);
        EXPECT_GT(popped.scale, 1.2f);
        const PickupVisual::Pose end = art.visual->PoseAt(1.0f, 1.0f);
        EXPECT_NEAR(end.scale, 0.0f, 1e-5f);
        EXPECT_GT(end.localPosition.y, 0.5f);  // it rose
        // Destroy is followed by a step so that the removal has taken effect before the next kind
        // is built in the same engine.
        engine::Object::Destroy(art.root);
        engine.Step();
    }
}

// The completion each pickup expects: a crystal or the star leaves the scene when its animation
// ends (not on the fallback timer); a coin or a boost only hides its drawing and keeps its own
// 1.5 s removal.
TEST(PickupArt, TheAnimationsEndCallsThePickupsCompletion) {
    struct Case {
        const char* name;
        bool removedAtAnimationEnd;
    };
    for (Case c : {Case{"Crystal", true}, Case{"ExtraStar", true}, Case{"Coin", false}, Case{"Bolt", false}}) {
        SCOPED_TRACE(c.name);
        engine::HeadlessEngine engine;
        const std::string name = c.name;
        // ExtraStar falls through to the crystal's drawing here. That does no harm, since the
        // completion under test belongs to the pickup component and not to the shape.
        PickupArt art = MakeArt(c.name, name == "Coin" ? PickupKind::Coin : name == "Bolt" ? PickupKind::Bolt : PickupKind::Crystal);
        engine::GameObject* animationObject = &art.animation->gameObject();
        // The pickup classes differ in type, so each branch stores its own PickUp call here and
        // the checks below can be shared by all four cases.
        std::function<void()> pickUp;
        if (name == "Crystal") {
            auto* p = art.root->AddComponent<Crystal>();
            p->SetDeathAnimation(animationObject);
            pickUp = [p] { p->PickUp(); };
        } else if (name == "ExtraStar") {
            auto* p = art.root->AddComponent<ExtraStar>();
            p->SetDeathAnimation(animationObject);
            pickUp = [p] { p->PickUp(); };
        } else if (name == "Coin") {
            auto* p = art.root->AddComponent<Coin>();
            p->SetDeathAnimation(animationObject);
            pickUp = [p] { p->PickUp(); };
        } else {
            auto* p = art.root->AddComponent<SpeedUpPickup>();
            p->SetDeathAnimation(animationObject);
            pickUp = [p] { p->PickUp(); };
        }
        // The pickup may be destroyed during the test. The Ref then turns false, where the raw
        // art.root would be left dangling.
        engine::Ref<engine::GameObject> alive(art.root);
        engine.Step();
        // Before the pick-up the animation object must be off, or it would play on a pickup that
        // nobody has touched.
        EXPECT_FALSE(animationObject->activeSelf());
        EXPECT_TRUE(art.visual->GetComponent<engine::MeshRenderer>()->enabled());
        int finished = 0;
        art.animation->AnimationDidFinishEvent.Add([&finished] { ++finished; });
        pickUp();
        EXPECT_TRUE(animationObject->activeSelf());
        // Stops 0.05 s short of the end, and the next wait goes 0.05 s beyond it, so the event has
        // to fall inside that window and not merely happen at some time.
        engine.StepSeconds(art.animation->Duration() - 0.05f);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(alive);
        engine.StepSeconds(0.1f);
        EXPECT_EQ(finished, 1);
        // One more frame lets a removal requested by the completion take effect before alive is
        // read.
        engine.Step();
        EXPECT_EQ(static_cast<bool>(alive), !c.removedAtAnimationEnd);
        if (!c.removedAtAnimationEnd) {
            EXPECT_FALSE(art.visual->GetComponent<engine::MeshRenderer>()->enabled());  // hidden, not gone
            // The coin and the boost count their 1.5 s from the pick-up, and the whole animation
            // has passed already, so this wait is sure to reach the removal.
            engine.StepSeconds(1.5f);
            EXPECT_FALSE(alive);
        }
        // Checked again after the longer wait: the event must not fire a second time while a
        // hidden coin or boost lingers.
        EXPECT_EQ(finished, 1);
    }
}

TEST(PickupArt, APooledCoinComesBackDrawnAtRest) {
    engine::HeadlessEngine engine;
    engine::GameObject* templ = engine::GameObject::CreateTemplate("CoinTemplate");
    engine::GameObject* visual = engine::GameObject::CreateTemplate("Visual");
    visual->transform().SetParent(&templ->transform());
    visual->AddComponent<PickupVisual>();
    engine::GameObject* animation = engine::GameObject::CreateTemplate("PickUpAnimation");
    animation->transform().SetParent(&templ->transform());
    // The target set here is the template's own drawing. In a spawned copy the animation has to
    // drive the copy's drawing instead, which the check on the copy's renderer below confirms.
    animation->AddComponent<PickupAnimation>()->SetTarget(visual->GetComponent<PickupVisual>());
    templ->AddComponent<Coin>()->SetDeathAnimation(animation);

    engine::ObjectPool& pool = engine::ObjectPool::Main();
    engine::GameObject* spawned = pool.Spawn(*templ);
    engine.Step();
    spawned->GetComponent<Coin>()->PickUp();
    // One second is enough for the animation to end and hide the drawing, but less than the coin's
    // 1.5 s, so the object is still out of the pool.
    engine.StepSeconds(1.0f);
    // Passing true includes inactive children in the search.
    auto* copy = spawned->GetComponentInChildren<PickupVisual>(true);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<engine::MeshRenderer>()->enabled());
    engine.StepSeconds(0.6f);  // back in the pool
    // Together 1.6 s have passed, so the coin has been parked. Receiving the same object again
    // matters, because copy then points into the respawned coin and can reveal state left from its
    // first life.
    ASSERT_EQ(pool.Spawn(*templ), spawned);
    engine.Step();
    // Negative progress again stands for no pick-up running; a leftover value of 1 would draw the
    // coin at scale zero even with its renderer enabled.
    EXPECT_LT(copy->PickUpProgress(), 0.0f);
    EXPECT_TRUE(copy->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST(PickupArt, EachPickupEmitsOneBurstOfItsOwnSize) {
    struct Case {
        const char* name;
        float size, lifetime, alpha;
    };
    // Coin has its own burst constants, while Crystal and ExtraStar share those of AnimatedPickup.
    // The alpha is 150 of 255 in all three, about 0.59.
    for (Case c : {Case{"Coin", Coin::kBurstStartSize, Coin::kBurstStartLifetime, 150.0f / 255.0f},
                   Case{"Crystal", AnimatedPickup::kBurstStartSize, AnimatedPickup::kBurstStartLifetime, 150.0f / 255.0f},
                   Case{"ExtraStar", AnimatedPickup::kBurstStartSize, AnimatedPickup::kBurstStartLifetime, 150.0f / 255.0f}}) {
        SCOPED_TRACE(c.name);
        engine::HeadlessEngine engine;
        // No death animation is set on these pickups, so the burst must come from PickUp itself
        // and not from the animation.
        engine::ParticleSystem* burst = SharedBurst();
        engine::GameObject* go = engine::GameObject::Create(c.name);
        go->transform().SetPosition({3.0f, 1.5f, 0.0f});
        const std::string name = c.name;
        std::function<void()> pickUp;
        if (name == "Coin") {
            auto* p = go->AddComponent<Coin>();
            pickUp = [p] { p->PickUp(); };
        } else if (name == "Crystal") {
            auto* p = go->AddComponent<Crystal>();
            pickUp = [p] { p->PickUp(); };
        } else {
            auto* p = go->AddComponent<ExtraStar>();
            pickUp = [p] { p->PickUp(); };
        }
        engine.Step();
        pickUp();
        pickUp();  // a second touch counts for nothing and emits nothing
        // ASSERT, since the lines below read particle 0, which exists only if something was
        // emitted.
        ASSERT_EQ(burst->emittedCount(), 1);
        const engine::ParticleSystem::Particle& particle = burst->particle(0);
        EXPECT_NEAR(particle.position.x, 3.0f, 1e-5f);
        EXPECT_NEAR(particle.position.y, 1.5f, 1e-5f);
        EXPECT_FLOAT_EQ(particle.startSize, c.size);
        EXPECT_FLOAT_EQ(particle.startLifetime, c.lifetime);
        EXPECT_NEAR(particle.startColor.a, c.alpha, 1e-6f);
    }
}

TEST(PickupArt, ACheckpointFlagLightsUpAndPopsWhenReached) {
    engine::HeadlessEngine engine;
    engine::ParticleSystem* burst = SharedBurst();
    engine::GameObject* go = engine::GameObject::Create("Checkpoint");
    auto* checkpoint = go->AddComponent<Checkpoint>();
    checkpoint->SetTessilColor(TessilColor::Red);
    engine::GameObject* flag = engine::GameObject::Create("Flag");
    flag->transform().SetParent(&go->transform(), false);
    auto* renderer = flag->AddComponent<engine::MeshRenderer>();
    renderer->mesh = LevelArt::CheckpointFlag();
    // Stands for a material that several flags may share. The test keeps its own pointer so that
    // it can compare it later with whatever the renderer uses.
    auto flagMaterial = std::make_shared<engine::Material>("lit");
    flagMaterial->SetFloat("_Emission", 0.0f);
    renderer->material = flagMaterial;
    auto* marker = go->AddComponent<CheckpointMarker>();
    marker->Setup(checkpoint, renderer);
    engine.Step();
    EXPECT_FALSE(marker->Reached());

    // Raising the event by hand replaces the player's touch; the marker listens to the checkpoint
    // it was given in Setup.
    checkpoint->CheckpointWasHitByPlayerEvent.Raise(*checkpoint);
    EXPECT_TRUE(marker->Reached());
    EXPECT_NE(renderer->material, flagMaterial);  // a lit copy; the shared one is left alone
    EXPECT_FLOAT_EQ(renderer->material->GetFloat("_Emission", -1), CheckpointMarker::kReachedEmission);
    EXPECT_FLOAT_EQ(flagMaterial->GetFloat("_Emission", -1), 0.0f);
    ASSERT_EQ(burst->emittedCount(), 1);
    EXPECT_GT(burst->particle(0).startColor.r, burst->particle(0).startColor.b);  // the checkpoint's red
    // Halfway through the pop the flag is enlarged. The second wait reaches one and a half
    // durations, by when the scale must be back at exactly 1 and not merely close to it.
    engine.StepSeconds(CheckpointMarker::kPopDuration / 2);
    EXPECT_GT(flag->transform().localScale().x, 1.1f);
    engine.StepSeconds(CheckpointMarker::kPopDuration);
    EXPECT_FLOAT_EQ(flag->transform().localScale().x, 1.0f);

    // Reached is already true at this point, so the marker must not use it to ignore further hits.
    checkpoint->CheckpointWasHitByPlayerEvent.Raise(*checkpoint);  // the respawn there pops it again
    EXPECT_EQ(burst->emittedCount(), 2);
}

TEST(PickupArt, EnvironmentFiltersKeepOnlyTheirWorldsScenery) {
    using Env = EnvironmentManager::EnvironmentTypeEnum;
    struct Case {
        bool hasManager;
        Env environment;
        bool ocean, green, jungle, halloween;
        bool shown;
    };
    // Ocean, Green and Halloween each have a row where the flag of that world alone decides
    // against the others: Halloween is hidden with the other three flags set and its own clear. A
    // filter that reads the wrong flag fails one of these rows.
    const Case cases[] = {
        {false, Env::Ocean, true, false, false, false, true},    // no manager: the ocean
        {false, Env::Ocean, false, true, true, true, false},
        {true, Env::Green, false, true, false, false, true},
        {true, Env::Green, true, false, true, true, false},
        {true, Env::Jungle, false, false, true, false, true},
        {true, Env::Halloween, false, true, true, true, true},
        {true, Env::Halloween, true, true, true, false, false},
        {true, static_cast<Env>(9), true, false, false, false, true},  // an unknown world counts as the ocean
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "environment " << static_cast<int>(c.environment) << " manager " << c.hasManager);
        // A new engine per case, so that a manager created for one case is not found by a case
        // that must run without any.
        engine::HeadlessEngine engine;
        if (c.hasManager)
            engine::GameObject::Create("Level")->AddComponent<EnvironmentManager>()->SetEnvironmentType(c.environment);
        engine::GameObject* row = engine::GameObject::Create("Row");
        // The flags are assigned while the row is inactive, because the filter makes its choice
        // once the row is activated and stepped.
        row->SetActive(false);
        auto* filter = row->AddComponent<EnvironmentFilter>();
        filter->_ocean = c.ocean;
        filter->_green = c.green;
        filter->_jungle = c.jungle;
        filter->_halloween = c.halloween;
        row->SetActive(true);
        engine.Step();
        // The filter switches off the very object it sits on, so activeSelf of the row tells the
        // result directly.
        EXPECT_EQ(row->activeSelf(), c.shown);
    }
}

// Pickups hidden for the run (their objective already earned) take their drawing with them,
// whichever comes first, the hide switch or the pickup's registration.
TEST(PickupArt, AHiddenPickupIsNotDrawn) {
    for (bool hideFirst : {true, false}) {
        SCOPED_TRACE(hideFirst ? "hidden before registering" : "hidden after registering");
        engine::HeadlessEngine engine;
        auto* manager = engine::GameObject::Create("Managers")->AddComponent<CrystalManager>();
        if (hideFirst) manager->SetHideCrystals(true);
        PickupArt art = MakeArt("Crystal", PickupKind::Crystal);
        art.root->AddComponent<Crystal>()->SetDeathAnimation(&art.animation->gameObject());
        // In this step the crystal registers with the manager. With hideFirst the switch is
        // already on by then; otherwise it is set afterwards and has to reach a crystal that is
        // already registered.
        engine.Step();
        if (!hideFirst) manager->SetHideCrystals(true);
        engine.Step();
        auto* renderer = art.visual->GetComponent<engine::MeshRenderer>();
        // activeInHierarchy is checked because the drawing is a child of the pickup: it disappears
        // when a parent is switched off, even if its own flag stays on.
        EXPECT_FALSE(renderer->gameObject().activeInHierarchy());
        for (engine::MeshRenderer* drawn : engine::MeshRenderer::allRenderers()) EXPECT_NE(drawn, renderer);
        // No step follows, so showing the crystals again has to take effect within the call
        // itself.
        manager->SetHideCrystals(false);
        EXPECT_TRUE(renderer->gameObject().activeInHierarchy());
    }
}
