// Static scenery (colliders without a Rigidbody2D): all of it shares one Box2D body, with its
// shapes in world coordinates; a collider that code moves leaves it for a body of its own and
// keeps colliding where it now is, with its settings; a collider switched off or destroyed
// takes its shapes off the shared body.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

class Scenery : public ::testing::Test {
protected:
    HeadlessEngine engine;

    static int BodyCount() { return PhysicsWorld::Instance().World().GetBodyCount(); }
    // Shapes on shared bodies that belong to a collider (a destroyed one's may wait for removal).
    static int SharedShapeCount() {
        int count = 0;
        for (b2Body* b = PhysicsWorld::Instance().World().GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
                count += collider && collider->OnSharedBody() ? 1 : 0;
            }
        }
        return count;
    }
    // A ball dropped onto whatever is under `x`; returns where it rests after a second.
    static float RestingHeight(float x, float fromY) {
        Rigidbody2D* ball = Ball("Probe", Vector2(x, fromY), 0.25f, 1.0f);
        Steps(50);
        float y = ball->position().y;
        Object::DestroyImmediate(&ball->gameObject());
        return y;
    }
};

TEST_F(Scenery, StaticCollidersShareOneBodyAndStandWhereTheirTransformsSay) {
    // Boxes, a turned and scaled box with an offset, a circle, a polygon and an edge line.
    for (int i = 0; i < 50; ++i) StaticBox("Platform", Vector2(static_cast<float>(i) * 3.0f, 0.0f), Vector2(2.0f, 0.5f));
    BoxCollider2D* turned = StaticBox("Turned", Vector2(200.0f, 10.0f), Vector2(2.0f, 1.0f));
    turned->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    turned->transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    turned->SetOffset(Vector2(0.5f, 0.0f));
    GameObject* coin = Place("Coin", Vector2(300.0f, 4.0f));
    coin->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    GameObject* ramp = Place("Ramp", Vector2(400.0f, 0.0f));
    ramp->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {4, 0}, {4, 2}, {2, 0.5f}, {0, 2}});
    GameObject* line = Place("Line", Vector2(500.0f, 1.0f));
    line->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {2, 0}});
    Steps(1);

    EXPECT_EQ(BodyCount(), 1); // only the shared body
    EXPECT_TRUE(turned->OnSharedBody());
    // The turned box: 4 x 1 after scaling, offset 1 m along its own x, which now points up.
    Bounds2D b = turned->bounds();
    EXPECT_NEAR(b.center().x, 200.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 11.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(200.0f, 12.9f)), turned);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(300.4f, 4.0f)), coin->GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(400.5f, 1.0f)), ramp->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(403.5f, 1.0f)), ramp->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(402.0f, 1.0f)), nullptr); // the notch of the ramp
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::RaycastSingle(Vector2(501.0f, 5.0f), Vector2(0.0f, -1.0f), 10.0f, ~0, hit));
    EXPECT_EQ(hit.collider, line->GetComponent<EdgeCollider2D>());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);

    // Bodies land on the shared shapes as on shapes of their own: a 0.25 m ball on a top at 0.25.
    EXPECT_NEAR(RestingHeight(30.0f, 3.0f), 0.5f, 0.02f);
}

TEST_F(Scenery, AColliderMovedByCodeAfterTheStartCollidesWhereItNowIs) {
    BoxCollider2D* lift = StaticBox("Lift", Vector2(0.0f, 0.0f), Vector2(2.0f, 0.5f));
    lift->SetIsTrigger(false);
    lift->SetSharedMaterial(PhysicsMaterial2D{0.0f, 0.0f});
    Steps(5);
    ASSERT_TRUE(lift->OnSharedBody());

    // Moved after it has been through steps: a body of its own, at the new place only.
    lift->transform().SetPosition(Vector3(10.0f, 2.0f, 0.0f));
    Steps(1);
    EXPECT_FALSE(lift->OnSharedBody());
    EXPECT_TRUE(lift->OnImplicitBody());
    EXPECT_EQ(lift->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.0f, 0.0f)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10.0f, 2.0f)), lift);
    EXPECT_NEAR(RestingHeight(10.0f, 5.0f), 2.5f, 0.02f);
    EXPECT_LT(RestingHeight(0.0f, 3.0f), -1.0f); // nothing left where it was
    ASSERT_EQ(lift->ShapeCount(), 1);
    EXPECT_EQ(SharedShapeCount(), 0);

    // From then on it follows its Transform, and a ball resting on it stays in contact.
    GameObject* riderObject = Place("Rider", Vector2(10.0f, 2.5f));
    Rigidbody2D* rider = riderObject->AddComponent<Rigidbody2D>();
    riderObject->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* log = riderObject->AddComponent<ContactLog>();
    Steps(10);
    ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 1);
    lift->transform().SetPosition(Vector3(10.0f, 2.01f, 0.0f));
    Steps(10);
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 0);
    EXPECT_NEAR(rider->position().y, 2.51f, 0.02f);
}

TEST_F(Scenery, ACollidersSettingsSurviveLeavingTheSharedBody) {
    // A trigger on layer "Pickups" with a material: after the move its shape has all of them.
    const int pickups = LayerMask::NameToLayer("Pickups");
    ASSERT_GE(pickups, 0);
    GameObject* gem = Place("Gem", Vector2(0.0f, 0.0f), pickups);
    auto* circle = gem->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetIsTrigger(true);
    circle->SetSharedMaterial(PhysicsMaterial2D{0.7f, 0.2f});
    circle->SetDensity(3.0f);
    Steps(2);
    gem->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Steps(1);
    ASSERT_FALSE(circle->OnSharedBody());
    ASSERT_EQ(circle->ShapeCount(), 1);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->Layer(), pickups);
    // Queries skip triggers by default; asked for them, they see it at its new place.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5.0f, 0.0f)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5.0f, 0.0f), ~0, QueryTriggerInteraction2D::Collide), circle);
    // The shape itself: a sensor with the material and density.
    b2Fixture* fixture = nullptr;
    for (b2Body* b = PhysicsWorld::Instance().World().GetBodyList(); b; b = b->GetNext())
        if (b->GetFixtureList()) fixture = b->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_TRUE(fixture->IsSensor());
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 3.0f);

    // The layer matrix still applies to it: a ball on a layer that ignores Pickups passes by.
    GameObject* ballObject = Place("Ball", Vector2(5.0f, 0.0f), 0);
    ballObject->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    ballObject->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* log = ballObject->AddComponent<ContactLog>();
    Physics2D::IgnoreLayerCollision(0, pickups, true);
    Steps(2);
    EXPECT_EQ(log->Count(ContactLog::TriggerEnter), 0);
    Physics2D::IgnoreLayerCollision(0, pickups, false);
    Steps(2);
    EXPECT_EQ(log->Count(ContactLog::TriggerEnter), 1);
}

TEST_F(Scenery, AMoveBeforeTheFirstStepKeepsTheColliderOnTheSharedBody) {
    // Level set-up places objects after their colliders are made: that is no "moving by code".
    GameObject* root = Place("Root", Vector2(0.0f, 0.0f));
    BoxCollider2D* box = StaticBox("Box", Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    box->transform().SetParent(&root->transform());
    root->transform().SetPosition(Vector3(7.0f, 0.0f, 0.0f));
    root->transform().SetPosition(Vector3(8.0f, 1.0f, 0.0f)); // twice, the child not read between
    Steps(1);
    EXPECT_TRUE(box->OnSharedBody());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(8.0f, 1.0f)), box);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.0f, 0.0f)), nullptr);
    // Moving the parent later moves the child's shapes too (it leaves the shared body).
    Steps(5);
    root->transform().SetPosition(Vector3(-3.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_FALSE(box->OnSharedBody());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(-3.0f, 0.0f)), box);
    // A scale change on the shared body is picked up as well.
    BoxCollider2D* wide = StaticBox("Wide", Vector2(20.0f, 0.0f), Vector2(1.0f, 1.0f));
    Steps(3);
    wide->transform().SetLocalScale(Vector3(4.0f, 1.0f, 1.0f));
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(21.8f, 0.0f)), wide);
}

TEST_F(Scenery, CollidersSwitchedOffOrDestroyedLeaveTheSharedBody) {
    BoxCollider2D* a = StaticBox("A", Vector2(0.0f, 0.0f), Vector2(2.0f, 0.5f));
    BoxCollider2D* b = StaticBox("B", Vector2(5.0f, 0.0f), Vector2(2.0f, 0.5f));
    StaticBox("C", Vector2(10.0f, 0.0f), Vector2(2.0f, 0.5f));
    Steps(1);
    ASSERT_EQ(SharedShapeCount(), 3);

    // Destroyed while a ball rests on it: the ball hears the exit and falls.
    GameObject* ballObject = Place("Ball", Vector2(0.0f, 0.5f));
    Rigidbody2D* ball = ballObject->AddComponent<Rigidbody2D>();
    ballObject->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* log = ballObject->AddComponent<ContactLog>();
    Steps(10);
    ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 1);
    Object::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(SharedShapeCount(), 2);
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 1);
    Steps(40);
    EXPECT_LT(ball->position().y, -0.5f);

    // Switched off, then on again where it was moved meanwhile.
    b->SetEnabled(false);
    EXPECT_EQ(SharedShapeCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5.0f, 0.0f)), nullptr);
    b->transform().SetPosition(Vector3(6.0f, 0.0f, 0.0f));
    Steps(1);
    b->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(6.9f, 0.0f)), b);
    // A collider destroyed while its Transform change waits for the next step.
    b->transform().SetPosition(Vector3(30.0f, 0.0f, 0.0f));
    Object::DestroyImmediate(b);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(30.0f, 0.0f)), nullptr);
}

TEST_F(Scenery, ManyCollidersGoingAtOnceCloseTheSharedBodyAndTheRestStillCollide) {
    // A scene going: its colliders are destroyed one after the other with no step between.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 100; ++i) {
        doomed.push_back(&StaticBox("Doomed", Vector2(20.0f + static_cast<float>(i), 0.0f), Vector2(0.5f, 0.5f))->gameObject());
    }
    BoxCollider2D* survivor = StaticBox("Survivor", Vector2(0.0f, -5.0f), Vector2(4.0f, 0.5f));
    Steps(1);
    for (GameObject* go : doomed) Object::DestroyImmediate(go);
    EXPECT_EQ(SharedShapeCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(20.0f, 0.0f)), nullptr);
    Steps(1);
    // New scenery goes on a new shared body; the one still holding the survivor stays until it goes.
    StaticBox("Late", Vector2(10.0f, -5.0f), Vector2(4.0f, 0.5f));
    EXPECT_EQ(PhysicsWorld::Instance().SharedBodyCount(), 2);
    EXPECT_NEAR(RestingHeight(0.0f, -3.0f), -4.5f, 0.02f);
    EXPECT_NEAR(RestingHeight(10.0f, -3.0f), -4.5f, 0.02f);
    Object::DestroyImmediate(&survivor->gameObject());
    EXPECT_EQ(PhysicsWorld::Instance().SharedBodyCount(), 1);
    EXPECT_LT(RestingHeight(0.0f, -3.0f), -5.5f);
    EXPECT_EQ(SharedShapeCount(), 1);
}

TEST_F(Scenery, StaticBodiesFollowTheirTransformsAndStartMovingWhenMadeDynamic) {
    // Level platforms are static bodies: synced only when their Transform changed, or when their
    // type changes (a platform that starts to fall).
    GameObject* go = Place("Platform", Vector2(0.0f, 0.0f));
    auto* platform = go->AddComponent<Rigidbody2D>();
    platform->SetBodyType(RigidbodyType2D::Static);
    go->AddComponent<BoxCollider2D>()->SetSize(Vector2(2.0f, 0.5f));
    Steps(10);
    go->transform().SetPosition(Vector3(3.0f, 1.0f, 0.0f));
    Steps(1);
    EXPECT_FLOAT_EQ(platform->position().x, 3.0f);
    EXPECT_FLOAT_EQ(platform->position().y, 1.0f);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(3.9f, 1.0f)), go->GetComponent<BoxCollider2D>());

    platform->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    EXPECT_LT(platform->position().y, 0.9f);
    EXPECT_FLOAT_EQ(Position2(*go).y, platform->position().y); // the Transform follows it
    platform->SetBodyType(RigidbodyType2D::Static);
    Steps(1);
    const float stoppedAt = platform->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(platform->position().y, stoppedAt);
    EXPECT_FLOAT_EQ(Position2(*go).y, stoppedAt);
    go->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f)); // moved again while static
    Steps(1);
    EXPECT_FLOAT_EQ(platform->position().y, 5.0f);
}

} // namespace
