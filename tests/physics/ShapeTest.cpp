// Collider shapes from designer data: concave outlines, edges, and data that cannot
// make a shape (logged with the object's name, nothing built, nothing crashes).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/physics/EdgeCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own headless
// engine and leaves no objects for the next.
class Shapes : public ::testing::Test {
protected:
    HeadlessEngine engine;
};

// The U is 3 wide and 3 high with a notch 1 wide, cut from its top down to y = 1. The object
// stands at x = 10, so world x is local x plus 10: the left arm covers 10 to 11, the notch 11 to
// 12 and the right arm 12 to 13.
TEST_F(Shapes, AConcaveOutlineIsSolidInItsArmsAndEmptyInItsNotch) {
    GameObject* go = Place("U", Vector2(10.0f, 0.0f));
    PolygonCollider2D* u = go->AddComponent<PolygonCollider2D>();
    u->SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // A convex shape cannot have a notch, so the outline has to be split into at least two pieces.
    // The exact number is left open.
    EXPECT_GE(u->ShapeCount(), 2);
    // One point in each arm and one in the base are solid. The last point, local (1.5, 2), lies
    // inside the outline's bounding box but in the notch, so a collider that filled the convex
    // hull would fail there.
    EXPECT_TRUE(u->OverlapPoint(Vector2(10.5f, 2.5f)));
    EXPECT_TRUE(u->OverlapPoint(Vector2(12.5f, 2.5f)));
    EXPECT_TRUE(u->OverlapPoint(Vector2(11.5f, 0.5f)));
    EXPECT_FALSE(u->OverlapPoint(Vector2(11.5f, 2.0f)));
    Bounds2D b = u->bounds();
    EXPECT_NEAR(b.min.x, 10.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);

    // A ball dropped into the notch lands on its floor, not on the arms' tops.
    Rigidbody2D* ball = Ball("Ball", Vector2(11.5f, 4.0f), 0.3f, 1.0f);
    Steps(100);
    // The notch floor is at y = 1 and the radius is 0.3, so the ball's centre rests at 1.3. Lying
    // across the arms it would stay above 3. The ball is 0.6 wide in a gap of 1, so it fits
    // without touching the sides.
    EXPECT_NEAR(ball->position().y, 1.3f, 0.03f);
}

TEST_F(Shapes, AnEdgeLineHoldsBodiesOnEitherSide) {
    GameObject* go = Place("Line", Vector2(0.0f, 0.0f));
    go->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {0, 0}, {2, 0}});
    Rigidbody2D* above = Ball("Above", Vector2(-1.0f, 1.0f), 0.25f, 1.0f);
    Rigidbody2D* below = Ball("Below", Vector2(1.0f, -1.0f), 0.25f, -1.0f); // falls upward
    Steps(100);
    // Each centre stops one radius, 0.25, from the line at y = 0, on the side it came from. A line
    // that blocked from one side only would let one of the two pass.
    EXPECT_NEAR(above->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(below->position().y, -0.25f, 0.03f);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The build function sets up the faulty collider and returns it for
// the check on its shapes.
struct BadShape {
    const char* name;
    std::function<Collider2D*(GameObject*)> build;
    LogLevel level;
    const char* message;
    // True for bad data that is replaced by something usable, as with the flat box; false where
    // the collider must end up with no shape.
    bool expectShape;
};

class BadShapes : public ::testing::TestWithParam<BadShape> {
protected:
    HeadlessEngine engine;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_P(BadShapes, AreReportedWithTheObjectNameAndBuildNothingHarmful) {
    const BadShape& c = GetParam();
    // Capturing starts before the build function runs, so messages logged while the component is
    // added or changed are seen too.
    LogCapture capture;
    // The expected messages contain 'Broken', so this name and the table must change together.
    GameObject* go = Place("Broken", Vector2(0.0f, 0.0f));
    Collider2D* collider = c.build(go);
    EXPECT_TRUE(capture.Contains(c.level, c.message)) << (capture.entries().empty() ? "" : capture.entries()[0].message);
    EXPECT_EQ(collider->HasShapes(), c.expectShape);
    // The world keeps working around it.
    Rigidbody2D* ball = Ball("Ball", Vector2(5.0f, 0.0f), 0.25f, 1.0f);
    // The ball falls at x = 5, well away from the collider at the origin. Both checks are needed:
    // a position of minus infinity would pass the first and fail the second.
    Steps(10);
    EXPECT_LT(ball->position().y, 0.0f);
    EXPECT_TRUE(std::isfinite(ball->position().y));
}

TEST_F(Shapes, AStaticColliderMovedToANonFinitePlaceIsDroppedWithOneError) {
    BoxCollider2D* box = StaticBox("Drifter", Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    LogCapture capture;
    box->transform().SetPosition(Vector3(kNaN, 0.0f, 0.0f));
    Steps(5);
    EXPECT_FALSE(box->HasShapes());
    // Five steps ran with the bad position, yet one error is expected: the fault must not be
    // reported again on each step.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    box->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    // With a finite position again, switching the collider off and on must give it a shape, which
    // the point query then finds at its new place.
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(1.0f, 0.0f)), box);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BadShapes,
    ::testing::Values(
        BadShape{"NaNBoxSize",
                 [](GameObject* go) {
                     auto* box = go->AddComponent<BoxCollider2D>();
                     box->SetSize(Vector2(kNaN, 1.0f));
                     return box;
                 },
                 LogLevel::Error, "BoxCollider2D on 'Broken': size or edge radius is not a finite number; no shape was made",
                 false},
        BadShape{"FlatBox",
                 [](GameObject* go) {
                     auto* box = go->AddComponent<BoxCollider2D>();
                     // A height of zero is a finite number, so this row expects a warning and a
                     // substitute box, unlike the NaN size above.
                     box->SetSize(Vector2(2.0f, 0.0f));
                     return box;
                 },
                 LogLevel::Warning, "BoxCollider2D on 'Broken': size (2, 0) is too small after scaling; using the smallest solid box",
                 true},
        BadShape{"InfiniteRadius",
                 [](GameObject* go) {
                     auto* circle = go->AddComponent<CircleCollider2D>();
                     circle->SetRadius(std::numeric_limits<float>::infinity());
                     return circle;
                 },
                 LogLevel::Error, "CircleCollider2D on 'Broken': radius is not a finite number; no shape was made", false},
        BadShape{"CollinearPolygon",
                 [](GameObject* go) {
                     auto* polygon = go->AddComponent<PolygonCollider2D>();
                     // The three points are distinct but all lie on the line y = x, so they
                     // enclose no area.
                     polygon->SetPoints({{0, 0}, {1, 1}, {2, 2}});
                     return polygon;
                 },
                 LogLevel::Warning,
                 "PolygonCollider2D on 'Broken': polygon needs at least 3 distinct, non-collinear points", false},
        BadShape{"NaNPolygonPoint",
                 [](GameObject* go) {
                     auto* polygon = go->AddComponent<PolygonCollider2D>();
                     polygon->SetPoints({{0, 0}, {1, 0}, {kNaN, 1}});
                     return polygon;
                 },
                 LogLevel::Error, "PolygonCollider2D on 'Broken': a point is not a finite number; no shape was made", false},
        BadShape{"NaNScale",
                 [](GameObject* go) {
                     // The scale is spoiled before the collider is added, so the collider meets it
                     // from the start.
                     go->transform().SetLocalScale(Vector3(kNaN, 1.0f, 1.0f));
                     return go->AddComponent<CircleCollider2D>();
                 },
                 LogLevel::Error,
                 "Collider2D on 'Broken': its position, rotation, scale or offset is not a finite number; no shape was made",
                 false}),
    [](const ::testing::TestParamInfo<BadShape>& info) { return info.param.name; });

} // namespace
