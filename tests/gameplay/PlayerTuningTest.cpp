// The shipped tuning, measured: the figures level designers build on (docs/player.md).
//   top running speed  9 × 25 × 0.02 = 4.5 m/s
//   tap jump           0.50 m high, 0.54 s in the air
//   held jump          1.08 m high, 0.80 s in the air
//   double jump        2.17 m high (both held, the air jump at the top of the first), 1.36 s
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTestWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"

namespace {

constexpr float kFloorTop = 2.0f;

struct JumpFigure {
    const char* name;
    int heldSteps;   // steps the first press is held (take-off included)
    bool airJumpAtTop;
    float height;    // metres above the floor
    float airTime;   // seconds from take-off to landing
};

class JumpFigures : public ::testing::TestWithParam<JumpFigure> {};

TEST_P(JumpFigures, MatchTheDocumentedTuning) {
    const JumpFigure& c = GetParam();
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    world.Frames(150);  // at top speed
    EXPECT_NEAR(p.body->velocity().x, 4.5f, 1e-3f);
    const float ground = p.body->position().y;

    world.HoldJump(true);
    world.Frames(1);
    const int takeOff = world.frame;
    float peak = ground;
    bool airJumped = false;
    while (world.frame < takeOff + 300) {
        if (world.frame - takeOff + 1 >= c.heldSteps && !airJumped) world.HoldJump(false);
        if (c.airJumpAtTop && !airJumped && p.body->velocity().y <= 0.0f) {
            world.HoldJump(false);
            world.Frames(1);
            world.HoldJump(true);
            airJumped = true;
        }
        world.Frames(1);
        peak = std::max(peak, p.body->position().y);
        if (world.frame > takeOff + 3 && p.groundedCheck->IsGrounded()) break;
    }
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 0);
    EXPECT_NEAR(peak - ground, c.height, 0.03f);
    EXPECT_NEAR((world.frame - takeOff + 1) * world.StepLength(), c.airTime, 0.041f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, JumpFigures,
                         ::testing::Values(JumpFigure{"Tap", 1, false, 0.50f, 0.54f},
                                           JumpFigure{"Held", 1000, false, 1.08f, 0.80f},
                                           JumpFigure{"DoubleHeld", 1000, true, 2.17f, 1.36f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small course built on the figures: blue ground, a 2 m gap, red ground. A held jump from
// the edge clears the gap; switching to red in the air lands safely, not switching dies five
// steps after the landing, and not jumping falls below 0.
TEST(PlayerCourse, AHeldJumpClearsATwoMetreGapOntoTheOtherColour) {
    struct Case {
        const char* name;
        bool jump;
        bool switchInTheAir;
        bool survives;
    };
    for (Case c : {Case{"jump and switch", true, true, true}, Case{"jump, no switch", true, false, false},
                   Case{"no jump", false, false, false}}) {
        SCOPED_TRACE(c.name);
        PlayerTestWorld world;
        world.AddBox("Blue ground", PlayerTestWorld::kBlue, {5.0f, kFloorTop - 0.5f}, {10.0f, 1.0f});
        world.AddBox("Red ground", PlayerTestWorld::kRed, {22.0f, kFloorTop - 0.5f}, {20.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, TessilColor::Blue);
        ASSERT_TRUE(world.FramesUntil([&] { return p.body->position().x > 9.6f; }, 400));
        if (c.jump) {
            world.HoldJump(true);
            world.Frames(10);
            world.HoldJump(false);
            if (c.switchInTheAir) world.PressSwitch();
        }
        world.FramesUntil([&] { return p.body->position().x > 20.0f || !world.deathFrames.empty(); }, 400);
        if (c.survives) {
            EXPECT_TRUE(world.deathFrames.empty());
            EXPECT_TRUE(p.groundedCheck->IsGrounded());
            EXPECT_EQ(p.color->CurrentColor(), TessilColor::Red);
        } else {
            EXPECT_FALSE(world.deathFrames.empty());
        }
    }
}

}  // namespace
