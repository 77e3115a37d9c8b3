// Physics components built from scene documents, and copied by Instantiate.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/data/SceneDocument.h"
#include "engine/physics/SpringJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// Creates physics objects from JSON scene documents and through Object::Instantiate, then steps
// the simulation to see that the values took effect in the motion and not just in the fields. The
// document tests parse the text, build it into the active scene and look the components up by
// type, so the order is parse, build, find, step. Bad values are expected to be logged and
// replaced while the build still succeeds.
class PhysicsSceneData : public ::testing::Test {
protected:
    HeadlessEngine engine;
};

TEST_F(PhysicsSceneData, DocumentFieldsReachTheBodiesShapesAndJoints) {
    // A reference is written as object name, slash, component type. Weight has no gravity, so only
    // the spring to Hook acts on it.
    Json document = Json::parse(R"({"objects": [
      {"name": "Floor", "layer": 9, "transform": {"position": [0, -0.5]},
       "components": [{"type": "BoxCollider2D", "fields": {"_size": [20, 1], "_sharedMaterial": {"friction": 0, "bounciness": 0}}}]},
      {"name": "Ball", "layer": 8, "transform": {"position": [0, 2]},
       "components": [
         {"type": "CircleCollider2D", "fields": {"_radius": 0.5}},
         {"type": "Rigidbody2D", "fields": {"_bodyType": "Dynamic", "_gravityScale": 2, "_mass": 3, "_freezeRotation": true}}]},
      {"name": "Hook", "transform": {"position": [5, 5]},
       "components": [{"type": "Rigidbody2D", "fields": {"_bodyType": "Static"}}]},
      {"name": "Weight", "transform": {"position": [5, 4]},
       "components": [
         {"type": "Rigidbody2D", "fields": {"_gravityScale": 0}},
         {"type": "SpringJoint2D", "fields": {"_connectedBody": {"ref": "Hook/Rigidbody2D"}, "_frequency": 2.5,
                                              "_autoConfigureDistance": false, "_distance": 0.5}}]}
    ]})");
    std::string error;
    ASSERT_TRUE(SceneDocument::BuildScene(document, "physics.scene.json", *SceneManager::GetActiveScene(), error)) << error;

    // The document holds a single CircleCollider2D, so finding it by type leads to the ball.
    CircleCollider2D* circle = Object::FindObjectOfType<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    GameObject* ball = &circle->gameObject();
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->attachedRigidbody(), body); // collider listed first
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    Steps(5);
    // Five steps of 0.02 s make 0.1 s, so the speed is 2 * 9.81 * 0.1 = 1.962 downward. The ball
    // has dropped only about 0.1 m by then and is still in free fall.
    EXPECT_NEAR(body->velocity().y, -2.0f * 9.81f * 0.1f, 1e-3f);
    // Two more seconds; the 1.5 m drop at double gravity takes about 0.4 s, which leaves time to
    // settle.
    Steps(100);
    EXPECT_NEAR(Position2(*ball).y, 0.5f, 0.02f); // rests on the 1 m thick floor with its 0.5 m radius

    SpringJoint2D* spring = Object::FindObjectOfType<SpringJoint2D>();
    ASSERT_TRUE(spring->HasJoint());
    // Hook and Weight start 1 m apart, so 0.5 shows that the distance from the document was kept
    // and not measured from their positions.
    EXPECT_FLOAT_EQ(spring->distance(), 0.5f);
    EXPECT_NEAR(spring->WorldConnectedAnchor().y, 5.0f, 1e-5f);
}

TEST_F(PhysicsSceneData, UnusableBodyValuesAreReplacedWithAMessageNamingObjectAndField) {
    // JSON has no literal for infinity, so the value is given as a string; the message below
    // prints it as inf.
    Json document = Json::parse(R"({"objects": [
      {"name": "Crate", "transform": {"position": [0, 10]},
       "components": [
         {"type": "Rigidbody2D", "fields": {"_mass": -1, "_gravityScale": "Infinity", "_drag": -2}},
         {"type": "BoxCollider2D"}]}]})");
    // Must exist before BuildScene, because the messages are logged during the build.
    LogCapture capture;
    std::string error;
    ASSERT_TRUE(SceneDocument::BuildScene(document, "crate.scene.json", *SceneManager::GetActiveScene(), error)) << error;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody2D on 'Crate': field '_mass' has the unusable value -1; using 1"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Rigidbody2D on 'Crate': field '_gravityScale' has the unusable value inf; using 1"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody2D on 'Crate': field '_drag' has the unusable value -2; using 0"));
    Rigidbody2D* body = Object::FindObjectOfType<Rigidbody2D>();
    // With nothing below it the crate falls for 50 * 0.02 = 1 s. Reaching 9.81 m/s needs both the
    // replaced gravity scale of 1 and the replaced drag of 0.
    Steps(50);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);

    // One bad component rejects the whole vector: y is passed as 0, yet the old falling speed must
    // remain.
    body->SetVelocity(Vector2(std::nanf(""), 0.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody2D on 'Crate': the velocity is not a finite number; ignored"));
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsSceneData, InstantiatedCopiesGetTheirOwnBodiesAndShapes) {
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(20.0f, 1.0f));
    Rigidbody2D* original = Ball("Ball", Vector2(0.0f, 1.0f), 0.25f, 1.0f);
    original->SetMass(2.0f);
    original->gameObject().AddComponent<ContactLog>();
    // Gives the original a body that is already moving before it is copied.
    Steps(2);

    GameObject* copy = Object::Instantiate(original->gameObject(), Vector3(3.0f, 1.0f, 0.0f), Quaternion::Identity());
    Rigidbody2D* copyBody = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(copyBody, original);
    // Sharing the Box2D body would tie the copy to the original, which is destroyed below while
    // the copy has to keep falling.
    EXPECT_NE(copyBody->Body(), original->Body());
    EXPECT_FLOAT_EQ(copyBody->mass(), 2.0f);
    EXPECT_FLOAT_EQ(copyBody->gravityScale(), 1.0f);

    Object::DestroyImmediate(&original->gameObject());
    Steps(60);
    EXPECT_NEAR(Position2(*copy).x, 3.0f, 1e-4f);
    EXPECT_NEAR(Position2(*copy).y, 0.25f, 0.02f);
    // The original was destroyed in the air after two steps, so the single enter comes from the
    // copy's own landing, recorded by its own copied log.
    EXPECT_EQ(copy->GetComponent<ContactLog>()->Count(ContactLog::CollisionEnter), 1);
}

} // namespace
