// content/prefabs/Player.prefab.json builds the same character as PlayerFactory: the same
// wiring (references between the components) and the same feel (top speed, held jump).
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"

namespace {

constexpr float kFloorTop = 2.0f;

// Loads the prefab under a log capture and turns each message logged by then into a test failure,
// so a load that only complains in the log can't pass unnoticed. The entries are read before
// Instantiate runs. Returns null when there is no template, so callers assert on the result before
// using it.
engine::GameObject* InstantiatePlayer(engine::Vector3 at) {
    engine::LogCapture log;
    const engine::GameObject* templ = engine::Resources::LoadPrefab("Player");
    for (const engine::LogEntry& e : log.entries()) ADD_FAILURE() << e.message;
    if (templ == nullptr) return nullptr;
    return engine::Object::Instantiate(*templ, at, engine::Quaternion::Identity());
}

TEST(PlayerPrefab, RunsAndJumpsLikeTheFactoryBuild) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {2000.0f, 1.0f});
    engine::GameObject* player = InstantiatePlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    ASSERT_NE(player, nullptr);
    auto* body = player->GetComponent<engine::Rigidbody2D>();
    auto* controller = player->GetComponent<PlayerController>();
    auto* check = player->GetComponent<GroundedCheck>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(player->layer, engine::LayerMask::NameToLayer("Player"));
    EXPECT_EQ(body->mass(), PlayerFactory::kMass);
    EXPECT_EQ(body->gravityScale(), PlayerFactory::kGravityScale);
    EXPECT_EQ(player->GetComponent<engine::CircleCollider2D>()->radius(), PlayerFactory::kBodyRadius);
    EXPECT_EQ(player->GetComponent<PlayerMovement>()->Force(), PlayerFactory::kForce);

    // This player doesn't come from SpawnPlayer, so the test itself has to set it Playing, and the
    // world's own player and deathFrames stay unused.
    controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
    // 150 steps are 3 s. From rest the speed is 4.5·(1 − 0.9ⁿ), and 0.9¹⁵⁰ is about 1.4e-7, so
    // what is left to gain is far below the tolerance.
    world.Frames(150);
    EXPECT_TRUE(check->IsGrounded());
    EXPECT_NEAR(body->velocity().x, 4.5f, 1e-3f);
    // Running on level ground weights the animator's running layer: the model's references work.
    engine::Animator* animator = player->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);

    const float ground = body->position().y;
    float peak = ground;
    world.HoldJump(true);
    // 40 steps are 0.8 s, about the whole air time of a held jump, so the top falls inside the
    // loop. The button stays down throughout, because letting go early gives a lower jump.
    for (int i = 0; i < 40; ++i) {
        world.Frames(1);
        peak = std::max(peak, body->position().y);
    }
    EXPECT_NEAR(peak - ground, 1.08f, 0.03f);
}

// No floor is built: the character starts half a unit above height 0 and falls until the
// controller reports the death.
TEST(PlayerPrefab, DeathReachesTheEffectAndHidesTheCharacter) {
    PlayerTestWorld world;
    engine::GameObject* player = InstantiatePlayer({0.0f, 0.5f, 0.0f});
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<PlayerController>();
    controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
    int deaths = 0;
    controller->PlayerDidHitDeadlyElementEvent.Add([&](PlayerController& who) {
        // The event has to carry the instantiated copy, not the template it was made from.
        EXPECT_EQ(&who, controller);
        ++deaths;
        who.SetPlayerState(PlayerController::PlayerStateEnum::Dead);
    });
    ASSERT_TRUE(world.FramesUntil([&] { return deaths > 0; }, 200));
    // Five more steps give a repeated report the chance to show up as a second death.
    world.Frames(5);
    EXPECT_EQ(deaths, 1);
    auto* effect = player->GetComponentInChildren<GroundDeathEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->PresentCount(), 1);
    engine::Transform* character = player->transform().Find("Character");
    ASSERT_NE(character, nullptr);
    EXPECT_FALSE(character->gameObject().activeSelf());
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody2D>()->simulated());
}

}  // namespace
