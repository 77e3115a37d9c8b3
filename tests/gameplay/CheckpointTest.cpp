// Checkpoints: the latest one entered wins, and a respawn there keeps the run going: same
// state, the level clock still counting, the colour of the checkpoint given as an initial
// change. The death handler here does what the level run does on a deadly contact.
#include <gtest/gtest.h>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/TimeManager.h"

namespace {

constexpr float kFloorTop = 2.0f;

Checkpoint* AddCheckpoint(PlayerTestWorld& world, const char* name, float x, TessilColor color) {
    engine::GameObject* area = world.AddBox(name, "Untagged", {x, kFloorTop + 1.0f}, {0.5f, 2.0f}, "Checkpoints", true);
    auto* checkpoint = area->AddComponent<Checkpoint>();
    checkpoint->SetPlayerLayerMask(engine::LayerMask::GetMask({"Player"}));
    checkpoint->SetTessilColor(color);
    return checkpoint;
}

// On a deadly contact: back to the last checkpoint if there is one (no state change).
void RespawnAtCheckpoints(PlayerTestWorld& world, int& respawns) {
    world.player.controller->PlayerDidHitDeadlyElementEvent.Add([&respawns](PlayerController& player) {
        CheckpointManager* manager = CheckpointManager::Instance();
        if (manager == nullptr || manager->LastCheckpoint() == nullptr) return;
        Checkpoint* last = manager->LastCheckpoint();
        player.TeleportToPosition(last->transform().position(), last->TessilColor());
        ++respawns;
    });
}

TEST(Checkpoints, RespawnAtTheLastCheckpointKeepsTheRunAndTheClock) {
    PlayerTestWorld world;
    engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointManager>();
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {5.0f, kFloorTop - 0.5f}, {14.0f, 1.0f});  // ends at x = 12: a gap
    Checkpoint* a = AddCheckpoint(world, "A", 3.0f, TessilColor::Red);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, TessilColor::Blue);
    int respawns = 0;
    RespawnAtCheckpoints(world, respawns);
    world.timeManager->MarkLevelStartTime();

    ASSERT_TRUE(world.FramesUntil([&] { return CheckpointManager::Instance()->LastCheckpoint() != nullptr; }, 200));
    EXPECT_EQ(CheckpointManager::Instance()->LastCheckpoint(), a);
    ASSERT_TRUE(world.FramesUntil([&] { return !world.deathFrames.empty(); }, 600));
    const float clockAtDeath = world.timeManager->LevelElapsedTime();
    EXPECT_EQ(respawns, 1);
    EXPECT_NEAR(p.body->position().x, 3.0f, 1e-4f);

    world.Frames(12);  // the hang: rest of the frame and 0.15 s
    EXPECT_TRUE(p.movement->enabled());
    EXPECT_EQ(p.controller->PlayerState(), PlayerController::PlayerStateEnum::Playing);
    EXPECT_EQ(p.color->CurrentColor(), TessilColor::Red);
    EXPECT_EQ(p.color->TimeSinceLastColorSwitch(), -1.0f);
    EXPECT_FALSE(p.controller->ColorSwitchWasUsed());
    // The clock was never reset: the time before the death and the hang both count.
    EXPECT_NEAR(world.timeManager->LevelElapsedTime(), clockAtDeath + 12 * world.StepLength(), 1e-3f);
    EXPECT_GT(world.timeManager->LevelElapsedTime(), 1.0f);
}

// A death reported from a contact callback (spikes: no colour tag) teleports from inside the
// physics notifications; the character hangs at the checkpoint and runs on from there.
TEST(Checkpoints, RespawnFromAContactDeath) {
    PlayerTestWorld world;
    engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointManager>();
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {60.0f, 1.0f});
    world.AddBox("Spikes", "Untagged", {8.0f, kFloorTop + 0.2f}, {0.4f, 0.4f});
    AddCheckpoint(world, "A", 3.0f, TessilColor::Blue);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f}, TessilColor::Blue);
    int respawns = 0;
    RespawnAtCheckpoints(world, respawns);
    ASSERT_TRUE(world.FramesUntil([&] { return respawns > 0; }, 400));
    EXPECT_NEAR(p.body->position().x, 3.0f, 1e-4f);
    world.Frames(5);
    EXPECT_NEAR(p.body->position().x, 3.0f, 1e-4f);  // hanging
    world.Frames(30);
    EXPECT_GT(p.body->position().x, 3.5f);  // running again
    EXPECT_EQ(world.deathFrames.size(), 1u);
    EXPECT_EQ(p.controller->PlayerState(), PlayerController::PlayerStateEnum::Playing);
}

TEST(Checkpoints, TheLastCheckpointEnteredWinsAlsoWhenGoingBack) {
    PlayerTestWorld world;
    auto* manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointManager>();
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {60.0f, 1.0f});
    Checkpoint* a = AddCheckpoint(world, "A", 2.0f, TessilColor::Blue);
    Checkpoint* b = AddCheckpoint(world, "B", 5.0f, TessilColor::Red);
    PlayerParts& p = world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    world.Frames(1);  // checkpoints register at their first frame
    EXPECT_EQ(manager->LastCheckpoint(), nullptr);

    ASSERT_TRUE(world.FramesUntil([&] { return p.body->position().x > 6.0f; }, 300));
    EXPECT_EQ(manager->LastCheckpoint(), b);
    p.controller->TeleportToPosition(engine::Vector3(0.5f, kFloorTop + 0.01f, 0.0f));
    ASSERT_TRUE(world.FramesUntil([&] { return p.body->position().x > 3.0f; }, 300));
    EXPECT_EQ(manager->LastCheckpoint(), a);
}

// Without a checkpoint passed, or without a manager, a death is just reported: the level run
// then ends the run.
TEST(Checkpoints, NoCheckpointMeansNoRespawn) {
    for (bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "manager, no checkpoint passed" : "checkpoint but no manager");
        PlayerTestWorld world;
        if (withManager) engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointManager>();
        AddCheckpoint(world, "Far", 40.0f, TessilColor::Red);
        PlayerParts& p = world.SpawnPlayer({0.0f, 0.5f, 0.0f});
        int respawns = 0;
        RespawnAtCheckpoints(world, respawns);
        ASSERT_TRUE(world.FramesUntil([&] { return !world.deathFrames.empty(); }, 200));
        EXPECT_EQ(respawns, 0);
        EXPECT_LT(p.body->position().y, 0.0f);
    }
}

// A respawn inside a no-gravity area: the hang ends with the flags of the areas that hold then,
// so the character floats on over the spikes below instead of falling onto them again and
// again. Outside any area the designer's gravity comes back.
TEST(Checkpoints, TheHangEndsWithTheAreasThatHoldAtItsEnd) {
    struct Case {
        const char* name;
        float respawnX;
        bool floats;
    };
    const Case cases[] = {{"inside the area", 6.0f, true}, {"outside any area", 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerTestWorld world;
        world.AddBox("Floor", PlayerTestWorld::kNeutral, {20.0f, kFloorTop - 0.5f}, {60.0f, 1.0f});
        world.AddBox("Spikes", "Untagged", {10.0f, kFloorTop + 0.2f}, {16.0f, 0.4f});
        engine::GameObject* area = world.AddBox("No gravity", "Untagged", {10.0f, kFloorTop + 3.0f}, {20.0f, 6.0f}, "Areas", true);
        area->AddComponent<AreaAffector>()->SetAreaTypeMask(AreaAffector::NoGravity);
        const float height = kFloorTop + 2.0f;
        PlayerParts& p = world.SpawnPlayer({4.0f, height, 0.0f}, TessilColor::Blue);
        ASSERT_TRUE(world.FramesUntil([&] { return p.areaDetector->AreaTypeMask() == AreaAffector::NoGravity; }, 10));
        p.controller->TeleportToPosition(engine::Vector3(c.respawnX, height, 0.0f), TessilColor::Blue);
        world.Frames(40);  // the hang (8 steps), then 0.64 s of running
        EXPECT_TRUE(world.deathFrames.empty());
        if (c.floats) {
            EXPECT_EQ(p.body->gravityScale(), 0.0f);
            EXPECT_NEAR(p.body->position().y, height, 1e-3f);
        } else {
            EXPECT_EQ(p.body->gravityScale(), PlayerFactory::kGravityScale);
            EXPECT_TRUE(p.groundedCheck->IsGrounded());
        }
    }
}

}  // namespace
