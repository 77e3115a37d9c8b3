// Rigidbody2D motion: gravity scale, forces, kinematic moves, Transform sync both ways,
// interpolation, and the spring joint.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/SpringJoint2D.h"

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

// Checks body motion against values worked out by hand. Each test places a few bodies, advances
// the simulation and compares velocity, position and Transform within small tolerances. Steps(n)
// runs n physics steps of 0.02 s, engine.Step(n) runs n whole frames and is used where
// interpolation matters, and the spring test calls Simulate with a finer step. Many checks sit
// directly after a setter with no step between, because they pin down what takes effect at once
// and what waits for the next step.
class Bodies : public ::testing::Test {
protected:
    HeadlessEngine engine;
};

TEST_F(Bodies, GravityScaleMultipliesTheWorldGravity) {
    const float scales[] = {0.0f, 1.0f, 2.5f, -1.0f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 100.0f), 0.25f, scale);
        Steps(50); // one second
        // After one second the speed equals the acceleration: scale 2.5 gives -24.525, 0 leaves
        // the ball at rest and -1 makes it rise.
        EXPECT_NEAR(ball->velocity().y, -9.81f * scale, 1e-3f);
        EXPECT_NEAR(ball->gravityScale(), scale, 0.0f);
        // The next ball starts at the same spot, so this one has to be gone or the two could
        // collide.
        Object::DestroyImmediate(&ball->gameObject());
    }
    Physics2D::SetGravity(Vector2(0.0f, -20.0f));
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 100.0f), 0.25f, 0.5f);
    Steps(50);
    // -20 times 0.5 over one second is -10.
    EXPECT_NEAR(ball->velocity().y, -10.0f, 1e-3f);
}

TEST_F(Bodies, AForceActsForOneStepAndAnImpulseAtOnce) {
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.0f));
    ball->SetMass(2.0f);
    EXPECT_FLOAT_EQ(ball->mass(), 2.0f);

    ball->AddForce(Vector2(10.0f, 0.0f)); // N, over one 0.02 s step: dv = F/m*dt = 0.1
    // The force waits for the next step, so the velocity is still zero here.
    EXPECT_FLOAT_EQ(ball->velocity().x, 0.0f);
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, 0.1f, 1e-6f);
    // Five more steps without a gain show that the force was cleared after the step that used it.
    Steps(5);
    EXPECT_NEAR(ball->velocity().x, 0.1f, 1e-6f);

    ball->AddForce(Vector2(0.0f, 4.0f), ForceMode2D::Impulse); // N s: dv = 2 at once
    EXPECT_NEAR(ball->velocity().y, 2.0f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(ball->velocity().y, 2.0f, 1e-6f);
}

TEST_F(Bodies, AnglesAreDegreesAtTheInterfaceAndSleepingBodiesWake) {
    Rigidbody2D* wheel = Ball("Wheel", Vector2(0.0f, 0.0f));
    // Drag would slow the spin, and the wheel would end short of 90 degrees.
    wheel->SetAngularDrag(0.0f);
    wheel->SetAngularVelocity(90.0f);
    EXPECT_NEAR(wheel->angularVelocity(), 90.0f, 1e-4f);
    Steps(50); // one second
    EXPECT_NEAR(wheel->rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(wheel->gameObject().transform().eulerAngles().z, 90.0f, 0.01f);
    wheel->SetRotation(-45.0f);
    // The Transform reports angles from 0 to 360, so -45 reads as 315. It follows SetRotation
    // without a step.
    EXPECT_NEAR(wheel->gameObject().transform().eulerAngles().z, 315.0f, 0.01f);

    wheel->SetFreezeRotation(true);
    // The wheel is still spinning at 90 degrees per second and is brought to rest before it is put
    // to sleep.
    wheel->SetAngularVelocity(0.0f);
    wheel->Sleep();
    EXPECT_FALSE(wheel->IsAwake());
    wheel->AddForce(Vector2(1.0f, 0.0f), ForceMode2D::Impulse); // a push wakes it
    EXPECT_TRUE(wheel->IsAwake());
    Steps(1);
    EXPECT_GT(wheel->position().x, 0.0f);
}

TEST_F(Bodies, MassComesFromDensityWhenAutomatic) {
    GameObject* go = Place("Crate", Vector2(0.0f, 0.0f));
    Rigidbody2D* body = go->AddComponent<Rigidbody2D>();
    BoxCollider2D* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(Vector2(2.0f, 1.0f));
    // Without automatic mass the shape does not matter: the 2 by 1 box still weighs the default 1.
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    body->SetUseAutoMass(true);
    box->SetDensity(3.0f);
    // Area 2 x 1 times density 3 gives 6. The density was set after automatic mass was switched
    // on, so later changes are followed too.
    EXPECT_NEAR(body->mass(), 6.0f, 1e-4f);
}

TEST_F(Bodies, KinematicMovePositionArrivesInOneStepAndStops) {
    Rigidbody2D* mover = Ball("Mover", Vector2(1.0f, 1.0f), 0.25f, 0.0f, 0, RigidbodyType2D::Kinematic);
    mover->MovePosition(Vector2(1.5f, 0.7f));
    mover->MoveRotation(30.0f);
    Steps(1);
    EXPECT_NEAR(mover->position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(mover->position().y, 0.7f, 1e-5f);
    EXPECT_NEAR(mover->rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(Position2(mover->gameObject()).x, 1.5f, 1e-5f);
    EXPECT_NEAR(mover->gameObject().transform().eulerAngles().z, 30.0f, 1e-3f);
    // Covering 0.5 m in one 0.02 s step amounts to 25 m/s. None of that may remain, or the mover
    // would run on past its target in the steps below.
    EXPECT_EQ(mover->velocity().x, 0.0f);
    EXPECT_EQ(mover->angularVelocity(), 0.0f);
    Steps(3);
    EXPECT_NEAR(mover->position().x, 1.5f, 1e-5f);
}

TEST_F(Bodies, AKinematicMoverCarriesADynamicBodyAlong) {
    GameObject* platform = Place("Platform", Vector2(0.0f, 0.0f));
    Rigidbody2D* body = platform->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    platform->AddComponent<BoxCollider2D>()->SetSize(Vector2(4.0f, 0.5f));
    // 0.5 is half the platform's height plus the ball's radius, 0.25 + 0.25, so the rider starts
    // just touching it.
    Rigidbody2D* rider = Ball("Rider", Vector2(0.0f, 0.5f), 0.25f, 1.0f);
    for (int i = 1; i <= 40; ++i) {
        // 0.02 m per step is 1 m/s; after 40 steps the platform stands at 0.8.
        body->MovePosition(Vector2(0.0f, 0.02f * static_cast<float>(i)));
        Steps(1);
    }
    EXPECT_NEAR(body->position().y, 0.8f, 1e-4f);
    // Platform centre, half its height and the ball's radius: 1.3. The wider tolerance allows for
    // the give of a resting contact.
    EXPECT_NEAR(rider->position().y, 0.8f + 0.25f + 0.25f, 0.03f);
}

TEST_F(Bodies, TransformsMovedByCodeReachTheBodyBeforeTheNextStep) {
    // A dynamic body teleported through its Transform, and a static collider moved the same way.
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.0f));
    ball->SetVelocity(Vector2(1.0f, 0.0f));
    Steps(1);
    ball->gameObject().transform().SetPosition(Vector3(10.0f, 5.0f, 3.0f));
    Steps(1);
    // The teleport keeps the velocity: from 10, one step at 1 m/s adds 0.02.
    EXPECT_NEAR(ball->position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(ball->position().y, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->gameObject().transform().position().z, 3.0f); // z is never touched

    BoxCollider2D* wall = StaticBox("Wall", Vector2(-5.0f, 0.0f), Vector2(1.0f, 1.0f));
    wall->transform().SetPosition(Vector3(20.0f, 5.0f, 0.0f));
    Steps(1);
    // The collider has to leave its old place as well as appear at the new one.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(-5.0f, 0.0f)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(20.0f, 5.0f)), wall);

    ball->SetPosition(Vector2(-3.0f, -3.0f)); // the body's own teleport moves the Transform at once
    EXPECT_NEAR(Position2(ball->gameObject()).x, -3.0f, 1e-6f);
}

TEST_F(Bodies, BodiesLeftAloneForManyStepsStillFollowTheirParentsWhenMoved) {
    // A static body on a child object: only the parent is moved, after steps in which nothing
    // moved, and twice in a row before the next step (the child is not read in between).
    GameObject* rig = GameObject::Create("Rig");
    GameObject* post = GameObject::Create("Post");
    post->transform().SetParent(&rig->transform());
    post->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    auto* body = post->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Static);
    post->AddComponent<BoxCollider2D>()->SetSize(Vector2(1.0f, 1.0f));
    Steps(20);
    EXPECT_NEAR(body->position().x, 1.0f, 1e-6f);
    rig->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    rig->transform().SetPosition(Vector3(8.0f, 2.0f, 0.0f));
    Steps(1);
    // The last parent position counts: 8 + 1 = 9. Had only the first of the two moves been
    // noticed, this would be 6.
    EXPECT_NEAR(body->position().x, 9.0f, 1e-5f);
    EXPECT_NEAR(body->position().y, 2.0f, 1e-5f);
    // Another quiet stretch, to show that a move is still noticed after the body has already
    // followed once.
    Steps(20);
    rig->transform().SetPosition(Vector3(0.0f, -4.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(body->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->position().y, -4.0f, 1e-5f);
}

TEST_F(Bodies, CollidersFollowScaleAndChildPlacement) {
    GameObject* root = Place("Root", Vector2(2.0f, 0.0f));
    root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    CircleCollider2D* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    // The child has no body of its own, so its collider belongs to the one on the parent.
    EXPECT_EQ(circle->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(circle->bounds().center().x, 3.0f, 1e-5f);
    EXPECT_NEAR(circle->bounds().size().x, 1.0f, 1e-5f);

    child->transform().SetLocalScale(Vector3(3.0f, 1.0f, 1.0f));
    Steps(1);
    EXPECT_NEAR(circle->bounds().size().x, 3.0f, 1e-4f); // circles take the larger scale
    // The radius is now 0.5 x 3 = 1.5 around x = 3, reaching 4.5. Before scaling the edge was at
    // 3.5, so 4.2 is hit only if the shape itself grew.
    EXPECT_NE(Physics2D::OverlapPoint(Vector2(4.2f, 0.0f)), nullptr);

    BoxCollider2D* box = StaticBox("Box", Vector2(0.0f, 5.0f), Vector2(1.0f, 2.0f));
    box->transform().SetLocalScale(Vector3(2.0f, 0.5f, 1.0f));
    box->SetOffset(Vector2(0.5f, 0.0f));
    // Scale applies to the offset as well: 0.5 x 2 puts the centre at x = 1, and the width of 2
    // spans 0 to 2. The height is 2 x 0.5 = 1. No step is needed before the bounds are right.
    Bounds2D b = box->bounds();
    EXPECT_NEAR(b.min.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
}

TEST_F(Bodies, ABodyAddedLaterTakesOverTheCollidersOfItsObject) {
    BoxCollider2D* crate = StaticBox("Crate", Vector2(0.0f, 2.0f), Vector2(1.0f, 1.0f));
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.0f, 2.0f)), crate);
    Rigidbody2D* body = crate->gameObject().AddComponent<Rigidbody2D>();
    // The collider changes hands as soon as the body is added, before any step.
    EXPECT_EQ(crate->attachedRigidbody(), body);
    Steps(10);
    // Ten steps are 0.2 s of free fall, about 0.2 m, so the crate is near 1.8.
    EXPECT_LT(body->position().y, 1.9f);
    EXPECT_NEAR(Position2(crate->gameObject()).y, body->position().y, 1e-6f);
    EXPECT_NEAR(crate->bounds().center().y, body->position().y, 1e-5f);
}

TEST_F(Bodies, DestroyingOnlyTheBodyLeavesItsCollidersStaticInPlace) {
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 5.0f), 0.25f, 1.0f);
    CircleCollider2D* circle = ball->GetComponent<CircleCollider2D>();
    Steps(10);
    // Read now, because the body pointer is dead after the next line.
    float stoppedAt = ball->position().y;
    // Destroys the component alone; the object and its collider live on.
    Object::DestroyImmediate(ball);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    ASSERT_TRUE(circle->HasShapes());
    Steps(10);
    // The ball was falling, so a collider still tied to a moving body would have left this height.
    EXPECT_NEAR(Position2(circle->gameObject()).y, stoppedAt, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.0f, stoppedAt)), circle);
}

TEST_F(Bodies, InterpolationBlendsTheTransformBetweenSteps) {
    Rigidbody2D* ball = Ball("Ball", Vector2(0.0f, 0.0f));
    ball->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    ball->SetVelocity(Vector2(1.0f, 0.0f));
    // Frames of 1/60 s do not line up with steps of 0.02 s, so a frame generally falls between two
    // steps.
    engine.Step(30); // half a second of 1/60 s frames
    float alpha = PhysicsSystem::Instance().interpolationAlpha();
    float shown = Position2(ball->gameObject()).x;
    float body = ball->position().x;
    EXPECT_GE(alpha, 0.0f);
    EXPECT_LE(alpha, 1.0f);
    // The Transform is drawn between the last two body positions. At 1 m/s these lie 0.02 m apart,
    // so an alpha of 0.5 shows the ball 0.01 m behind its body.
    EXPECT_NEAR(shown, body - (1.0f - alpha) * 0.02f, 1e-5f);
    EXPECT_LE(shown, body);

    // The blended Transform is not mistaken for a move by code.
    engine.Step(30);
    // One second at 1 m/s, give or take one step. If the blended position were taken for a move by
    // code, the body would be pulled back again and again and fall short.
    EXPECT_NEAR(ball->position().x, 1.0f, 0.021f);
}

// The frequency is in cycles per second, so 2.5 means an expected period of 0.4 s.
struct SpringCase {
    float frequency;
    float mass;
};

class SpringPeriod : public ::testing::TestWithParam<SpringCase> {
protected:
    HeadlessEngine engine;
};

TEST_P(SpringPeriod, OscillatesAtTheGivenFrequencyWhateverTheMass) {
    const SpringCase& c = GetParam();
    // No gravity acts on this ball, so the spring's rest point is exactly 1 m below the anchor, at
    // y = -1, and the start at -1.5 is 0.5 m stretched.
    Rigidbody2D* weight = Ball("Weight", Vector2(0.0f, -1.5f));
    weight->SetMass(c.mass);
    SpringJoint2D* spring = weight->gameObject().AddComponent<SpringJoint2D>();
    spring->SetConnectedAnchor(Vector2(0.0f, 0.0f)); // a world point: no connected body
    spring->SetDistance(1.0f);
    spring->SetFrequency(c.frequency);
    ASSERT_TRUE(spring->HasJoint());

    // Start 0.5 m stretched; time the zero crossings from stretched to compressed.
    float previous = -1.0f - weight->position().y;
    ASSERT_NEAR(previous, 0.5f, 1e-5f);
    std::vector<float> crossings;
    // Finer than the usual 0.02 s step, because a crossing is timed only to the nearest step; a
    // period of 0.4 s has 80 of these.
    const float dt = 0.005f;
    // The limit of 2000 steps, 10 s, ends the loop if the weight does not oscillate.
    for (int i = 1; i <= 2000 && crossings.size() < 3; ++i) {
        Physics2D::Simulate(dt);
        float displacement = -1.0f - weight->position().y;
        // Only the change from stretched to compressed counts, which happens once per period; the
        // way back is skipped.
        if (previous > 0.0f && displacement <= 0.0f) {
            crossings.push_back(dt * static_cast<float>(i));
        }
        previous = displacement;
    }
    ASSERT_EQ(crossings.size(), 3u);
    // Three crossings enclose two whole periods, hence the division by two.
    float period = (crossings[2] - crossings[0]) / 2.0f;
    EXPECT_NEAR(period, 1.0f / c.frequency, 0.05f / c.frequency);
}

// The last two cases differ only in mass. With a fixed stiffness, four times the mass would double
// the period; here both must give 0.4 s.
INSTANTIATE_TEST_SUITE_P(Physics, SpringPeriod,
                         ::testing::Values(SpringCase{1.0f, 1.0f}, SpringCase{2.5f, 1.0f}, SpringCase{2.5f, 4.0f}));

TEST_F(Bodies, SpringJointSurvivesItsConnectedBodyBeingDestroyed) {
    Rigidbody2D* anchor = Ball("Anchor", Vector2(0.0f, 0.0f), 0.1f, 0.0f, 0, RigidbodyType2D::Static);
    Rigidbody2D* weight = Ball("Weight", Vector2(0.0f, -1.0f), 0.1f, 1.0f);
    SpringJoint2D* spring = weight->gameObject().AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(anchor);
    ASSERT_TRUE(spring->HasJoint());
    EXPECT_NEAR(spring->distance(), 1.0f, 1e-5f); // auto-configured from the anchors
    Object::DestroyImmediate(&anchor->gameObject());
    // The joint goes together with the anchor's object, before any step, while the spring
    // component stays and can still be asked.
    EXPECT_FALSE(spring->HasJoint());
    Steps(10);
    // 0.2 s of free fall is about 0.2 m, which takes the weight from -1 to near -1.2.
    EXPECT_LT(weight->position().y, -1.1f); // falls freely
}

} // namespace
