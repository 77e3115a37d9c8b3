// Ground impacts: debris bursts (counts, bounce, life and recycling), the hit's smoke and the
// death effect, driven through the real components without the player's physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/effects/GroundHitDebris.h"
#include "game/effects/GroundHitDebrisManager.h"
#include "game/effects/GroundHitEffect.h"
#include "game/effects/ProceduralMesh.h"
#include "game/effects/VisibilityChecker.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"

using namespace engine;

namespace {

// A debris manager with a blue and a red template (inactive objects, as in the player prefab).
struct DebrisWorld {
    // Members are initialised in declaration order, so the engine exists before the objects below
    // are created, and it is destroyed after the other members.
    HeadlessEngine engine;
    GameObject* blue = MakeTemplate("DebrisBlue");
    GameObject* red = MakeTemplate("DebrisRed");
    GameObject* managerObject = GameObject::Create("Debris");
    GroundHitDebrisManager* manager;

    DebrisWorld() {
        Renderer::Install();
        // The manager is added to an inactive object so that both templates are assigned before it
        // wakes.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GroundHitDebrisManager>();
        manager->_blueDebris = blue;
        manager->_redDebris = red;
        managerObject->SetActive(true);
    }
    static GameObject* MakeTemplate(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<VisibilityChecker>();
        // This edge length comes back as the particles' startSize in the particle system test, so
        // the two numbers must change together.
        go->AddComponent<ProceduralMesh>()->_size = Vector3{0.07f, 0.07f, 0.07f};
        go->AddComponent<GroundHitDebris>();
        return go;
    }
};

// Live (spawned, not parked) debris pieces copied from the template of that name.
std::vector<GroundHitDebris*> LivePieces(const std::string& templateName) {
    std::vector<GroundHitDebris*> all, out;
    Object::FindObjectsOfType(all);
    // Copies carry the template's name plus "(Clone)", so the template itself is not counted, and
    // pieces waiting in the pool drop out because they are inactive.
    for (GroundHitDebris* d : all)
        if (d->gameObject().name == templateName + "(Clone)" && d->gameObject().activeInHierarchy()) out.push_back(d);
    return out;
}

// How long a piece lives depends on whether a camera sees it, so the tests place one six units in
// front of the burst they want seen.
GameObject* AddCamera(Vector3 at) {
    GameObject* go = GameObject::Create("Camera");
    go->AddComponent<Camera>();
    go->transform().SetPosition(at);
    return go;
}

}  // namespace

TEST(GroundHitDebris, BurstSizeGrowsWithTheHitSpeed) {
    struct Case {
        float hitSpeed;
        int pieces;
    };
    // The rows agree with twice the speed minus 3, cut to a whole number: 2.49 gives 1.98 and so 1
    // piece, 2.5 gives 2, and 6 gives 9. The pairs around 2.0 and 2.5 pin the steps, so a change
    // in rounding shows here.
    const Case cases[] = {{1.9f, 0}, {2.0f, 1}, {2.49f, 1}, {2.5f, 2}, {6.0f, 9}, {7.0f, 11}};
    for (const Case& c : cases) EXPECT_EQ(GroundHitDebrisManager::DebrisCountForHit(c.hitSpeed), c.pieces) << c.hitSpeed;
    // Only "less than 1" is asked for, because the count for a slow hit may be negative; callers
    // must treat that as no pieces.
    EXPECT_LT(GroundHitDebrisManager::DebrisCountForHit(0.0f), 1);
}

TEST(GroundHitDebris, PiecesTakeTheColourTemplateAndFlyOffTheSurface) {
    DebrisWorld w;
    AddCamera({0, 0.5f, -6});
    // The arguments are colour, contact point, surface normal, hit speed and the run's velocity.
    // Speed 6 makes 9 pieces and speed 2 makes 1, which is where the 10 red and 1 blue below come
    // from.
    w.manager->SpawnGroundDebris(TessilColor::Red, {0, 1, 0}, {0, 1, 0}, 6.0f, {3, 0});
    w.manager->SpawnGroundDebris(TessilColor::Blue, {0, 1, 0}, {0, 1, 0}, 2.0f, {3, 0});
    w.manager->SpawnGroundDebris(TessilColor::Undefined, {0, 1, 0}, {0, 1, 0}, 2.0f, {3, 0});
    const std::vector<GroundHitDebris*> pieces = LivePieces("DebrisRed");
    EXPECT_EQ(pieces.size(), 10u);  // 9 red, and Undefined counts as red
    EXPECT_EQ(LivePieces("DebrisBlue").size(), 1u);
    for (GroundHitDebris* d : pieces) {
        const Vector3 v = d->Velocity();
        EXPECT_GT(v.y, 0.4f);  // |r.y| + n.y >= 1: always up off a floor
        // The speed in depth has a fixed size and only its sign varies, hence the absolute value.
        EXPECT_NEAR(std::fabs(v.z), 0.7f, 1e-6f);
        EXPECT_GT(v.x, 0.0f);  // carried along the run
        // The spin lies in the x and y axes and is capped at 360 together, not per axis; z stays
        // exactly zero.
        EXPECT_LE(Vector2(d->Torque()).magnitude(), 360.0f + 1e-3f);
        EXPECT_EQ(d->Torque().z, 0.0f);
        // The burst's floor lies at the contact's height.
        EXPECT_NEAR(d->transform().position().y, 1.0f, 1e-4f);
    }
}

// Debris only shows on screen: a run that nobody sees makes no pool and spawns no pieces, and
// the same manager spawns again once the run is seen.
TEST(GroundHitDebris, AnUnseenRunSpawnsNone) {
    // The flag is set before the world is built so that the manager's Start already finds the run
    // unseen and leaves the pool empty.
    Renderer::SetUnseen(true);
    DebrisWorld w;
    AddCamera({0, 0.5f, -6});
    w.engine.Step();  // the manager's Start (the pool is filled only in a seen run)
    EXPECT_EQ(ObjectPool::Main().ParkedCount(*w.red), 0);
    w.manager->SpawnGroundDebris(TessilColor::Red, {0, 1, 0}, {0, 1, 0}, 6.0f, {3, 0});
    EXPECT_TRUE(LivePieces("DebrisRed").empty());
    EXPECT_EQ(ObjectPool::Main().ParkedCount(*w.red), 0);
    // The flag is static and outlives this test's world, so clearing it also keeps later tests
    // from running unseen.
    Renderer::SetUnseen(false);
    w.manager->SpawnGroundDebris(TessilColor::Red, {0, 1, 0}, {0, 1, 0}, 6.0f, {3, 0});
    EXPECT_EQ(LivePieces("DebrisRed").size(), 9u);
}

TEST(GroundHitDebris, BouncesOnItsFloorAndSinksAwayAfterItsLife) {
    DebrisWorld w;
    AddCamera({0, 0.5f, -6});
    // This overload takes an exact velocity and torque in place of a normal and a hit speed, and
    // returns the single piece, so the bounce can be computed by hand.
    GameObject* go = w.manager->SpawnGroundDebris(TessilColor::Blue, {0, 0.021f, 0}, {0, -1, 0}, {0, 0, 90});
    ASSERT_NE(go, nullptr);
    auto* d = go->GetComponent<GroundHitDebris>();
    const float dt = Time::fixedDeltaTime();
    w.engine.Step(1, dt);  // one physics step: it reaches the floor moving down
    EXPECT_TRUE(d->Disappearing());
    EXPECT_FLOAT_EQ(d->Position().y, GroundHitDebris::kFloorOffset);
    // Gravity is added before the contact is resolved, so the bounce starts from slightly more
    // than the initial speed of 1. Of that, 0.3 * 0.9 = 0.27 comes back upwards, and the spin
    // drops from 90 to 83.7.
    const float downSpeed = 1.0f + GroundHitDebris::kGravity * dt;
    EXPECT_NEAR(d->Velocity().y, downSpeed * 0.3f * 0.9f, 1e-5f);
    EXPECT_NEAR(d->Torque().z, 90 * 0.93f, 1e-4f);

    // Seen by the camera, it lasts 1.5 s from that contact, sinking for the last 0.5 s.
    w.engine.StepSeconds(1.2f, dt);
    // At 1.2 s the piece is past the 1.0 s mark where sinking begins, so its floor offset has
    // already changed while it is still active. The next 0.4 s bring it to 1.6 s, beyond its 1.5 s
    // life.
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_FLOAT_EQ(d->FloorOffset(), GroundHitDebris::kSunkFloorOffset);
    w.engine.StepSeconds(0.4f, dt);
    EXPECT_FALSE(go->activeInHierarchy());
    // The piece is parked, not destroyed, so go and d remain valid for the checks that follow.
    EXPECT_TRUE(ObjectPool::Main().IsSpawnedBy(*go));

    // Taken again from the pool it starts afresh.
    GameObject* again = w.manager->SpawnGroundDebris(TessilColor::Blue, {1, 2, 0}, {0, 1, 0}, {});
    // Getting the same object back is what makes the next two checks meaningful: state left over
    // from the previous life would show up in d.
    EXPECT_EQ(again, go);
    EXPECT_FALSE(d->Disappearing());
    EXPECT_FLOAT_EQ(d->FloorOffset(), GroundHitDebris::kFloorOffset);
}

TEST(GroundHitDebris, ABurstOutsideEveryViewIsGoneAfterThreeTenthsOfASecond) {
    DebrisWorld w;
    AddCamera({0, 0.5f, -6});
    // At x = 500 the burst is far outside the camera's view. The two waits add up to 0.28 s and
    // 0.33 s, one on either side of the 0.3 s limit.
    w.manager->SpawnGroundDebris(TessilColor::Blue, {500, 3, 0}, {0, 1, 0}, 6.0f, {0, 0});
    auto live = [] { return static_cast<int>(LivePieces("DebrisBlue").size()); };
    EXPECT_EQ(live(), 9);
    w.engine.StepSeconds(0.28f);
    EXPECT_EQ(live(), 9);
    w.engine.StepSeconds(0.05f);
    EXPECT_EQ(live(), 0);
}

TEST(GroundHitDebris, LivePiecesAreDrawnThroughOneParticleSystem) {
    DebrisWorld w;
    AddCamera({0, 0.5f, -6});
    auto* ps = GameObject::Create("DebrisPS")->AddComponent<ParticleSystem>();
    ps->renderMode = ParticleSystemRenderMode::Mesh;
    // The lifetime is far longer than the thirty frames run here, so particles do not expire by
    // themselves and the count can only follow what the manager writes.
    ps->startLifetime = 1000;
    w.manager->_debrisPS = ps;
    w.manager->SpawnGroundDebris(TessilColor::Blue, {0, 1, 0}, {0, 1, 0}, 6.0f, {3, 0});
    for (int frame = 0; frame < 30; ++frame) {
        w.engine.Step(1);
        const std::vector<GroundHitDebris*> live = LivePieces("DebrisBlue");
        // This has to be an ASSERT: the loop below uses the particle index on live as well, which
        // stays in range only while both counts are equal.
        ASSERT_EQ(ps->particleCount(), static_cast<int>(live.size())) << frame;  // cleared and rewritten every frame
        for (int i = 0; i < ps->particleCount(); ++i) {
            const ParticleSystem::Particle& q = ps->particle(i);
            EXPECT_FLOAT_EQ(q.startSize, 0.07f);
            const Vector3 at = live[static_cast<size_t>(i)]->transform().position();
            bool matched = false;
            // Particles and found pieces need not come in the same order, so each particle is
            // searched for among all live pieces; at only feeds the failure message.
            for (GroundHitDebris* d : live) matched = matched || (d->transform().position() - q.position).magnitude() < 1e-5f;
            EXPECT_TRUE(matched) << at.x;
        }
    }
    EXPECT_GT(ps->particleCount(), 0);
}

namespace {

// Lives inside a DebrisWorld (whose engine it uses).
struct HitRig {
    GameObject* player = GameObject::Create("Player");
    GroundedCheck* check;
    PlayerColor* color;
    GroundHitEffect* effect;
    ParticleSystem* smoke;
    DebrisWorld* debris = nullptr;

    explicit HitRig(DebrisWorld& d) : debris(&d) {
        // The player is inactive until the effect's references are set, so the effect wakes with
        // its check, colour, smoke and debris manager already in place.
        player->SetActive(false);
        check = player->AddComponent<GroundedCheck>();
        color = player->AddComponent<PlayerColor>();
        GameObject* smokeObject = GameObject::Create("Smoke");
        smoke = smokeObject->AddComponent<ParticleSystem>();
        smoke->maxParticles = 64;
        effect = player->AddComponent<GroundHitEffect>();
        effect->_playerColor = color;
        effect->_groundedCheck = check;
        effect->_smokePS = smoke;
        effect->_groundHitDebrisManager = d.manager;
        player->SetActive(true);
    }
    // Raises the event on the GroundedCheck by hand, so the effect reacts as to a real contact at
    // (2, 1) without a collider or a physics step.
    void Hit(Vector2 velocity, Vector2 normal) {
        CastHitInfo2D hit;
        hit.pos = Vector2{2, 1};
        hit.normal = normal;
        check->GroundCollisionEnterEvent.Raise(hit, velocity, 1);
    }
};

}  // namespace

TEST(GroundHitEffect, SmokeAndDebrisFollowTheSpeedAlongTheNormal) {
    struct Case {
        Vector2 velocity, normal;
        int smoke, debris;
    };
    // What counts is the speed into the surface, not the full speed: (3, -2) on a floor is a hit
    // of 2 and makes one piece, the 3 along the floor being ignored. The wall hit of 10 is capped
    // at 6, and 2 * 6 - 3 gives its 9 pieces.
    const Case cases[] = {
        {{3, -0.5f}, {0, 1}, 2, 0},   // soft touch: two slow puffs
        {{3, -1.9f}, {0, 1}, 2, 0},
        {{3, -2.0f}, {0, 1}, 2, 1},
        {{3, -3.0f}, {0, 1}, 4, 3},
        {{10, 0}, {-1, 0}, 6, 9},     // a wall at 10 counts as 6
    };
    for (const Case& c : cases) {
        // A new world per case keeps the previous case's pieces out of LivePieces.
        DebrisWorld d;
        AddCamera({2, 1, -6});
        HitRig rig(d);
        rig.Hit(c.velocity, c.normal);
        EXPECT_EQ(rig.smoke->particleCount(), c.smoke) << c.velocity.y;
        // Puff speed is tied to puff count at 0.1 per puff, so two puffs move at 0.2 and six at
        // 0.6.
        const float speed = static_cast<float>(c.smoke) * 0.1f;
        for (int i = 0; i < rig.smoke->particleCount(); ++i) {
            EXPECT_NEAR(rig.smoke->particle(i).velocity.magnitude(), speed, 1e-4f);
            EXPECT_EQ(rig.smoke->particle(i).position, (Vector3{2, 1, 0}));
        }
        // The character starts blue.
        EXPECT_EQ(static_cast<int>(LivePieces("DebrisBlue").size()), c.debris);
    }
}

TEST(GroundDeathEffect, SmokeRingDisplacementAndElevenPieces) {
    DebrisWorld d;
    AddCamera({0, 1, -6});
    GameObject* go = GameObject::Create("GroundDeathEffect");
    // Kept inactive until its particle systems and debris manager are assigned, as with the rig
    // above.
    go->SetActive(false);
    auto* effect = go->AddComponent<GroundDeathEffect>();
    auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    auto* displacement = GameObject::Create("Displacement")->AddComponent<ParticleSystem>();
    effect->_smokePS = smoke;
    effect->_displacementPS = displacement;
    effect->_groundHitDebrisManager = d.manager;
    go->SetActive(true);

    effect->Present(TessilColor::Red, {1, 2, 0}, {0, 1, 0}, {5, 0});
    EXPECT_EQ(effect->PresentCount(), 1);
    // ASSERT, because the loop reads particles 0 to 4 of both systems.
    ASSERT_EQ(smoke->particleCount(), 5);
    ASSERT_EQ(displacement->particleCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // The smoke starts 0.08 along x and 0.05 above the contact at (1, 2), while the
        // displacement particles start at the contact's own x.
        EXPECT_NEAR(smoke->particle(i).position.x, 1.08f, 1e-5f);
        EXPECT_NEAR(smoke->particle(i).position.y, 2.05f, 1e-5f);
        // Smoke speeds vary between 0.4 and 1.0, so only the range is checked; the displacement
        // speed is the same 2.5 for all five.
        const float u = smoke->particle(i).velocity.magnitude();
        EXPECT_GE(u, 0.4f - 1e-5f);
        EXPECT_LE(u, 1.0f + 1e-5f);
        EXPECT_NEAR(displacement->particle(i).position.x, 1.0f, 1e-5f);
        EXPECT_NEAR(displacement->particle(i).velocity.magnitude(), 2.5f, 1e-4f);
        EXPECT_EQ(displacement->particle(i).axisOfRotation, (Vector3{0, 0, -1}));
    }
    // Eleven is what DebrisCountForHit gives for a speed of 7, more than the nine of a ground hit
    // capped at 6.
    EXPECT_EQ(LivePieces("DebrisRed").size(), 11u);
}
