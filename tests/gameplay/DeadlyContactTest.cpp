// Colour rules and deadly contacts, driven through real contacts. Timings are in physics steps
// of 0.02 s (one per frame here): a contact that begins in step N opens the 0.09 s window, whose
// timer reads 0.07, 0.05, 0.03, 0.01 after steps N+1..N+4 and is judged in step N+5. A switch
// that lands in the Update of frame N..N+4 saves the character; one in frame N+5 is too late.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"

namespace {

using State = PlayerController::PlayerStateEnum;

constexpr float kFloorTop = 2.0f;
constexpr float kDropHeight = 0.5f;  // player starts this far above the floor it lands on

// The frame in which a player dropped from kDropHeight first touches a floor (probe run).
int LandingFrame() {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f});
    world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 200);
    return world.frame;
}

struct WindowCase {
    const char* name;
    std::optional<int> switchDelay;  // frames after the landing frame in whose Update the switch acts
    bool dies;
};

class ColorWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ColorWindow, IsJudgedOnceInTheStepItsTimerCrossesZero) {
    const WindowCase& c = GetParam();
    const int landing = LandingFrame();
    PlayerTestWorld world;
    world.AddBox("Red floor", PlayerTestWorld::kRed, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue);
    if (c.switchDelay) {
        // Pressed before frame landing+delay, reported in that frame's Update.
        world.Frames(landing + *c.switchDelay - 1);
        world.PressSwitch();
    }
    world.Frames(landing + 20 - world.frame);

    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    if (c.dies) {
        ASSERT_EQ(world.deathFrames.size(), 1u);
        EXPECT_EQ(world.deathFrames[0], landing + 5);
        // The report presents the ground death effect with the floor's normal.
        EXPECT_EQ(p.groundDeathEffect->PresentCount(), 1);
        EXPECT_NEAR(p.groundDeathEffect->LastPresentation().normal.y, 1.0f, 1e-3f);
    } else {
        EXPECT_TRUE(world.deathFrames.empty());
        EXPECT_EQ(p.color->CurrentColor(), TessilColor::Red);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RedFloorWhileBlue, ColorWindow,
    ::testing::Values(WindowCase{"SwitchInTheTouchingStep", 0, false}, WindowCase{"SwitchFourStepsLater", 4, false},
                      WindowCase{"SwitchFiveStepsLaterIsTooLate", 5, true},
                      WindowCase{"NoSwitch", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeadlyContact, LeavingTheWrongColourWithoutSwitchingStillDiesWhenTheWindowCloses) {
    const int landing = LandingFrame();
    PlayerTestWorld world;
    world.AddBox("Red floor", PlayerTestWorld::kRed, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue);
    world.Frames(landing);
    world.HoldJump(true);  // takes off in the next step and leaves the red floor
    world.Frames(3);
    EXPECT_FALSE(p.groundedCheck->IsGrounded());
    world.Frames(10);
    ASSERT_EQ(world.deathFrames.size(), 1u);
    EXPECT_EQ(world.deathFrames[0], landing + 5);
}

// A second surface of the other colour touched while the window is open changes nothing but
// the required colour: the window is not restarted. The red floor is two objects; the body
// crosses onto the second about two steps after landing on the first, and a switch that acts
// in step N + 5 (in time for a window restarted then) is still too late.
TEST(DeadlyContact, AnOpenWindowIsNotRestartedByAnotherContact) {
    const int landing = LandingFrame();
    float seam = 0.0f;
    {
        PlayerTestWorld probe;
        probe.AddBox("Red floor", PlayerTestWorld::kRed, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
        PlayerParts& p = probe.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue);
        probe.Frames(landing + 2);
        seam = p.body->position().x + 0.05f;
    }
    PlayerTestWorld world;
    world.AddBox("Red floor A", PlayerTestWorld::kRed, {seam - 100.0f, kFloorTop - 0.5f}, {200.0f, 1.0f});
    world.AddBox("Red floor B", PlayerTestWorld::kRed, {seam + 100.0f, kFloorTop - 0.5f}, {200.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue);
    int enters = 0;
    int secondEnterFrame = 0;
    p.groundedCheck->GroundCollisionEnterEvent.Add([&](const CastHitInfo2D&, engine::Vector2, int) {
        if (++enters == 2) secondEnterFrame = world.frame;
    });
    world.Frames(landing + 4);
    ASSERT_EQ(enters, 2);
    ASSERT_GT(secondEnterFrame, landing);
    world.PressSwitch();
    world.Frames(10);
    ASSERT_EQ(world.deathFrames.size(), 1u);
    EXPECT_EQ(world.deathFrames[0], landing + 5);
}

// Touching a surface that fits (blue, or neutral) while the window of a red one is open does
// not lift the window: without a switch the character dies when it closes, standing on the
// fitting floor. The red floor ends a little after the landing point and the fitting one
// begins 0.12 m further on, so the two are never touched at once.
TEST(DeadlyContact, AFittingSurfaceDoesNotLiftAnOpenWindow) {
    const int landing = LandingFrame();
    float seam = 0.0f;
    {
        PlayerTestWorld probe;
        probe.AddBox("Red floor", PlayerTestWorld::kRed, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
        PlayerParts& p = probe.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue);
        probe.Frames(landing);
        seam = p.body->position().x + 0.05f;
    }
    for (const char* fitting : {PlayerTestWorld::kBlue, PlayerTestWorld::kNeutral}) {
        SCOPED_TRACE(fitting);
        PlayerTestWorld world;
        world.AddBox("Red floor", PlayerTestWorld::kRed, {seam - 100.0f, kFloorTop - 0.5f}, {200.0f, 1.0f});
        world.AddBox("Fitting floor", fitting, {seam + 100.0f + 0.12f, kFloorTop - 0.5f}, {200.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue);
        std::vector<std::string> touched;
        p.groundedCheck->GroundCollisionEnterEvent.Add(
            [&](const CastHitInfo2D& hit, engine::Vector2, int) { touched.push_back(hit.surfaceTag); });
        world.Frames(landing + 4);
        ASSERT_EQ(touched.size(), 2u) << "the fitting floor is reached inside the window";
        EXPECT_EQ(touched[1], fitting);
        EXPECT_TRUE(world.deathFrames.empty()) << "left the red floor before touching the fitting one";
        world.Frames(10);
        ASSERT_GE(world.deathFrames.size(), 1u);
        EXPECT_EQ(world.deathFrames[0], landing + 5);
        EXPECT_EQ(p.color->CurrentColor(), TessilColor::Blue);
    }
}

// Switching on ground that does not fit the new colour: 0.1 s to leave all ground. The switch
// acts in a frame's Update; the timer falls by 0.02 in each following step and the death comes
// in the fifth step after the switch.
struct SwitchOnGroundCase {
    const char* name;
    const char* floorTag;
    TessilColor startColor;
    bool jumpAfterSwitch;
    bool switchBack;
    bool dies;
};

class SwitchOnGround : public ::testing::TestWithParam<SwitchOnGroundCase> {};

TEST_P(SwitchOnGround, MustLeaveTheGroundWithinPointOneSeconds) {
    const SwitchOnGroundCase& c = GetParam();
    PlayerTestWorld world;
    world.AddBox("Floor", c.floorTag, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, c.startColor);
    world.Frames(10);
    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    ASSERT_TRUE(world.deathFrames.empty());

    world.PressSwitch();
    world.Frames(1);
    const int switchFrame = world.frame;
    ASSERT_TRUE(p.controller->ColorSwitchWasUsed());
    if (c.jumpAfterSwitch) world.HoldJump(true);
    if (c.switchBack) {
        world.Frames(1);
        world.PressSwitch();
    }
    world.Frames(12);

    if (c.dies) {
        ASSERT_EQ(world.deathFrames.size(), 1u);
        EXPECT_EQ(world.deathFrames[0], switchFrame + 5);
    } else {
        EXPECT_TRUE(world.deathFrames.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Floors, SwitchOnGround,
    ::testing::Values(
        SwitchOnGroundCase{"RedFloorToBlue", PlayerTestWorld::kRed, TessilColor::Red, false, false, true},
        SwitchOnGroundCase{"NeutralFloorIsSafe", PlayerTestWorld::kNeutral, TessilColor::Red, false, false, false},
        SwitchOnGroundCase{"LeavingTheGroundInTime", PlayerTestWorld::kRed, TessilColor::Red, true, false, false},
        SwitchOnGroundCase{"SwitchingBackDoesNotCancel", PlayerTestWorld::kRed, TessilColor::Red, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A player whose gravity points up rests against a ceiling. A ceiling (normal within 45° of the
// gravity direction) is exempt from the switch-on-ground rule; the same switch on a floor kills.
TEST(DeadlyContact, CeilingsAreExemptFromTheSwitchOnGroundRule) {
    for (bool ceiling : {true, false}) {
        SCOPED_TRACE(ceiling ? "red ceiling" : "red floor");
        PlayerTestWorld world;
        const float surfaceY = ceiling ? 6.0f : kFloorTop;
        world.AddBox("Surface", PlayerTestWorld::kRed, {0.0f, ceiling ? surfaceY + 0.5f : surfaceY - 0.5f},
                     {400.0f, 1.0f});
        const float startY = ceiling ? surfaceY - 2 * PlayerFactory::kBodyRadius - 0.05f : surfaceY + 0.01f;
        PlayerParts& p = world.SpawnPlayer({0.0f, startY, 0.0f}, TessilColor::Red);
        if (ceiling) p.body->SetGravityScale(-1.0f);
        world.Frames(15);
        ASSERT_TRUE(p.groundedCheck->IsGrounded());
        EXPECT_NEAR(p.groundedCheck->GroundNormal().y, ceiling ? -1.0f : 1.0f, 1e-3f);

        world.PressSwitch();
        world.Frames(15);
        EXPECT_EQ(world.deathFrames.size(), ceiling ? 0u : 1u);
    }
}

// Any tag but the three colour tags kills at the first contact, in the step it begins.
TEST(DeadlyContact, SurfacesWithoutAColourTagKillOnFirstContact) {
    const int landing = LandingFrame();
    for (const char* tag : {"Untagged", "Finish", "Player"}) {
        SCOPED_TRACE(tag);
        PlayerTestWorld world;
        world.AddBox("Spikes", tag, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f});
        world.Frames(landing);
        ASSERT_EQ(world.deathFrames.size(), 1u);
        EXPECT_EQ(world.deathFrames[0], landing);
        EXPECT_EQ(p.groundDeathEffect->PresentCount(), 1);
        EXPECT_EQ(p.groundDeathEffect->LastPresentation().playerColor, TessilColor::Blue);
    }
}

// Landing across the seam of two floors: different tags kill at the contact that forms the
// pair; equal tags (or a floor and a wall of one tag) are fine. An untagged half reports one
// death even though two rules fire in that step.
TEST(DeadlyContact, TwoTagsAtOnceKillOncePerStep) {
    struct Case {
        const char* left;
        const char* right;
        size_t deaths;
    };
    const Case cases[] = {
        {PlayerTestWorld::kBlue, PlayerTestWorld::kNeutral, 1},
        {PlayerTestWorld::kBlue, PlayerTestWorld::kBlue, 0},
        {"Untagged", PlayerTestWorld::kNeutral, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " | " + c.right);
        PlayerTestWorld world;
        world.AddBox("Left", c.left, {-5.0f, kFloorTop - 0.5f}, {10.0f, 1.0f});
        world.AddBox("Right", c.right, {5.0f, kFloorTop - 0.5f}, {10.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + kDropHeight, 0.0f}, TessilColor::Blue, false);
        p.movement->SetEnabled(false);  // drop straight onto the seam
        p.controller->SetPlayerState(State::Playing);
        world.FramesUntil([&] { return p.groundedCheck->NumberOfTouchingGrounds() >= 1; }, 200);
        const int touch = world.frame;
        world.Frames(10);
        ASSERT_EQ(p.groundedCheck->NumberOfTouchingGrounds(), 2);
        ASSERT_EQ(world.deathFrames.size(), c.deaths);
        if (c.deaths > 0) {
            EXPECT_EQ(world.deathFrames[0], touch);
        }
    }
}

TEST(DeadlyContact, FallingBelowZeroKillsWithAnUpwardNormalOncePerStep) {
    PlayerTestWorld world;
    PlayerParts& p = world.SpawnPlayer({0.0f, 0.3f, 0.0f});
    world.FramesUntil([&] { return !world.deathFrames.empty(); }, 200);
    ASSERT_EQ(world.deathFrames.size(), 1u);
    EXPECT_LT(p.root->transform().position().y, 0.0f);
    const GroundDeathEffect::Presentation& shown = p.groundDeathEffect->LastPresentation();
    EXPECT_EQ(shown.normal.x, 0.0f);
    EXPECT_EQ(shown.normal.y, 1.0f);
    EXPECT_EQ(shown.normal.z, 0.0f);
    EXPECT_LT(shown.velocity.y, 0.0f);
    // Nothing here ends the run, so every later step below zero reports again, once each.
    const int first = world.deathFrames[0];
    world.Frames(3);
    EXPECT_EQ(world.deathFrames, (std::vector<int>{first, first + 1, first + 2, first + 3}));
}

// Standing on a red floor below height 0, a red character is reported every step by the fall
// rule. Switching to blue there also arms the 0.1 s ground rule, which comes due in a step that
// already has its report: still one report in that step.
TEST(DeadlyContact, TwoRulesInOneStepReportOnce) {
    PlayerTestWorld world;
    world.AddBox("Sunken red floor", PlayerTestWorld::kRed, {0.0f, -1.5f}, {400.0f, 1.0f});
    PlayerParts& p = world.SpawnPlayer({0.0f, -0.99f, 0.0f}, TessilColor::Red);
    world.Frames(5);
    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    world.PressSwitch();
    world.Frames(1);
    const int switchFrame = world.frame;
    ASSERT_EQ(p.color->CurrentColor(), TessilColor::Blue);
    world.Frames(10);
    std::vector<int> expected;
    for (int f = 1; f <= switchFrame + 10; ++f) expected.push_back(f);
    EXPECT_EQ(world.deathFrames, expected);
}

TEST(PlayerController, SwitchPressesCountOnlyWhilePlaying) {
    for (State state : {State::Undefined, State::Finished, State::Dead}) {
        SCOPED_TRACE(static_cast<int>(state));
        PlayerTestWorld world;
        world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, TessilColor::Blue, false);
        if (state != State::Undefined) p.controller->SetPlayerState(state);
        world.Frames(2);
        world.PressSwitch();
        world.Frames(2);
        EXPECT_EQ(p.color->CurrentColor(), TessilColor::Blue);
        EXPECT_FALSE(p.controller->ColorSwitchWasUsed());
    }
}

// A colour gate flips the colour without marking the player's own switch as used.
TEST(PlayerAutoSwitch, GateSwitchesColourWithoutCountingAsTheirSwitch) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    world.AddBox("Gate", "Untagged", {1.5f, kFloorTop + 1.0f}, {0.2f, 2.0f}, "AutoSwitchGates", true);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, TessilColor::Blue);
    world.Frames(60);
    EXPECT_GT(p.body->position().x, 2.0f);
    EXPECT_EQ(p.color->CurrentColor(), TessilColor::Red);
    EXPECT_FALSE(p.controller->ColorSwitchWasUsed());
    EXPECT_GE(p.color->TimeSinceLastColorSwitch(), 0.0f);
    EXPECT_TRUE(world.deathFrames.empty());
}

}  // namespace
