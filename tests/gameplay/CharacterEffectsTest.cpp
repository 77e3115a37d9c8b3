// The player prefab's effects and look on a real run: the dust and skate streams, the switch
// burst, the late-switch spray, the figure's poses and the blob shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "game/effects/CharacterFigure.h"
#include "game/effects/CharacterPoseAnimator.h"
#include "game/effects/LateColorSwitchBoostEffect.h"
#include "game/effects/PlayerSkateEffect.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"

namespace {

// Runs the real Player prefab in a test world and judges its effects by numbers: how many
// particles each system has emitted, which state a component reports, where the shadow projector
// sits. PrefabRun loads and starts the player, the test adds floors and input, and Frames moves
// everything on. Emission counts only grow, so a test that looks at one stretch of a run takes a
// baseline first and compares the difference.
constexpr float kFloorTop = 2.0f;

// A world with one instantiated player, set to Playing. Fatal gtest assertions cannot be used in a
// constructor, so a prefab that fails to load leaves `player` null and each test has to check it
// before going on.
struct PrefabRun {
    PlayerTestWorld world;
    engine::GameObject* player = nullptr;

    explicit PrefabRun(engine::Vector3 at = {0.0f, kFloorTop + 0.01f, 0.0f}) {
        // Captures what is logged while the prefab loads and is instantiated; each captured entry
        // becomes a test failure, so a prefab with complaints does not pass unnoticed.
        engine::LogCapture log;
        const engine::GameObject* templ = engine::Resources::LoadPrefab("Player");
        if (templ) player = engine::Object::Instantiate(*templ, at, engine::Quaternion::Identity());
        for (const engine::LogEntry& e : log.entries()) ADD_FAILURE() << e.message;
        if (player) player->GetComponent<PlayerController>()->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
    }
    // Looks the system up by its path under the instantiated copy, whose name ends in "(Clone)".
    // Gives null if either the object or its particle system is missing.
    engine::ParticleSystem* System(const std::string& name) const {
        engine::GameObject* go = engine::GameObject::Find("Player(Clone)/Effects/" + name);
        return go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
    }
    // Dereferences `player` without a check, so call it only after the test has asserted that the
    // player exists.
    template <class T>
    T* Find() const {
        return player->GetComponentInChildren<T>(true);
    }
};

// A static box turned by `degrees` about z, on the Ground layer.
engine::GameObject* AddTurnedBox(engine::Vector2 center, engine::Vector2 size, float degrees) {
    engine::GameObject* box = engine::GameObject::Create("Slope");
    // Inactive while it is set up, so the box becomes active with its tag, layer, rotation and
    // collider size already in place.
    box->SetActive(false);
    box->tag = PlayerTestWorld::kNeutral;
    box->layer = engine::LayerMask::NameToLayer("Ground");
    box->transform().SetPosition({center.x, center.y, 0.0f});
    box->transform().SetRotation(engine::Quaternion::Euler(0, 0, degrees));
    box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    box->SetActive(true);
    return box;
}

}  // namespace

TEST(CharacterEffects, RunningOnLevelGroundTrailsDustAndTwoStreamParticlesPerStep) {
    PrefabRun run;
    ASSERT_NE(run.player, nullptr);
    run.world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
    run.world.Frames(150);  // at top speed (4.5 units/s)
    engine::ParticleSystem* dust = run.System("DustPS");
    engine::ParticleSystem* ground = run.System("SkateGroundPS");
    engine::ParticleSystem* flying = run.System("SkateFlyingPS");
    ASSERT_TRUE(dust && ground && flying);
    auto* skate = run.Find<PlayerSkateEffect>();
    EXPECT_EQ(skate->CurrentType(), PlayerSkateEffect::SkateParticlesType::BlueGround);

    // The run-up has already emitted particles, so the ten steps below are measured as differences
    // from here.
    const int dustBefore = dust->emittedCount(), groundBefore = ground->emittedCount();
    run.world.Frames(10);
    EXPECT_EQ(dust->emittedCount() - dustBefore, 10);  // one per physics step
    // Two per step over ten steps.
    EXPECT_EQ(ground->emittedCount() - groundBefore, 20);
    EXPECT_EQ(flying->emittedCount(), 0);
    // Dust sits on the floor at the feet; particles use world space and stay behind.
    const engine::ParticleSystem::Particle& last = dust->particle(dust->particleCount() - 1);
    EXPECT_NEAR(last.position.y, kFloorTop + 0.03f, 0.02f);
    EXPECT_EQ(ground->droppedCount(), 0);
    EXPECT_EQ(dust->droppedCount(), 0);
}


// Nobody sees a simulated run: the streams and the dust emit nothing there, while the stream
// type still follows the ground, as in a seen run.
TEST(CharacterEffects, AnUnseenRunEmitsNoStreamsOrDust) {
    // A static switch for all rendering, set before the prefab is instantiated so the player is
    // unseen from its first frame.
    engine::Renderer::SetUnseen(true);
    PrefabRun run;
    ASSERT_NE(run.player, nullptr);
    run.world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
    run.world.Frames(150);
    const bool blueGround = run.Find<PlayerSkateEffect>()->CurrentType() == PlayerSkateEffect::SkateParticlesType::BlueGround;
    int emitted = 0;
    // A system that is not found adds nothing, so the sum is 0 for absent systems as well as for
    // silent ones.
    for (const char* name : {"DustPS", "SkateGroundPS", "SkateFlyingPS"})
        if (engine::ParticleSystem* ps = run.System(name)) emitted += ps->emittedCount();
    engine::Renderer::SetUnseen(false);
    EXPECT_TRUE(blueGround);
    EXPECT_EQ(emitted, 0);
}
TEST(CharacterEffects, DustStopsOnSteepSlopesAndInTheAir) {
    struct Case {
        float slope;
        bool dust;
    };
    // 45° is the limit itself and already counts as too steep; 30° is well inside.
    const Case cases[] = {{30.0f, true}, {45.0f, false}};
    for (const Case& c : cases) {
        PrefabRun run({0.0f, 3.0f, 0.0f});
        ASSERT_NE(run.player, nullptr);
        // At x = 0 the top surface lies at 0.5 / cos(slope): about 0.58 for 30° and 0.71 for 45°.
        // Starting at y = 3, the player therefore has more than two units to fall, which gives the
        // first ten frames their airborne stretch.
        AddTurnedBox({0.0f, 0.0f}, {40.0f, 1.0f}, c.slope);
        engine::ParticleSystem* dust = run.System("DustPS");
        // Falling: nothing.
        run.world.Frames(10);
        EXPECT_EQ(dust->emittedCount(), 0) << c.slope;
        run.world.Frames(60);
        EXPECT_EQ(dust->emittedCount() > 0, c.dust) << c.slope;
        // The skate stream follows the same floors (under 45°).
        auto* skate = run.Find<PlayerSkateEffect>();
        EXPECT_EQ(skate->CurrentType() == PlayerSkateEffect::SkateParticlesType::BlueGround, c.dust) << c.slope;
        if (!c.dust) {
            EXPECT_EQ(skate->CurrentType(), PlayerSkateEffect::SkateParticlesType::None);
            EXPECT_EQ(run.System("SkateGroundPS")->emittedCount(), 0);
        }
    }
}

TEST(CharacterEffects, JumpsPoseTheFigureAndEmitTheAirStream) {
    PrefabRun run;
    ASSERT_NE(run.player, nullptr);
    run.world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
    run.world.Frames(60);
    auto* poses = run.Find<CharacterPoseAnimator>();
    auto* figure = run.Find<CharacterFigure>();
    ASSERT_TRUE(poses && figure);
    EXPECT_EQ(poses->State(), CharacterPoseAnimator::CharacterPoseEnum::Run);
    // The run cycle moves the legs.
    const float thighA = figure->Pose().thigh[0];
    run.world.Frames(7);
    // The leg may be swinging either way, so only the size of the change counts.
    EXPECT_GT(std::fabs(figure->Pose().thigh[0] - thighA), 1.0f);

    run.world.HoldJump(true);
    run.world.Frames(8);
    EXPECT_EQ(poses->State(), CharacterPoseAnimator::CharacterPoseEnum::Jump);
    EXPECT_GT(run.System("SkateFlyingPS")->emittedCount(), 0);
    EXPECT_EQ(run.System("Jump0PS")->emittedCount(), 1);
    // The second jump needs a new press: the button is let go for two frames while the character
    // is still in the air, then held again.
    run.world.HoldJump(false);
    run.world.Frames(2);
    run.world.HoldJump(true);
    run.world.Frames(3);
    EXPECT_EQ(poses->State(), CharacterPoseAnimator::CharacterPoseEnum::DoubleJump);
    EXPECT_EQ(run.System("Jump1PS")->emittedCount(), 1);
    run.world.Frames(6);
    // Nine frames after the second press; the spin is negative during the flip.
    EXPECT_LT(figure->Pose().spin, -20.0f);  // mid-flip
    run.world.HoldJump(false);
    EXPECT_TRUE(run.world.FramesUntil(
        [&] { return poses->State() == CharacterPoseAnimator::CharacterPoseEnum::Run; }, 200));
    // The figure stays one mesh renderer in the character's colour.
    std::vector<engine::MeshRenderer*> renderers;
    // GetComponents looks at the Character object itself, so this counts the renderers on that one
    // object.
    run.player->transform().Find("Character")->gameObject().GetComponents(renderers);
    EXPECT_EQ(renderers.size(), 1u);
}

TEST(CharacterEffects, SwitchBurstSkipsTheInitialColourAndTheSprayLastsFourParticles) {
    PrefabRun run;
    ASSERT_NE(run.player, nullptr);
    run.world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
    auto* color = run.player->GetComponent<PlayerColor>();
    run.world.Frames(2);
    // The player was blue, so this does change the colour; it is the kind of change, not the lack
    // of one, that keeps the burst silent.
    color->SetColor(TessilColor::Red);  // a start colour: no burst
    run.world.Frames(1);
    engine::ParticleSystem* burst = run.System("SwitchPS");
    EXPECT_EQ(burst->emittedCount(), 0);
    run.world.PressSwitch();
    run.world.Frames(2);
    EXPECT_EQ(burst->emittedCount(), 1);
    EXPECT_EQ(color->CurrentColor(), TessilColor::Blue);

    engine::ParticleSystem* spray = run.System("LateBoostPS");
    run.world.Frames(50);  // the particles of any spray of the switch itself are gone
    const int before = spray->emittedCount();
    // Raised directly, so the moment the spray starts is known exactly and does not depend on
    // timing a switch.
    run.player->GetComponent<LateColorSwitchBoost>()->LateColorSwitchBoostEvent.Raise();
    int counts[12];
    // The count is read before the frame is run, so counts[i] is the state i steps of 0.02 s after
    // the boost: counts[2] is at 0.04 s, counts[3] at 0.06 s, counts[9] at 0.18 s and counts[11]
    // at 0.22 s, past the end of the spray.
    for (int i = 0; i < 12; ++i) {
        counts[i] = spray->emittedCount() - before;
        run.world.Frames(1);
    }
    // One at once, then at 0.06, 0.12 and 0.18 s; nothing after 0.2 s.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 2);
    EXPECT_EQ(counts[9], 4);
    EXPECT_EQ(counts[11], 4);

    // Two boosts two steps apart: two sprays side by side, four particles each.
    auto* effect = run.Find<LateColorSwitchBoostEffect>();
    const int start = spray->emittedCount();
    auto& boostEvent = run.player->GetComponent<LateColorSwitchBoost>()->LateColorSwitchBoostEvent;
    boostEvent.Raise();
    run.world.Frames(2);
    boostEvent.Raise();
    EXPECT_EQ(effect->RunningSprays(), 2);
    // The later spray is now 0.3 s old and the earlier one 0.34 s, so both are past their 0.2 s.
    run.world.Frames(15);
    EXPECT_EQ(effect->RunningSprays(), 0);
    // If the second boost restarted the first spray instead of adding one, the total would be 1 +
    // 4 = 5.
    EXPECT_EQ(spray->emittedCount() - start, 8);
}

TEST(CharacterEffects, TheShadowReachesFromAboveTheCharacterToJustBelowTheGround) {
    struct Case {
        float height;
        bool floor;
    };
    // Standing on the floor, three units above it, and no floor at all, where the ground is taken
    // to be at y = 0.
    const Case cases[] = {{kFloorTop + 0.01f, true}, {kFloorTop + 3.0f, true}, {4.0f, false}};
    for (const Case& c : cases) {
        PrefabRun run({0.0f, c.height, 0.0f});
        ASSERT_NE(run.player, nullptr);
        if (c.floor) run.world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
        run.world.Frames(1);
        auto* projector = run.Find<engine::Projector>();
        ASSERT_NE(projector, nullptr);
        const engine::Vector3 p = run.player->transform().position();
        const float ground = c.floor && p.y - kFloorTop <= 5.0f ? kFloorTop : 0.0f;
        // The projector sits 0.52 above the player's position, so a range of height + 0.62 ends
        // 0.1 below the ground. Without a floor, a player near y = 4 gets about 4 + 0.62 = 4.62.
        EXPECT_NEAR(projector->farClipPlane, p.y - ground + 0.62f, 1e-3f) << c.height;
        EXPECT_NEAR(projector->transform().position().y, p.y + 0.52f, 1e-4f);
        // It looks straight down and never falls on the character itself.
        const engine::Vector3 f = projector->transform().forward();
        EXPECT_NEAR(f.y, -1.0f, 1e-4f);
        engine::MeshRenderer* body = run.player->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        // The player's position lies between the projector and its far plane, so the range alone
        // does not keep the shadow off the character.
        EXPECT_FALSE(projector->Reaches(*body));
    }
}
