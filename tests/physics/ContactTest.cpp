// Collision and trigger notifications: which side hears what, normals, exits on
// separation, disabling and destruction, and the layer matrix.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;
using namespace physics_test;

namespace {

// One approach direction. The ball starts at the origin with radius 0.25, so the surface must lie
// clear of it and in the path of ballVelocity.
struct NormalCase {
    const char* name;
    Vector2 surfacePosition;
    Vector2 surfaceSize;
    Vector2 ballVelocity;
    Vector2 expectedNormal; // as the ball hears it
};

class ContactNormals : public ::testing::TestWithParam<NormalCase> {
protected:
    // A fixture is constructed anew for each test case, so every case starts with its own engine
    // and an empty scene.
    HeadlessEngine engine;
};

TEST_P(ContactNormals, PointFromTheSurfaceTowardTheBodyAndExitOnceOnSeparation) {
    const NormalCase& c = GetParam();
    BoxCollider2D* surface = StaticBox("Surface", c.surfacePosition, c.surfaceSize);
    ContactLog* surfaceLog = surface->gameObject().AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.0f));
    ContactLog* ballLog = ball->gameObject().AddComponent<ContactLog>();
    ball->SetVelocity(c.ballVelocity);

    // Stops on the step that reports the hit, so the checks below see the moment of impact. The
    // floor case closes a gap of 0.25 at 0.06 per step, about five steps; the limit of 50 turns a
    // missing contact into a failure instead of an endless loop.
    for (int i = 0; i < 50 && ballLog->Count(ContactLog::CollisionEnter) == 0; ++i) Steps(1);

    // Must be an ASSERT: First returns null when there is no such entry, and the next line
    // dereferences it.
    ASSERT_EQ(ballLog->Count(ContactLog::CollisionEnter), 1);
    // A reference into the entries vector. Later notifications can reallocate that vector, so hit
    // and seen are read only before the next Steps call.
    const ContactLog::Entry& hit = *ballLog->First(ContactLog::CollisionEnter);
    EXPECT_EQ(hit.other, surface);
    EXPECT_EQ(hit.otherName, "Surface");
    EXPECT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-4f);
    // Receiver minus other: the ball was moving into the surface.
    EXPECT_LT(Vector2::Dot(hit.relativeVelocity, c.expectedNormal), 0.0f);
    // The contact point lies on the surface face the ball touched (within Box2D's skin).
    Vector2 toPoint = hit.point - Position2(ball->gameObject());
    // The point has to be one radius from the centre of the ball.
    EXPECT_NEAR(toPoint.magnitude(), 0.25f, 0.02f);

    ASSERT_EQ(surfaceLog->Count(ContactLog::CollisionEnter), 1);
    const ContactLog::Entry& seen = *surfaceLog->First(ContactLog::CollisionEnter);
    EXPECT_EQ(seen.other->gameObject().name, "Ball");
    // The surface hears the same contact with the normal reversed, because each receiver's normal
    // points from the other collider toward itself.
    EXPECT_NEAR(seen.normal.x, -c.expectedNormal.x, 1e-4f);
    EXPECT_NEAR(seen.normal.y, -c.expectedNormal.y, 1e-4f);

    // Resting against the surface for a while gives no repeated enter.
    Steps(10);
    EXPECT_EQ(ballLog->Count(ContactLog::CollisionEnter), 1);
    EXPECT_EQ(ballLog->Count(ContactLog::CollisionExit), 0);

    // Moves the ball off along the normal, 0.6 units in ten steps, which is enough to separate the
    // pair.
    ball->SetVelocity(c.expectedNormal * 3.0f);
    Steps(10);
    EXPECT_EQ(ballLog->Count(ContactLog::CollisionExit), 1);
    EXPECT_EQ(surfaceLog->Count(ContactLog::CollisionExit), 1);
    // An exit carries no contact points, so the normal and point of that entry keep their defaults
    // and must not be relied on.
    EXPECT_EQ(ballLog->entries.back().contactCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactNormals,
                         ::testing::Values(NormalCase{"FloorUnder", {0.0f, -1.0f}, {4.0f, 1.0f}, {0.0f, -3.0f}, {0.0f, 1.0f}},
                                           NormalCase{"WallOnTheRight", {1.5f, 0.0f}, {1.0f, 4.0f}, {3.0f, 0.0f}, {-1.0f, 0.0f}},
                                           NormalCase{"Ceiling", {0.0f, 1.5f}, {4.0f, 1.0f}, {0.0f, 3.0f}, {0.0f, -1.0f}}),
                         [](const ::testing::TestParamInfo<NormalCase>& info) { return info.param.name; });

// Shared by the tests that need no parameters; each TEST_F gets a new engine.
class Contacts : public ::testing::Test {
protected:
    HeadlessEngine engine;
};

TEST_F(Contacts, ARestingBodyUnderGravityLandsOnceThroughTheFrameLoop) {
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f));
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 1.0f), 0.25f, 1.0f);
    ContactLog* log = ball->gameObject().AddComponent<ContactLog>();

    engine.Step(120); // two seconds of frames: PhysicsSystem steps and dispatches

    EXPECT_EQ(log->Count(ContactLog::CollisionEnter), 1);
    // A bounce off the floor would show up here as an exit, and above as a second enter.
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 0);
    // The floor's top is at y 0, so a resting ball has its centre one radius above it.
    EXPECT_NEAR(Position2(ball->gameObject()).y, 0.25f, 0.02f);
    EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);
}

TEST_F(Contacts, ACompoundColliderEntersAndExitsOncePerPair) {
    // An L-shaped floor becomes several Box2D pieces; the ball rolls across the seam.
    GameObject* floor = Place("Floor", Vector2(0.0f, 0.0f));
    PolygonCollider2D* outline = floor->AddComponent<PolygonCollider2D>();
    // The top surface is at y 0 for x from 0.5 to 3 and drops to -0.5 left of that. The inner
    // corner at (0.5, -0.5) makes the outline concave, so it can't be a single convex shape.
    outline->SetPoints({{-3.0f, -1.0f}, {3.0f, -1.0f}, {3.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, -0.5f}, {-3.0f, -0.5f}});
    // Guards the premise: with a single piece the once-per-pair check below would prove nothing
    // about compounds.
    ASSERT_GT(outline->ShapeCount(), 1);
    Rigidbody2D* ball = Ball("Ball", Vector2(2.5f, 0.3f), 0.25f, 1.0f);
    ContactLog* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(20);
    ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 1);
    // Launches the ball clear of the floor; the exit must be counted once for the collider, not
    // once per piece.
    ball->SetVelocity(Vector2(0.0f, 5.0f));
    Steps(5);
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 1);
}

TEST_F(Contacts, TriggersReportEnterAndExitToBothSidesAndDoNotBlock) {
    BoxCollider2D* area = StaticBox("Area", Vector2(2.0f, 0.0f), Vector2(1.0f, 1.0f));
    area->SetIsTrigger(true);
    ContactLog* areaLog = area->gameObject().AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.0f));
    ContactLog* ballLog = ball->gameObject().AddComponent<ContactLog>();
    ball->SetVelocity(Vector2(5.0f, 0.0f));

    Steps(60); // 6 m: well through the area

    // The area spans x 1.5 to 2.5, so past 5 the ball has left it completely and the exit is due.
    EXPECT_GT(Position2(ball->gameObject()).x, 5.0f);
    // Unchanged speed shows that the trigger pushed nothing back.
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);
    EXPECT_EQ(ballLog->Count(ContactLog::CollisionEnter), 0);
    ASSERT_EQ(ballLog->Count(ContactLog::TriggerEnter), 1);
    EXPECT_EQ(ballLog->Count(ContactLog::TriggerExit), 1);
    EXPECT_EQ(ballLog->First(ContactLog::TriggerEnter)->other, area);
    ASSERT_EQ(areaLog->Count(ContactLog::TriggerEnter), 1);
    EXPECT_EQ(areaLog->Count(ContactLog::TriggerExit), 1);
    EXPECT_EQ(areaLog->First(ContactLog::TriggerEnter)->otherName, "Ball");
    // The area receives the ball's collider, and the body is reached through it.
    EXPECT_EQ(areaLog->First(ContactLog::TriggerEnter)->other->attachedRigidbody(), ball);
}

TEST_F(Contacts, AChildColliderReportsToItsOwnObjectAndToTheBodysObject) {
    // The gate covers x 1.75 to 2.25 and the wall begins at 3.75. The solid feet stop the body
    // near x 3.5, about 35 steps at 0.1 each, where the sensor reaches 3.9 and so overlaps the
    // wall.
    BoxCollider2D* gate = StaticBox("Gate", Vector2(2.0f, 0.0f), Vector2(0.5f, 3.0f));
    gate->SetIsTrigger(true);
    BoxCollider2D* wall = StaticBox("Wall", Vector2(4.0f, 0.0f), Vector2(0.5f, 3.0f));
    (void)wall;
    GameObject* player = Place("Player", Vector2(0.0f, 0.0f));
    Rigidbody2D* body = player->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    ContactLog* rootLog = player->AddComponent<ContactLog>();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetParent(&player->transform(), false);
    CircleCollider2D* sensorCircle = sensor->AddComponent<CircleCollider2D>();
    sensorCircle->SetRadius(0.4f); // larger than the solid feet: it reaches into the wall
    sensorCircle->SetIsTrigger(true);
    ContactLog* sensorLog = sensor->AddComponent<ContactLog>();
    GameObject* feet = GameObject::Create("Feet");
    feet->transform().SetParent(&player->transform(), false);
    feet->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    // The children have no Rigidbody2D of their own, so their colliders belong to the parent's
    // body. The double reporting below depends on this.
    ASSERT_EQ(sensorCircle->attachedRigidbody(), body);

    body->SetVelocity(Vector2(5.0f, 0.0f));
    Steps(40); // through the gate, then against the wall

    // Both of the body's colliders pass the gate and the trigger child reaches into the
    // wall: the body's object hears all three, the child only its own two.
    EXPECT_EQ(rootLog->Count(ContactLog::TriggerEnter), 3);
    // Only the two gate overlaps have ended; the sensor is still inside the wall.
    EXPECT_EQ(rootLog->Count(ContactLog::TriggerExit), 2);
    EXPECT_EQ(sensorLog->Count(ContactLog::TriggerExit), 1);
    ASSERT_EQ(sensorLog->Count(ContactLog::TriggerEnter), 2);
    EXPECT_EQ(sensorLog->First(ContactLog::TriggerEnter)->other, gate);
    // The sensor hears gate enter, gate exit, then wall enter, so its last entry is the wall.
    EXPECT_EQ(sensorLog->entries.back().otherName, "Wall");
    // Only the solid child stops at the wall; the trigger child passes into it.
    ASSERT_EQ(rootLog->Count(ContactLog::CollisionEnter), 1);
    EXPECT_EQ(rootLog->First(ContactLog::CollisionEnter)->otherName, "Wall");
    // The root object has no collider itself, so own is what tells it which child was hit.
    EXPECT_EQ(rootLog->First(ContactLog::CollisionEnter)->own->gameObject().name, "Feet");
    EXPECT_NEAR(rootLog->First(ContactLog::CollisionEnter)->normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(sensorLog->Count(ContactLog::CollisionEnter), 0);
}

TEST_F(Contacts, SimulatedOffFreezesTheBodyEndsItsContactsAndKeepsItsVelocity) {
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f));
    // Starts 0.01 above resting height, so contact begins within a few steps and without a hard
    // impact.
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.26f), 0.25f, 1.0f);
    ContactLog* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(10);
    ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 1);

    // Set before simulation is switched off, so the test can tell a stored velocity from one that
    // was cleared.
    ball->SetVelocity(Vector2(2.0f, 0.0f));
    ball->SetSimulated(false);
    Vector2 frozenAt = Position2(ball->gameObject());
    Steps(25);
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 1);
    // Compared exactly: a frozen body may not move at all, not even by a rounding error.
    EXPECT_EQ(Position2(ball->gameObject()).x, frozenAt.x);
    EXPECT_EQ(Position2(ball->gameObject()).y, frozenAt.y);
    EXPECT_NEAR(ball->velocity().x, 2.0f, 1e-6f);
    // Out of the world: not even queries see it.
    EXPECT_EQ(Physics2D::OverlapPoint(frozenAt), nullptr);

    ball->SetSimulated(true);
    Steps(2);
    // Coming back into the world counts as a new contact, so the enter count goes from 1 to 2.
    EXPECT_EQ(log->Count(ContactLog::CollisionEnter), 2);
    // The stored velocity takes effect again without being set a second time.
    EXPECT_GT(Position2(ball->gameObject()).x, frozenAt.x);
}

TEST_F(Contacts, DisablingOrDeactivatingATouchingColliderSendsExit) {
    // The first pass disables the collider, the second deactivates its whole object; both must
    // give the same notifications.
    for (int deactivateObject = 0; deactivateObject < 2; ++deactivateObject) {
        SCOPED_TRACE(deactivateObject ? "object deactivated" : "collider disabled");
        BoxCollider2D* floor = StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f));
        ContactLog* floorLog = floor->gameObject().AddComponent<ContactLog>();
        Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.26f), 0.25f, 1.0f);
        ContactLog* log = ball->gameObject().AddComponent<ContactLog>();
        Steps(5);
        ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 1);

        if (deactivateObject) {
            floor->gameObject().SetActive(false);
        } else {
            floor->SetEnabled(false);
        }
        Steps(1);
        ASSERT_EQ(log->Count(ContactLog::CollisionExit), 1);
        // The floor is only switched off, not destroyed, so the pointer is still valid to compare.
        EXPECT_EQ(log->entries.back().other, floor);
        // The switched-off side hears it too, so it can forget the contact.
        EXPECT_EQ(floorLog->Count(ContactLog::CollisionExit), 1);
        Steps(20);
        EXPECT_LT(Position2(ball->gameObject()).y, 0.0f); // nothing holds it up any more
        // Both passes share the fixture's engine, so leftovers from the first would touch the
        // objects of the second.
        Object::DestroyImmediate(&ball->gameObject());
        Object::DestroyImmediate(&floor->gameObject());
    }
}

TEST_F(Contacts, SwitchingAColliderToTriggerWhileTouchingEndsTheCollisionAndBeginsTheTrigger) {
    BoxCollider2D* floor = StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f));
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.26f), 0.25f, 1.0f);
    ContactLog* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(5);
    ASSERT_EQ(log->entries.size(), 1u);
    floor->SetIsTrigger(true);
    Steps(1);
    // Both events arrive within the single step after the switch, and the order matters: the old
    // collision closes before the trigger opens.
    ASSERT_EQ(log->entries.size(), 3u);
    EXPECT_EQ(log->entries[1].kind, ContactLog::CollisionExit);
    EXPECT_EQ(log->entries[2].kind, ContactLog::TriggerEnter);
    // The floor is 1 thick, so the ball must sink below y -1.25 before the trigger exit is due.
    Steps(40); // falls through the floor and out of it
    ASSERT_EQ(log->entries.size(), 4u);
    EXPECT_EQ(log->entries[3].kind, ContactLog::TriggerExit);
}

TEST_F(Contacts, DestroyingTheOtherObjectInsideTheCallbackIsSafeAndSendsExitToTheSurvivor) {
    for (int immediate = 0; immediate < 2; ++immediate) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        BoxCollider2D* floor = StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f));
        ContactLog* floorLog = floor->gameObject().AddComponent<ContactLog>();
        Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.4f), 0.25f, 1.0f);
        ContactLog* ballLog = ball->gameObject().AddComponent<ContactLog>();
        // Runs in the middle of the notification, after ContactLog has stored its entry. The flag
        // is captured by value because the function is kept in the component.
        floorLog->onCollisionEnter = [immediate](const Collision2D& c) {
            if (immediate) {
                Object::DestroyImmediate(c.gameObject);
            } else {
                Object::Destroy(c.gameObject);
            }
        };
        // A Ref tests false once its object is destroyed, which a raw pointer can't show.
        Ref<ContactLog> ballRef(ballLog);
        // Polls the floor's log, because the ball and its log may already be destroyed when Steps
        // returns.
        for (int i = 0; i < 30 && floorLog->Count(ContactLog::CollisionEnter) == 0; ++i) Steps(1);
        ASSERT_EQ(floorLog->Count(ContactLog::CollisionEnter), 1);
        engine.Step(1); // end of frame: a deferred Destroy takes effect
        EXPECT_FALSE(ballRef);
        EXPECT_EQ(floorLog->Count(ContactLog::CollisionExit), 1);
        // ContactLog reads the name from the object passed with the notification, so the exit must
        // still deliver a readable object for the destroyed ball.
        EXPECT_EQ(floorLog->entries.back().otherName, "Ball");
        Steps(3);
        // Further steps must not report the same pair as ended again.
        EXPECT_EQ(floorLog->Count(ContactLog::CollisionExit), 1);
        Object::DestroyImmediate(&floor->gameObject());
    }
}

// ignore sets the matrix entry for layers 8 and 9 only; the two layer fields say where the ball
// and floor really are.
struct LayerCase {
    const char* name;
    int ballLayer;
    int floorLayer;
    bool ignore;
    bool expectContact;
};

class LayerMatrix : public ::testing::TestWithParam<LayerCase> {
protected:
    HeadlessEngine engine;
};

TEST_P(LayerMatrix, DecidesWhetherAPairMakesContact) {
    const LayerCase& c = GetParam();
    Physics2D::IgnoreLayerCollision(8, 9, c.ignore);
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f), c.floorLayer);
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.5f), 0.25f, 1.0f, c.ballLayer);
    ContactLog* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(50);
    EXPECT_EQ(log->Count(ContactLog::CollisionEnter), c.expectContact ? 1 : 0);
    // Compares two bools: a held ball rests at about y 0.25, while an ignored one has fallen below
    // 0 by the end of the 50 steps.
    EXPECT_EQ(Position2(ball->gameObject()).y > 0.0f, c.expectContact);
}

// The reversed case shows that the order of the two layers doesn't matter. The 8-8 and 8-10 cases
// show that ignoring 8-9 leaves other pairs alone.
INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrix,
                         ::testing::Values(LayerCase{"IgnoredPair", 8, 9, true, false},
                                           LayerCase{"IgnoredPairReversed", 9, 8, true, false},
                                           LayerCase{"SameLayerUnaffected", 8, 8, true, true},
                                           LayerCase{"OtherPairUnaffected", 8, 10, true, true},
                                           LayerCase{"RestoredPair", 8, 9, false, true}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

TEST_F(Contacts, IgnoringLayersWhileTouchingEndsTheContactAndTheResetRestoresTheMatrix) {
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f), 9);
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.26f), 0.25f, 1.0f, 8);
    ContactLog* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(5);
    ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 1);
    // Without a third argument the call turns ignoring on, and it applies to a pair that is
    // already touching.
    Physics2D::IgnoreLayerCollision(8, 9);
    Steps(1);
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 1);
    // Asked with the layers swapped, since the setting is symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Physics2D::ResetToSettings();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(5);
    // The ball has sunk only slightly while ignored, so it touches the floor again and gets a
    // second enter.
    ASSERT_EQ(log->Count(ContactLog::CollisionEnter), 2);

    // Moving the ball to an ignored layer: RefreshFilter ends the contact it already has.
    Physics2D::IgnoreLayerCollision(10, 9);
    // The collider is told about the new layer through RefreshFilter on the next line; keep the
    // two together when changing an object's layer.
    ball->gameObject().layer = 10;
    ball->GetComponent<CircleCollider2D>()->RefreshFilter();
    Steps(1);
    EXPECT_EQ(log->Count(ContactLog::CollisionExit), 2);
}

} // namespace
