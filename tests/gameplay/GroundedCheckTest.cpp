// Ground detection on real contacts: the contact list, its three events, the capacity of 16,
// refreshes of an object already recorded, and where GroundNormal comes from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"

namespace {

constexpr float kFloorTop = 2.0f;

struct GroundLog {
    std::vector<std::string> enterTags;
    std::vector<int> enterCounts;
    int notGrounded = 0;
    int multipleTags = 0;
};

void Watch(GroundedCheck& check, GroundLog& log) {
    check.GroundCollisionEnterEvent.Add([&log](const CastHitInfo2D& hit, engine::Vector2, int count) {
        log.enterTags.push_back(hit.surfaceTag);
        log.enterCounts.push_back(count);
    });
    check.NotGroundedEvent.Add([&log] { ++log.notGrounded; });
    check.TouchingMultipleSurfacesWithDifferentTagsEvent.Add([&log] { ++log.multipleTags; });
}

// A player that is not Playing: the colour rules stay out of the way of these checks.
PlayerParts& IdlePlayer(PlayerTestWorld& world, engine::Vector3 at) {
    return world.SpawnPlayer(at, TessilColor::Blue, false);
}

TEST(GroundedCheck, FloorAndWallOfOneTagAreTwoGroundsWithoutAMultipleTagsEvent) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kBlue, {0.0f, kFloorTop - 0.5f}, {40.0f, 1.0f});
    world.AddBox("Wall", PlayerTestWorld::kBlue, {3.5f, kFloorTop + 5.0f}, {1.0f, 10.0f});
    PlayerParts& p = IdlePlayer(world, {0.0f, kFloorTop + 0.3f, 0.0f});
    GroundLog log;
    Watch(*p.groundedCheck, log);

    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->NumberOfTouchingGrounds() == 2; }, 300));
    EXPECT_EQ(log.enterTags, (std::vector<std::string>{PlayerTestWorld::kBlue, PlayerTestWorld::kBlue}));
    EXPECT_EQ(log.enterCounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.multipleTags, 0);
    EXPECT_EQ(*p.groundedCheck->GroundTag(), PlayerTestWorld::kBlue);
    // The wall's contact is the latest record; its normal points back from the wall.
    EXPECT_LT(p.groundedCheck->Record(1).normal.x, -0.9f);
    // The floor under the feet gives the cast normal, which wins over the wall's.
    world.Frames(2);
    ASSERT_TRUE(p.groundedCheck->CircleCastNormal().has_value());
    EXPECT_NEAR(p.groundedCheck->GroundNormal().y, 1.0f, 1e-3f);
}

TEST(GroundedCheck, LeavingTheLastSurfaceRaisesNotGroundedOnce) {
    PlayerTestWorld world;
    world.AddBox("Floor", PlayerTestWorld::kNeutral, {0.0f, kFloorTop - 0.5f}, {40.0f, 1.0f});
    PlayerParts& p = IdlePlayer(world, {0.0f, kFloorTop + 0.01f, 0.0f});
    world.Frames(5);
    ASSERT_TRUE(p.groundedCheck->IsGrounded());
    GroundLog log;
    Watch(*p.groundedCheck, log);

    p.body->SetVelocity({0.0f, 6.0f});
    ASSERT_TRUE(world.FramesUntil([&] { return !p.groundedCheck->IsGrounded(); }, 20));
    world.Frames(5);
    EXPECT_EQ(log.notGrounded, 1);
    EXPECT_FALSE(p.groundedCheck->GroundTag().has_value());
    EXPECT_EQ(p.groundedCheck->GroundHitPos().x, 0.0f);
    // In the air, with the cast hitting nothing either, the normal is (0, 0).
    EXPECT_FALSE(p.groundedCheck->CircleCastNormal().has_value());
    EXPECT_EQ(p.groundedCheck->GroundNormal().x, 0.0f);
    EXPECT_EQ(p.groundedCheck->GroundNormal().y, 0.0f);
}

// One object with two overlapping colliders: running from one onto the other renews the
// contact with the same object, which only refreshes the record.
TEST(GroundedCheck, RenewedContactWithARecordedObjectRaisesNoEnterEvent) {
    PlayerTestWorld world;
    engine::GameObject* floor = engine::GameObject::Create("Two-part floor");
    floor->SetActive(false);
    floor->tag = PlayerTestWorld::kNeutral;
    floor->layer = engine::LayerMask::NameToLayer("Ground");
    floor->transform().SetPosition(engine::Vector3(0.0f, kFloorTop - 0.5f, 0.0f));
    auto* left = floor->AddComponent<engine::BoxCollider2D>();
    left->SetSize({4.0f, 1.0f});
    left->SetOffset({-1.0f, 0.0f});  // x from -3 to 1
    auto* right = floor->AddComponent<engine::BoxCollider2D>();
    right->SetSize({4.0f, 1.0f});
    right->SetOffset({2.5f, 0.0f});  // x from 0.5 to 4.5
    floor->SetActive(true);

    PlayerParts& p = IdlePlayer(world, {-2.5f, kFloorTop + 0.01f, 0.0f});
    p.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
    GroundLog log;
    Watch(*p.groundedCheck, log);
    world.Frames(3);
    ASSERT_EQ(log.enterTags.size(), 1u);
    const float firstContactX = p.groundedCheck->GroundHitPos().x;
    // Over the overlap both colliders touch the body.
    ASSERT_TRUE(world.FramesUntil([&] { return p.body->position().x > 0.8f; }, 300));
    EXPECT_EQ(log.enterTags.size(), 1u);
    EXPECT_EQ(p.groundedCheck->NumberOfTouchingGrounds(), 1);
    EXPECT_GT(p.groundedCheck->GroundHitPos().x, firstContactX);
    EXPECT_EQ(log.multipleTags, 0);
}

// Seventeen small posts around the body all touch it at once: sixteen are recorded and the
// seventeenth is ignored. NotGrounded comes when the last recorded surface is left, and again
// for the end of an unrecorded contact only when nothing is touched.
TEST(GroundedCheck, ASeventeenthSimultaneousContactIsIgnored) {
    PlayerTestWorld world;
    const engine::Vector2 centre(0.0f, 10.0f);
    const int posts = 17;
    const float postRadius = 0.05f;
    std::vector<engine::CircleCollider2D*> postColliders;
    for (int i = 0; i < posts; ++i) {
        const float a = 2.0f * engine::Mathf::kPI * static_cast<float>(i) / posts;
        const float d = PlayerFactory::kBodyRadius + postRadius - 0.004f;
        engine::GameObject* post = engine::GameObject::Create("Post " + std::to_string(i));
        post->SetActive(false);
        post->tag = PlayerTestWorld::kNeutral;
        post->layer = engine::LayerMask::NameToLayer("Ground");
        post->transform().SetPosition(engine::Vector3(centre.x + d * std::cos(a), centre.y + d * std::sin(a), 0.0f));
        auto* collider = post->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(postRadius);
        postColliders.push_back(collider);
        post->SetActive(true);
    }
    PlayerParts& p = IdlePlayer(world, {centre.x, centre.y - PlayerFactory::kBodyRadius, 0.0f});
    p.body->SetGravityScale(0.0f);
    p.movement->SetEnabled(false);
    GroundLog log;
    Watch(*p.groundedCheck, log);
    world.Frames(1);

    EXPECT_EQ(p.groundedCheck->NumberOfTouchingGrounds(), GroundedCheck::kMaxNumberOfTouchingGrounds);
    EXPECT_EQ(log.enterTags.size(), 16u);
    EXPECT_EQ(log.enterCounts.back(), 16);
    for (int i = 0; i < GroundedCheck::kMaxNumberOfTouchingGrounds; ++i) {
        EXPECT_TRUE(p.groundedCheck->Record(i).touchedObject) << i;
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(p.groundedCheck->Record(i).touchedObject.Get(), p.groundedCheck->Record(j).touchedObject.Get());
        }
    }

    // Leaving: the unrecorded post first changes nothing while the others are touched; the
    // last recorded one raises NotGrounded once.
    std::vector<engine::CircleCollider2D*> recorded;
    engine::CircleCollider2D* unrecorded = nullptr;
    for (engine::CircleCollider2D* post : postColliders) {
        bool found = false;
        for (int i = 0; i < GroundedCheck::kMaxNumberOfTouchingGrounds; ++i) {
            found = found || p.groundedCheck->Record(i).touchedObject.Get() == &post->gameObject();
        }
        if (found) {
            recorded.push_back(post);
        } else {
            unrecorded = post;
        }
    }
    ASSERT_EQ(recorded.size(), 16u);
    ASSERT_NE(unrecorded, nullptr);
    unrecorded->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(p.groundedCheck->NumberOfTouchingGrounds(), 16);
    EXPECT_EQ(log.notGrounded, 0);
    for (engine::CircleCollider2D* post : recorded) post->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(p.groundedCheck->NumberOfTouchingGrounds(), 0);
    EXPECT_EQ(log.notGrounded, 1);

    // Back with all seventeen: recorded again from an empty list. Then the recorded ones leave
    // first, and the end of the unrecorded contact, with nothing touched, raises it again.
    for (engine::CircleCollider2D* post : postColliders) post->SetEnabled(true);
    world.Frames(2);
    EXPECT_EQ(p.groundedCheck->NumberOfTouchingGrounds(), GroundedCheck::kMaxNumberOfTouchingGrounds);
    std::vector<engine::CircleCollider2D*> untouched;
    for (engine::CircleCollider2D* post : postColliders) {
        bool found = false;
        for (int i = 0; i < GroundedCheck::kMaxNumberOfTouchingGrounds; ++i) {
            found = found || p.groundedCheck->Record(i).touchedObject.Get() == &post->gameObject();
        }
        if (found) {
            post->SetEnabled(false);
        } else {
            untouched.push_back(post);
        }
    }
    ASSERT_EQ(untouched.size(), 1u);
    world.Frames(2);
    EXPECT_EQ(log.notGrounded, 2);
    untouched[0]->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(log.notGrounded, 3);
}

// Touching only a wall in the air: the cast under the feet finds nothing, so GroundNormal is
// the wall contact's normal.
TEST(GroundedCheck, WithoutACastHitTheNormalIsTheLatestContacts) {
    PlayerTestWorld world;
    world.AddBox("Wall", PlayerTestWorld::kNeutral, {3.5f, 10.0f}, {1.0f, 10.0f});
    PlayerParts& p = IdlePlayer(world, {0.0f, 10.0f, 0.0f});
    p.body->SetGravityScale(0.0f);
    ASSERT_TRUE(world.FramesUntil([&] { return p.groundedCheck->IsGrounded(); }, 300));
    world.Frames(2);
    EXPECT_FALSE(p.groundedCheck->CircleCastNormal().has_value());
    EXPECT_NEAR(p.groundedCheck->GroundNormal().x, -1.0f, 1e-3f);
    EXPECT_NEAR(p.groundedCheck->GroundNormal().y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.groundedCheck->GroundHitPos().x, 3.0f, 0.02f);
}

}  // namespace
