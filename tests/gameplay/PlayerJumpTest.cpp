// Jumping through real physics: take-off speed, the fading held force, two jumps between
// groundings, walls and ceilings as ground, the landing buffer after the air jump, and
// disabled controls. Steps are 0.02 s, one per frame; gravity on the player is 1.5 × 9.81.
#include <gtest/gtest.h>

#include <vector>

#include "PlayerTestWorld.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/input/GameControlsManager.h"

namespace {

constexpr float kFloorTop = 2.0f;

struct JumpLog {
    std::vector<int> takeOffs;   // jump count before each take-off
    std::vector<int> takeOffFrames;
    int finishes = 0;
};

JumpLog& Watch(PlayerTestWorld& world, JumpLog& log) {
    world.player.jump->PlayerDidJumpEvent.Add([&log, &world](int count) {
        log.takeOffs.push_back(count);
        log.takeOffFrames.push_back(world.frame);
    });
    world.player.jump->PlayerDidFinishJumpEvent.Add([&log] { ++log.finishes; });
    return log;
}

PlayerParts& StandOnFloor(PlayerTestWorld& world) {
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {800.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    world.Frames(5);
    return p;
}

float GravityPerStep(const PlayerTestWorld& world) {
    return -engine::Physics2D::gravity().y * PlayerFactory::kGravityScale * world.StepLength();
}

// v(take-off step) = max(v, 4) − g·Δt; then each held step adds (E/m − g)·Δt with E = 5, 2.5,
// 1.25 ...; after the release only gravity acts.
TEST(PlayerJump, HeldJumpAddsAHalvingForceAndReleaseCutsItOff) {
    for (int heldSteps : {1, 3, 8}) {
        SCOPED_TRACE(heldSteps);
        PlayerTestWorld world;
        PlayerParts& p = StandOnFloor(world);
        JumpLog log;
        Watch(world, log);
        const float g = GravityPerStep(world);
        const float dt = world.StepLength();

        world.HoldJump(true);
        world.Frames(1);
        float expected = p.jump->JumpVelocity() - g;
        EXPECT_NEAR(p.body->velocity().y, expected, 1e-4f);
        EXPECT_TRUE(p.jump->IsJumping());
        float energy = p.jump->StartJumpEnergy() * p.jump->JumpEnergyDepletionMul();
        for (int i = 1; i < heldSteps; ++i) {
            world.Frames(1);
            expected += energy / PlayerFactory::kMass * dt - g;
            energy *= p.jump->JumpEnergyDepletionMul();
            EXPECT_NEAR(p.body->velocity().y, expected, 1e-3f) << "held step " << i;
        }
        world.HoldJump(false);
        world.Frames(1);
        EXPECT_NEAR(p.body->velocity().y, expected - g, 1e-3f);
        EXPECT_FALSE(p.jump->IsJumping());
        EXPECT_EQ(log.takeOffs, std::vector<int>{0});
        EXPECT_EQ(log.finishes, 1);
    }
}

TEST(PlayerJump, TakeOffNeverSlowsAFasterRise) {
    struct Case {
        float verticalSpeedBefore;
        float afterTakeOff;  // before gravity of the step
    };
    for (Case c : {Case{0.0f, 4.0f}, Case{2.0f, 4.0f}, Case{7.0f, 7.0f}}) {
        SCOPED_TRACE(c.verticalSpeedBefore);
        PlayerTestWorld world;
        PlayerParts& p = StandOnFloor(world);
        const float vx = p.body->velocity().x;
        p.body->SetVelocity({vx, c.verticalSpeedBefore});
        world.HoldJump(true);
        world.Frames(1);
        EXPECT_NEAR(p.body->velocity().y, c.afterTakeOff - GravityPerStep(world), 1e-4f);
        EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 1);
    }
}

TEST(PlayerJump, TwoJumpsBetweenGroundingsAndHoldingThroughALandingDoesNotJumpAgain) {
    PlayerTestWorld world;
    PlayerParts& p = StandOnFloor(world);
    JumpLog log;
    Watch(world, log);

    world.HoldJump(true);
    world.Frames(2);
    world.HoldJump(false);
    world.Frames(3);
    world.HoldJump(true);  // air jump
    world.Frames(2);
    world.HoldJump(false);
    world.Frames(3);
    world.HoldJump(true);  // a third press in the air does nothing
    world.Frames(2);
    EXPECT_EQ(log.takeOffs, (std::vector<int>{0, 1}));
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 2);

    // Land, then jump from the ground and keep holding through the next landing: the count
    // comes back, but there is no new take-off.
    world.HoldJump(false);
    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 300));
    world.Frames(2);
    world.HoldJump(true);
    world.Frames(5);
    ASSERT_EQ(log.takeOffs, (std::vector<int>{0, 1, 0}));
    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 300));
    world.Frames(20);
    EXPECT_EQ(log.takeOffs.size(), 3u);
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 0);
}

// After the air jump, a press that began less than 0.2 s before the landing takes off in the
// step after it; a press held longer is ignored until released and pressed again.
TEST(PlayerJump, PressShortlyBeforeLandingAfterTheAirJumpIsBuffered) {
    auto run = [](int pressFrame, JumpLog& log, int& landingFrame) {
        PlayerTestWorld world;
        PlayerParts& p = StandOnFloor(world);
        Watch(world, log);
        world.HoldJump(true);
        world.Frames(1);
        world.HoldJump(false);
        world.Frames(10);
        world.HoldJump(true);  // the air jump
        world.Frames(1);
        world.HoldJump(false);
        landingFrame = -1;
        while (world.frame < 400) {
            if (pressFrame > 0 && world.frame + 1 == pressFrame) world.HoldJump(true);
            world.Frames(1);
            if (landingFrame < 0 && p.groundedCheck->IsGrounded()) landingFrame = world.frame;
            if (landingFrame > 0 && world.frame >= landingFrame + 15) break;
        }
    };
    JumpLog probe;
    int landing = 0;
    run(0, probe, landing);
    ASSERT_EQ(probe.takeOffs, (std::vector<int>{0, 1}));
    ASSERT_GT(landing, 30);

    struct Case {
        int heldStepsAtLanding;
        bool takesOff;
    };
    for (Case c : {Case{1, true}, Case{5, true}, Case{15, false}}) {
        SCOPED_TRACE(c.heldStepsAtLanding);
        JumpLog log;
        int landed = 0;
        run(landing - c.heldStepsAtLanding + 1, log, landed);
        EXPECT_EQ(landed, landing);
        if (c.takesOff) {
            ASSERT_EQ(log.takeOffs, (std::vector<int>{0, 1, 0}));
            EXPECT_EQ(log.takeOffFrames[2], landing + 1);
        } else {
            EXPECT_EQ(log.takeOffs, (std::vector<int>{0, 1}));
        }
    }
}

// A wall counts as ground: touching it after the 0.05 s window restores both jumps, and an
// air jump made while still touching is followed by a reset of the count at the next step.
TEST(PlayerJump, WallContactRestoresTheJumps) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {800.0f, 1.0f});
    const float wallFace = 12.0f;
    world.AddBox("Wall", PlayerTestWorld::kNeutral, {wallFace + 0.5f, kFloorTop + 20.0f}, {1.0f, 40.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    JumpLog log;
    Watch(world, log);

    ASSERT_TRUE(world.FramesUntil([&] { return p.body->position().x > wallFace - 1.5f; }, 400));
    world.HoldJump(true);
    world.Frames(1);
    world.HoldJump(false);
    ASSERT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 1);
    const int takeOff = world.frame;
    ASSERT_TRUE(world.FramesUntil([&] { return !p.groundedCheck->IsGrounded(); }, 5));
    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 100));
    ASSERT_GT(world.frame - takeOff, 3) << "the wall must be reached after the 0.05 s window";
    EXPECT_LT(p.groundedCheck->Record(0).normal.x, -0.9f);
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 0);

    world.HoldJump(true);  // jump off the wall: count 0 → 1, window of 0.05 s
    world.Frames(1);
    world.HoldJump(false);
    world.Frames(1);
    world.HoldJump(true);  // air jump inside the window, still touching the wall
    world.Frames(1);
    ASSERT_EQ(log.takeOffs, (std::vector<int>{0, 0, 1}));
    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 2);
    world.Frames(1);
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 0);
}

TEST(PlayerJump, DisabledControlsFinishAJumpInProgressOnce) {
    PlayerTestWorld world;
    PlayerParts& p = StandOnFloor(world);
    JumpLog log;
    Watch(world, log);
    world.HoldJump(true);
    world.Frames(2);
    ASSERT_TRUE(p.jump->IsJumping());
    world.controls->DisableControls = true;
    world.Frames(1);
    EXPECT_FALSE(p.jump->IsJumping());
    EXPECT_EQ(log.finishes, 1);
    world.Frames(30);  // still held, but read as released
    EXPECT_EQ(log.finishes, 1);
    EXPECT_EQ(log.takeOffs.size(), 1u);
}

}  // namespace
