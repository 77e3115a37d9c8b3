// The late colour-switch push and the area flags, on the running character. Pushes go through
// PlayerMovement::BoostVelocity: requested in one step, added at the next (then damped by the
// 0.9 friction factor with the rest of the horizontal speed).
#include <gtest/gtest.h>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"

namespace {

constexpr float kFloorTop = 2.0f;
constexpr float kDrop = 0.5f;

struct LateSwitchCase {
    const char* name;
    int switchStepsBeforeLanding;  // 0: switched in the landing frame, standing on the floor
    float push;
};

class LateColorSwitch : public ::testing::TestWithParam<LateSwitchCase> {};

// A blue character drops onto a red floor and switches to red shortly before (or at) the
// landing. The control run is a red character from the start: no switch, no push.
TEST_P(LateColorSwitch, PushShrinksWithTheTimeBeforeTheTouch) {
    const LateSwitchCase& c = GetParam();
    auto run = [&](bool switchLate, int& landing, int& boosts) {
        PlayerTestWorld world;
        world.AddBox("Red floor", PlayerTestWorld::kRed, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDrop, 0.0f},
                                           switchLate ? TessilColor::Blue : TessilColor::Red);
        p.controller->PlayerDidPerformLateColorSwitchBoostEvent.Add([&boosts] { ++boosts; });
        if (switchLate) {
            world.Frames(landing - c.switchStepsBeforeLanding - 1);
            world.PressSwitch();
        }
        world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 200);
        landing = world.frame;
        world.Frames(1);
        EXPECT_TRUE(world.deathFrames.empty());
        return p.body->velocity().x;
    };
    int landing = 0;
    int controlBoosts = 0;
    const float control = run(false, landing, controlBoosts);
    int landed = landing;
    int boosts = 0;
    const float boosted = run(true, landed, boosts);
    ASSERT_EQ(landed, landing);
    EXPECT_EQ(controlBoosts, 0);
    EXPECT_EQ(boosts, c.push > 0.0f ? 1 : 0);
    EXPECT_NEAR(boosted - control, c.push * 0.9f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    RedFloor, LateColorSwitch,
    ::testing::Values(LateSwitchCase{"OnTheFloorAlready", 0, 1.7f},
                      LateSwitchCase{"FourStepsBefore", 4, 1.7f * (1.0f - (0.08f / 0.15f) * (0.08f / 0.15f))},
                      LateSwitchCase{"EightStepsBeforeIsTooEarly", 8, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// In the air (no floor in reach of the ground cast), a blue character switches to red just before
// it runs into a red wall: the wall does not face up, so no push, and no death either.
TEST(LateColorSwitchOnAWall, GivesNoPush) {
    PlayerTestWorld world;
    constexpr float kWallLeft = 3.0f;
    world.AddBox("Red wall", PlayerTestWorld::kRed, {kWallLeft + 0.5f, 10.0f}, {1.0f, 20.0f});
    world.AddBox("Floor far below", PlayerTestWorld::kNeutral, {0.0f, 0.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, 14.0f, 0.0f});
    int boosts = 0;
    p.controller->PlayerDidPerformLateColorSwitchBoostEvent.Add([&boosts] { ++boosts; });
    float sinceSwitchAtTouch = -1.0f;
    p.groundedCheck->GroundCollisionEnterEvent.Add(
        [&](const CastHitInfo2D&, engine::Vector2, int) { sinceSwitchAtTouch = p.color->TimeSinceLastColorSwitch(); });
    // About three physics steps before the touch at the running speed.
    const float reach = PlayerFactory::kBodyRadius + 0.3f;
    ASSERT_TRUE(world.FramesUntil([&] { return p.body->position().x > kWallLeft - reach; }, 300));
    world.PressSwitch();
    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->NumberOfTouchingGrounds() > 0; }, 60));
    EXPECT_GT(sinceSwitchAtTouch, 0.0f);  // red already, well inside the push window
    EXPECT_LT(sinceSwitchAtTouch, 0.1f);
    EXPECT_GT(p.body->position().y, 5.0f);  // still high in the air, against the wall
    world.Frames(2);
    EXPECT_EQ(boosts, 0);
    EXPECT_TRUE(world.deathFrames.empty());
}

// A colour that is given (the start colour, a checkpoint's) is no switch and gives no push, even
// on a floor of that colour; a real switch there gives the full push once.
TEST(LateColorSwitch, GivenColoursGiveNoPushAndASwitchGivesOne) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, TessilColor::Blue);
    int boosts = 0;
    p.controller->PlayerDidPerformLateColorSwitchBoostEvent.Add([&boosts] { ++boosts; });
    world.Frames(20);
    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    p.color->SetColor(TessilColor::Red);
    world.Frames(2);
    EXPECT_EQ(boosts, 0) << "SetColor";

    // A checkpoint respawn with a colour change, while the contact list still holds the floor.
    p.controller->TeleportToPosition(engine::Vector3(p.body->position().x, kFloorTop + 0.01f, 0.0f), TessilColor::Blue);
    world.Frames(12);
    EXPECT_EQ(p.color->CurrentColor(), TessilColor::Blue);
    EXPECT_EQ(boosts, 0) << "respawn";

    world.PressSwitch();
    world.Frames(10);
    EXPECT_EQ(boosts, 1) << "a switch on a neutral floor";
    EXPECT_TRUE(world.deathFrames.empty());
}

// At most one push per switch: a switch just before landing pushes at the landing, and crossing
// onto a second floor of that colour within the push window adds nothing.
TEST(LateColorSwitch, AtMostOnePushPerSwitch) {
    PlayerTestWorld world;
    world.AddBox("Red floor A", PlayerTestWorld::kRed, {-99.9f, kFloorTop - 0.5f}, {200.0f, 1.0f});
    world.AddBox("Red floor B", PlayerTestWorld::kRed, {100.1f, kFloorTop - 0.5f}, {200.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.1f, 0.0f}, TessilColor::Blue);
    int boosts = 0;
    int enters = 0;
    p.controller->PlayerDidPerformLateColorSwitchBoostEvent.Add([&boosts] { ++boosts; });
    p.groundedCheck->GroundCollisionEnterEvent.Add([&](const CastHitInfo2D&, engine::Vector2, int) { ++enters; });
    world.PressSwitch();
    world.FramesUntil([&] { return enters >= 2; }, 30);
    ASSERT_GE(enters, 2) << "both floors touched";
    ASSERT_LT(p.color->TimeSinceLastColorSwitch(), 0.15f) << "the second touch came within the push window";
    world.Frames(3);
    EXPECT_EQ(boosts, 1);
    EXPECT_TRUE(world.deathFrames.empty());
}

AreaAffector* AddArea(PlayerTestWorld& world, float fromX, float toX, int flags) {
    engine::GameObject* area = world.AddBox("Area", "Untagged", {(fromX + toX) * 0.5f, kFloorTop + 1.0f},
                                            {toX - fromX, 2.0f}, "Areas", true);
    auto* affector = area->AddComponent<AreaAffector>();
    affector->SetAreaTypeMask(flags);
    return affector;
}

TEST(Areas, NoAccelerationLosesBoostsAndNoGravityRestoresTheDesignersScale) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    // Narrow: without acceleration the 0.9 friction stops the character within about 0.8 m.
    AddArea(world, 5.0f, 5.3f, AreaAffector::NoAcceleration | AreaAffector::NoGravity);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    ASSERT_TRUE(world.FramesUntil([&] { return p.areaDetector->AreaTypeMask() != 0; }, 300));
    EXPECT_TRUE(p.movement->DisableAcceleration());
    EXPECT_FALSE(p.movement->DisableFriction());
    EXPECT_EQ(p.body->gravityScale(), 0.0f);

    const float before = p.body->velocity().x;
    p.movement->BoostVelocity({4.0f, 0.0f});  // a bolt inside the area
    world.Frames(1);
    EXPECT_NEAR(p.body->velocity().x, before * 0.9f, 1e-4f);

    // The speed only decays in here; the character coasts out slowly, then runs again.
    ASSERT_TRUE(world.FramesUntil([&] { return p.areaDetector->AreaTypeMask() == 0; }, 600));
    EXPECT_FALSE(p.movement->DisableAcceleration());
    EXPECT_EQ(p.body->gravityScale(), PlayerFactory::kGravityScale);
    world.Frames(60);
    EXPECT_GT(p.body->velocity().x, 4.0f);
}

TEST(Areas, NoFrictionLetsTheSpeedGrow) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    AddArea(world, 10.0f, 60.0f, AreaAffector::NoFriction);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    ASSERT_TRUE(world.FramesUntil([&] { return p.movement->DisableFriction(); }, 300));
    world.Frames(60);
    EXPECT_GT(p.body->velocity().x, 2.0f * p.movement->TopSpeed(world.StepLength()));
}

}  // namespace
