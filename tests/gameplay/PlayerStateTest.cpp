// What the player state does to the character: Finished stops the player's own per-step work
// while physics goes on; Dead also freezes the body and hides the model, once.
#include <gtest/gtest.h>

#include "PlayerTestWorld.h"
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"

namespace {

using State = PlayerController::PlayerStateEnum;
constexpr float kFloorTop = 2.0f;

// Counts how often the model is hidden.
class HideCounter : public engine::Behaviour {
public:
    int* hides = nullptr;
    void OnDisable() override { ++*hides; }
};

TEST(PlayerState, FinishedAndDeadStopThePlayersComponents) {
    for (State end : {State::Finished, State::Dead}) {
        SCOPED_TRACE(end == State::Dead ? "Dead" : "Finished");
        PlayerTestWorld world;
        world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
        PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
        int hides = 0;
        p.character->AddComponent<HideCounter>()->hides = &hides;
        world.Frames(60);
        const float x = p.body->position().x;

        p.controller->SetPlayerState(end);
        p.controller->SetPlayerState(end);  // the current value again: nothing more happens
        EXPECT_EQ(p.controller->PlayerState(), end);
        for (engine::Behaviour* b : std::initializer_list<engine::Behaviour*>{p.controller, p.movement, p.jump, p.color}) {
            EXPECT_FALSE(b->enabled());
        }
        world.Frames(30);
        if (end == State::Dead) {
            EXPECT_FALSE(p.body->simulated());
            EXPECT_FALSE(p.character->activeSelf());
            EXPECT_EQ(hides, 1);
            EXPECT_EQ(p.body->position().x, x);
        } else {
            // No more running force: the body coasts on the frictionless floor at the speed it had.
            EXPECT_TRUE(p.body->simulated());
            EXPECT_TRUE(p.character->activeSelf());
            EXPECT_GT(p.body->position().x, x + 30 * world.StepLength() * 4.0f);
        }
    }
}

// A ceiling counts as ground for the jumps: jump into a low ceiling, touch it after the 0.05 s
// window, and both jumps are back.
TEST(PlayerState, CeilingContactRestoresTheJumps) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {400.0f, 1.0f});
    world.AddBox("Ceiling", PlayerTestWorld::kNeutral, {0.0f, kFloorTop + 1.5f}, {400.0f, 1.0f});  // 1 m gap
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    int takeOffs = 0;
    p.jump->PlayerDidJumpEvent.Add([&takeOffs](int) { ++takeOffs; });
    world.Frames(10);
    world.HoldJump(true);
    world.Frames(1);
    world.HoldJump(false);
    float touchedNormalY = 0.0f;
    p.groundedCheck->GroundCollisionEnterEvent.Add(
        [&touchedNormalY](const CastHitInfo2D& hit, engine::Vector2, int) { touchedNormalY = hit.normal.y; });
    ASSERT_TRUE(world.FramesUntil([&] { return touchedNormalY < -0.9f; }, 60));
    EXPECT_GT(p.body->position().y, kFloorTop + 0.2f);  // in the air, under the ceiling
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(p.jump->NumberOfJumpsSinceGrounded(), 0);
}

}  // namespace
