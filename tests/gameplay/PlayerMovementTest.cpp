// The automatic run: friction and skate fixed points, unbounded speed without friction,
// boosts applied once and lost while acceleration is off, and the teleport hang.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"
#include "engine/base/Time.h"

namespace {

// Floor top at y = 2 everywhere the tests run; the player's origin is at its feet.
constexpr float kFloorTop = 2.0f;

void AddLongFloor(PlayerTestWorld& world, const char* tag = PlayerTestWorld::kNeutral) {
    world.AddBox("Floor", tag, {1000.0f, kFloorTop - 0.5f}, {2400.0f, 1.0f});
}

struct FixedPointCase {
    const char* name;
    bool skating;
    int steps;
};

class RunningFixedPoint : public ::testing::TestWithParam<FixedPointCase> {};

// v(n) = k·(v(n−1) + F·Δt) from rest gives v(n) = v*·(1 − kⁿ) with v* = k·F·Δt / (1 − k):
// 9·F·Δt running, 99·F·Δt skating. A frictionless floor leaves the run's own rule alone.
TEST_P(RunningFixedPoint, HorizontalSpeedFollowsTheGeometricApproach) {
    const FixedPointCase& c = GetParam();
    PlayerTestWorld world;
    AddLongFloor(world);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    p.movement->SetUseSkateFriction(c.skating);
    world.Frames(c.steps);

    const double k = c.skating ? 0.99 : 0.9;
    const double dt = world.StepLength();
    const double fixedPoint = k * PlayerFactory::kForce * dt / (1.0 - k);
    const double expected = fixedPoint * (1.0 - std::pow(k, c.steps));
    EXPECT_NEAR(p.body->velocity().x, expected, 1e-3 * fixedPoint);
    EXPECT_NEAR(p.movement->TopSpeed(world.StepLength()), fixedPoint, 1e-4 * fixedPoint);
}

INSTANTIATE_TEST_SUITE_P(Friction, RunningFixedPoint,
                         ::testing::Values(FixedPointCase{"RunningAfter10Steps", false, 10},
                                           FixedPointCase{"RunningSettled", false, 200},
                                           FixedPointCase{"SkatingAfter100Steps", true, 100},
                                           FixedPointCase{"SkatingAfter300Steps", true, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerMovement, WithoutFrictionTheSpeedGrowsByForceTimesStepEveryStep) {
    PlayerTestWorld world;
    AddLongFloor(world);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    p.movement->SetDisableFriction(true);
    world.Frames(50);
    const float perStep = PlayerFactory::kForce * world.StepLength();
    EXPECT_NEAR(p.body->velocity().x, 50 * perStep, 1e-3f);
    // Far beyond the running fixed point, and still growing.
    EXPECT_GT(p.body->velocity().x, 2.0f * p.movement->TopSpeed(world.StepLength()));
    world.Frames(10);
    EXPECT_NEAR(p.body->velocity().x, 60 * perStep, 1e-3f);
}

TEST(PlayerMovement, BoostIsAppliedOnceAtTheNextStepAndLostWhileAccelerationIsOff) {
    const float dt = 0.02f;
    const float k = 0.9f;
    const float push = 3.0f;
    for (bool accelerationOff : {false, true}) {
        SCOPED_TRACE(accelerationOff ? "acceleration off during the boost step" : "acceleration on");
        PlayerTestWorld world;
        AddLongFloor(world);
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
        world.Frames(20);
        const float before = p.body->velocity().x;

        p.movement->SetDisableAcceleration(accelerationOff);
        p.movement->BoostVelocity({push, 0.0f});
        world.Frames(1);
        p.movement->SetDisableAcceleration(false);
        world.Frames(1);

        float expected = accelerationOff ? before * k : (before + PlayerFactory::kForce * dt + push) * k;
        expected = (expected + PlayerFactory::kForce * dt) * k;
        EXPECT_NEAR(p.body->velocity().x, expected, 1e-4f);
    }
}

// The hang after a teleport: movement off, no gravity, velocity zero for the rest of the frame
// plus 0.15 s of game time; a second teleport within the hang restarts it.
TEST(PlayerController, TeleportHangsForPointFifteenSecondsAfterTheLatestTeleport) {
    PlayerTestWorld world;
    AddLongFloor(world);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    int teleports = 0;
    p.controller->PlayerDidTeleportEvent.Add([&] { ++teleports; });
    world.Frames(30);

    const engine::Vector3 first(5.0f, 6.0f, 0.0f);
    p.controller->TeleportToPosition(first);
    EXPECT_EQ(teleports, 1);
    EXPECT_FALSE(p.movement->enabled());
    EXPECT_EQ(p.body->gravityScale(), 0.0f);
    world.Frames(4);  // 0.08 s into the first hang
    EXPECT_FALSE(p.movement->enabled());
    EXPECT_NEAR(p.body->position().x, first.x, 1e-5f);
    EXPECT_NEAR(p.body->position().y, first.y, 1e-5f);

    const engine::Vector3 second(8.0f, 6.0f, 0.0f);
    p.controller->TeleportToPosition(second);
    const float secondTime = engine::Time::time();
    EXPECT_EQ(teleports, 2);
    // The first hang would end here; the second one keeps the character still.
    ASSERT_TRUE(world.FramesUntil([&] { return p.movement->enabled(); }, 30));
    const float hang = engine::Time::time() - secondTime;
    EXPECT_GE(hang, 0.15f);
    EXPECT_LE(hang, 0.15f + 2 * world.StepLength());
    EXPECT_EQ(p.body->gravityScale(), PlayerFactory::kGravityScale);
    EXPECT_NEAR(p.body->position().x, second.x, 1e-5f);
    // And it runs on afterwards.
    world.Frames(5);
    EXPECT_GT(p.body->velocity().x, 0.0f);
}

}  // namespace
