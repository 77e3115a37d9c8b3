// The character's animator parameters as the player runs, jumps, hits a ceiling and skates,
// the running layer's weight, and the model's turn on each colour switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/base/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/CharacterColorSwitchRotation.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"

namespace {

// Puts a player into a small physics world and reads back what the animator was given. Each test
// builds its own PlayerTestWorld, so nothing carries over from one to the next. Most checks step
// the world with Frames and read the parameters afterwards; a value that lasts a single frame has
// to be caught by a listener on the animator's advance event. Others call a controller or raise an
// event directly, which tests the reaction apart from the gameplay that leads to it.
constexpr float kFloorTop = 2.0f;

TEST(CharacterAnimation, RunningJumpingAndFallingDriveTheParameters) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {800.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    engine::Animator& a = *p.animator;
    std::vector<bool> jumpSeen;
    // One entry per animator advance, so comparing the whole vector also checks that the animator
    // advanced once per world frame.
    a.DidAdvanceEvent.Add([&jumpSeen](engine::Animator& animator) { jumpSeen.push_back(animator.GetBool("Jump")); });

    world.Frames(120);
    EXPECT_TRUE(a.GetBool("FloorGrounded"));
    EXPECT_FALSE(a.GetBool("CeilingHit"));
    // 4.5 m/s over the normal 4 m/s.
    EXPECT_NEAR(a.GetFloat("RunningSpeed"), 4.5f / 4.0f, 1e-2f);
    // 0.5 stands for no vertical speed: rising takes the value below it, falling above it.
    EXPECT_NEAR(a.GetFloat("JumpParam"), 0.5f, 1e-2f);
    EXPECT_NEAR(a.GetFloat("SkateAngle"), 0.5f, 1e-3f);
    EXPECT_EQ(a.GetLayerWeight(1), 1.0f);

    // Drops the entries of the 120 running frames, so that index 0 is the first frame with jump
    // held.
    jumpSeen.clear();
    world.HoldJump(true);
    world.Frames(3);
    // "Jump" was seen by the animator in the take-off frame only.
    EXPECT_EQ(jumpSeen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_FALSE(a.GetBool("FloorGrounded"));
    EXPECT_LT(a.GetFloat("JumpParam"), 0.5f);  // rising
    EXPECT_EQ(a.GetLayerWeight(1), 0.0f);
    world.HoldJump(false);

    // Two jumps reported in one frame still give a single frame of "Jump".
    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 200));
    jumpSeen.clear();
    p.jump->PlayerDidJumpEvent.Raise(0);
    p.jump->PlayerDidJumpEvent.Raise(1);
    world.Frames(2);
    EXPECT_EQ(jumpSeen, (std::vector<bool>{true, false}));

    // A long fall: the smoothed vertical speed takes "JumpParam" toward 1.
    p.controller->TeleportToPosition(engine::Vector3(p.body->position().x, 60.0f, 0.0f));
    world.Frames(60);
    // Still in the air, so the value read next belongs to the fall and not to a landing.
    EXPECT_FALSE(p.groundedCheck->IsGrounded());
    EXPECT_GT(a.GetFloat("JumpParam"), 0.9f);
}

TEST(CharacterAnimation, RunningSpeedIsClampedAndCeilingsAreSeen) {
    PlayerTestWorld world;
    world.AddBox("Ceiling", PlayerTestWorld::kNeutral, {0.0f, 6.5f}, {800.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, 5.0f, 0.0f}, TessilColor::Blue, false);
    // Reversed gravity lifts the character from y = 5 to the ceiling's underside at 6.5 - 0.5 = 6.
    p.body->SetGravityScale(-1.0f);
    // With the movement component off, the sideways speed stays 0 here and the 20 set further down
    // is not overwritten.
    p.movement->SetEnabled(false);
    world.Frames(30);
    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    EXPECT_TRUE(p.animator->GetBool("CeilingHit"));
    EXPECT_FALSE(p.animator->GetBool("FloorGrounded"));
    // 0 / 4 = 0 is raised to the lower bound 0.05; in the next check 20 / 4 = 5 is cut to 1.5.
    EXPECT_EQ(p.animator->GetFloat("RunningSpeed"), 0.05f);

    p.body->SetVelocity({20.0f, 0.0f});
    world.Frames(1);
    EXPECT_EQ(p.animator->GetFloat("RunningSpeed"), 1.5f);
}

TEST(CharacterAnimation, SkatingSwitchesTheModelAndFiresEachTriggerOnce) {
    PlayerTestWorld world;
    PlayerParts& p = world.SpawnPlayer({0.0f, 5.0f, 0.0f});
    EXPECT_FALSE(p.skateboard->activeSelf());
    p.animsController->OnSkatingDidStart();
    EXPECT_TRUE(p.skateboard->activeSelf());
    EXPECT_TRUE(p.animator->IsTriggerSet("SwitchToSkating"));
    // Cleared by hand, so a trigger seen after the second call could only come from that call.
    p.animator->ResetTrigger("SwitchToSkating");
    p.animsController->OnSkatingDidStart();  // already skating: nothing
    EXPECT_FALSE(p.animator->IsTriggerSet("SwitchToSkating"));
    p.animsController->OnSkatingDidFinish();
    EXPECT_FALSE(p.skateboard->activeSelf());
    EXPECT_TRUE(p.animator->IsTriggerSet("SwitchToRunning"));
    EXPECT_EQ(p.animsController->CharacterAnimType(), CharacterAnimsController::CharacterAnimTypeEnum::Running);
}

TEST(CharacterAnimation, FootstepsAndTheSwitchTurn) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {800.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    int steps = 0;
    p.animEvents->CharacterFootDidTouchGroundEvent.Add([&steps] { ++steps; });
    p.animEvents->LeftFootDidTouchTheGround();
    p.animEvents->RightFootDidTouchTheGround();
    EXPECT_EQ(steps, 2);

    // Each switch aims the model's yaw at the other end of a full turn, reached smoothly.
    EXPECT_EQ(p.switchRotation->TargetRotationY(), 0.0f);
    world.PressSwitch();
    world.Frames(1);
    // 360 and 0 are the same orientation, so a yaw read back could not tell those ends apart;
    // 359.9 and 0.1 can be told apart.
    EXPECT_EQ(p.switchRotation->TargetRotationY(), 359.9f);
    const float early = p.character->transform().localEulerAngles().y;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 359.9f);
    world.Frames(120);
    EXPECT_NEAR(p.character->transform().localEulerAngles().y, 359.9f, 0.05f);
    world.PressSwitch();
    world.Frames(1);
    EXPECT_NEAR(p.switchRotation->TargetRotationY(), 0.1f, 1e-6f);
    world.Frames(120);
    EXPECT_NEAR(p.character->transform().localEulerAngles().y, 0.1f, 0.05f);
}

}  // namespace
