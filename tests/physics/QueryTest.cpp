// Casts and overlaps: order, normals, distances, capacity, layer masks and triggers.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/EdgeCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// Queries small scenes of static colliders whose hit positions can be worked out by hand. Each
// test places its colliders through the support helpers, calls Physics2D with a buffer it owns,
// then checks both the returned count and what was written into that buffer. No test steps the
// simulation, so new colliders and changes to their trigger or enabled state have to show up in
// the very next query. QueryMasks runs one such scene through ray, circle cast and overlap with
// different layer masks.
class Queries : public ::testing::Test {
protected:
    HeadlessEngine engine;
    // Three 1 m boxes on the x axis with their near faces at x = 1.5, 3.5 and 5.5,
    // listed far to near so that creation order is not the answer.
    void Row() {
        far = StaticBox("Far", Vector2(6.0f, 0.0f), Vector2(1.0f, 1.0f), 9);
        middle = StaticBox("Middle", Vector2(4.0f, 0.0f), Vector2(1.0f, 1.0f), 10);
        near = StaticBox("Near", Vector2(2.0f, 0.0f), Vector2(1.0f, 1.0f), 9);
    }
    // Set by Row() and null in tests that do not call it.
    BoxCollider2D* far = nullptr;
    BoxCollider2D* middle = nullptr;
    BoxCollider2D* near = nullptr;
};

TEST_F(Queries, CircleCastReturnsHitsNearestFirstWithSurfaceNormals) {
    Row();
    RaycastHit2D hits[4];
    // The direction has length 2, yet distances are expected in metres along it, so the cast has
    // to normalise it: the near box is met at 1.24, not at 0.62.
    int count = Physics2D::CircleCast(Vector2(0.0f, 0.0f), 0.25f, Vector2(2.0f, 0.0f), 10.0f, kAllLayers, hits, 4);
    ASSERT_EQ(count, 3);
    const BoxCollider2D* expected[] = {near, middle, far};
    const float faces[] = {1.5f, 3.5f, 5.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].collider, expected[i]);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
        EXPECT_NEAR(hits[i].normal.y, 0.0f, 1e-4f);
        // Box2D keeps a 1 cm skin around polygons; the cast stops on it.
        EXPECT_NEAR(hits[i].point.x, faces[i] - 0.01f, 1e-3f);
        // Distance is how far the circle's centre travels, so the radius comes off as well: 1.5 -
        // 0.01 - 0.25 = 1.24 for the near box. The fraction is then 0.124 of the 10 m cast, and
        // the centroid's x equals the distance because the cast starts at x = 0.
        EXPECT_NEAR(hits[i].distance, faces[i] - 0.01f - 0.25f, 1e-3f);
        EXPECT_NEAR(hits[i].fraction, hits[i].distance / 10.0f, 1e-5f);
        EXPECT_NEAR(hits[i].centroid.x, hits[i].distance, 1e-3f);
    }

    // A small buffer keeps the nearest ones.
    RaycastHit2D two[2];
    // Three boxes lie in the path, but the return value counts the hits written, so it stops at
    // the buffer's capacity.
    ASSERT_EQ(Physics2D::CircleCast(Vector2(0.0f, 0.0f), 0.25f, Vector2(1.0f, 0.0f), 10.0f, kAllLayers, two, 2), 2);
    EXPECT_EQ(two[0].collider, near);
    EXPECT_EQ(two[1].collider, middle);

    // Too short to reach.
    RaycastHit2D single;
    // The circle's leading edge only gets to 0.25 + 1.0 = 1.25, short of the face at 1.5. Both the
    // return value and the result itself then test false.
    EXPECT_FALSE(Physics2D::CircleCastSingle(Vector2(0.0f, 0.0f), 0.25f, Vector2(1.0f, 0.0f), 1.0f, kAllLayers, single));
    EXPECT_FALSE(single);
}

TEST_F(Queries, CircleCastDownOntoSlopesAndFromInsideAnOverlap) {
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(10.0f, 1.0f));
    RaycastHit2D hit;
    // The floor's top is at y = -0.5 + 0.5 = 0, so the centre travels 0.5 less the radius and the
    // skin, 0.415 in all.
    ASSERT_TRUE(Physics2D::CircleCastSingle(Vector2(0.0f, 0.5f), 0.075f, Vector2(0.0f, -1.0f), 1.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 0.5f - 0.075f - 0.01f, 1e-3f);

    // A 45 degree slope: the normal is the slope's.
    GameObject* ramp = Place("Ramp", Vector2(20.0f, 0.0f));
    // The long side runs along y = x from (-1, -1) to (1, 1), so its outward normal is (-0.7071,
    // 0.7071), although the cast goes straight down.
    ramp->AddComponent<PolygonCollider2D>()->SetPoints({{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}});
    ASSERT_TRUE(Physics2D::CircleCastSingle(Vector2(20.0f, 2.0f), 0.1f, Vector2(0.0f, -1.0f), 3.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.normal.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 0.7071f, 1e-3f);

    // Starting inside the skin: distance 0, normal from the surface toward the centre.
    ASSERT_TRUE(Physics2D::CircleCastSingle(Vector2(0.0f, 0.05f), 0.075f, Vector2(0.0f, -1.0f), 0.01f, kAllLayers, hit));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.01f, 1e-4f);
}

TEST_F(Queries, RaycastOrdersHitsReportsStartInsideAndHitsEdgesFromBothSides) {
    Row();
    RaycastHit2D hits[3];
    // A ray meets the polygon itself rather than its skin, so the near face is expected at 1.5 and
    // not at 1.49 as in the circle cast.
    ASSERT_EQ(Physics2D::Raycast(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), 100.0f, kAllLayers, hits, 3), 3);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hits[2].collider, far);

    RaycastHit2D inside;
    // The ray starts at the centre of the middle box. That box must win over the far one ahead of
    // it, with distance exactly 0 and a normal pointing back against the ray, since no face was
    // crossed.
    ASSERT_TRUE(Physics2D::RaycastSingle(Vector2(4.0f, 0.0f), Vector2(1.0f, 0.0f), 5.0f, kAllLayers, inside));
    EXPECT_EQ(inside.collider, middle);
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_NEAR(inside.normal.x, -1.0f, 1e-6f);

    GameObject* line = Place("Line", Vector2(0.0f, 10.0f));
    // The first segment is flat at y = 10 for x from -1 to 0, so rays at x = -0.5 meet it from
    // above and from below. The normal must face the side the ray came from.
    line->AddComponent<EdgeCollider2D>()->SetPoints({{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}});
    RaycastHit2D edge;
    ASSERT_TRUE(Physics2D::RaycastSingle(Vector2(-0.5f, 12.0f), Vector2(0.0f, -1.0f), 5.0f, kAllLayers, edge));
    EXPECT_NEAR(edge.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics2D::RaycastSingle(Vector2(-0.5f, 8.0f), Vector2(0.0f, 1.0f), 5.0f, kAllLayers, edge));
    EXPECT_NEAR(edge.normal.y, -1.0f, 1e-4f);
}

// One expectedHits serves all three queries, so the scene must give each of them the same count.
// nearestName is compared only when the ray hits something.
struct MaskCase {
    const char* name;
    int mask;
    int expectedHits;
    const char* nearestName;
};

class QueryMasks : public ::testing::TestWithParam<MaskCase> {
protected:
    HeadlessEngine engine;
};

TEST_P(QueryMasks, SelectLayersForEveryQuery) {
    const MaskCase& c = GetParam();
    StaticBox("Near", Vector2(2.0f, 0.0f), Vector2(1.0f, 1.0f), 9);
    StaticBox("Middle", Vector2(4.0f, 0.0f), Vector2(1.0f, 1.0f), 10);
    StaticBox("Far", Vector2(6.0f, 0.0f), Vector2(1.0f, 1.0f), 9);
    int mask = c.mask;

    RaycastHit2D hits[4];
    int rays = Physics2D::Raycast(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), 10.0f, mask, hits, 4);
    EXPECT_EQ(rays, c.expectedHits);
    if (rays > 0) {
        EXPECT_EQ(hits[0].collider->gameObject().name, c.nearestName);
    }
    EXPECT_EQ(Physics2D::CircleCast(Vector2(0.0f, 0.0f), 0.2f, Vector2(1.0f, 0.0f), 10.0f, mask, hits, 4), c.expectedHits);
    Collider2D* found[4];
    // The circle reaches from x = 1.8 to 6.2, which touches the near box (up to 2.5) and the far
    // one (from 5.5) as well as the middle.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(4.0f, 0.0f), 2.2f, mask, found, 4), c.expectedHits);
}

// Layer 9 holds the near and far boxes and layer 10 the middle one, so OnlyTen must see past the
// near box. The lambda turns the row's name into the test's suffix, which gtest requires to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Physics, QueryMasks,
                         ::testing::Values(MaskCase{"Everything", (1 << 9) | (1 << 10), 3, "Near"},
                                           MaskCase{"OnlyNine", 1 << 9, 2, "Near"},
                                           MaskCase{"OnlyTen", 1 << 10, 1, "Middle"},
                                           MaskCase{"Unused", 1 << 3, 0, ""}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

TEST_F(Queries, OverlapRespectsCapacityAndSkipsTriggersUnlessAsked) {
    for (int i = 0; i < 5; ++i) {
        // Centres run from x = 0 to 1.2 with 0.1 m gaps, all within the 1 m circle around x = 0.6
        // used below.
        StaticBox("Solid" + std::to_string(i), Vector2(static_cast<float>(i) * 0.3f, 0.0f), Vector2(0.2f, 0.2f));
    }
    BoxCollider2D* area = StaticBox("Area", Vector2(0.6f, 0.0f), Vector2(3.0f, 3.0f));
    area->SetIsTrigger(true);

    Collider2D* results[8] = {};
    Collider2D* small[3] = {};
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.6f, 0.0f), 1.0f, kAllLayers, results, 8), 5);
    // Which three of the five come back is left open; they only have to be different colliders.
    ASSERT_EQ(Physics2D::OverlapCircle(Vector2(0.6f, 0.0f), 1.0f, kAllLayers, small, 3), 3);
    EXPECT_NE(small[0], small[1]);
    EXPECT_NE(small[1], small[2]);
    EXPECT_NE(small[0], small[2]);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.6f, 0.0f), 1.0f, kAllLayers, results, 8,
                                       QueryTriggerInteraction2D::Collide),
              6);
    // This changes what a query does when it gives no interaction argument. An explicit Collide or
    // Ignore still overrides it.
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.6f, 0.0f), 1.0f, kAllLayers, results, 8), 6);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.6f, 0.0f), 1.0f, kAllLayers, results, 8,
                                       QueryTriggerInteraction2D::Ignore),
              5);
    // Put back before the point checks, the first of which relies on triggers being skipped by
    // default.
    Physics2D::SetQueriesHitTriggers(false);

    // The area spans x from -0.9 to 2.1 and y from -1.5 to 1.5, so this point lies in it and clear
    // of the small boxes. The collider's own OverlapPoint finds it without asking for triggers.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(1.5f, 1.2f)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(1.5f, 1.2f), kAllLayers, QueryTriggerInteraction2D::Collide), area);
    EXPECT_TRUE(area->OverlapPoint(Vector2(1.5f, 1.2f)));
    EXPECT_FALSE(area->OverlapPoint(Vector2(2.5f, 0.0f)));
    // Disabled colliders are out of every query.
    area->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(1.5f, 1.2f), kAllLayers, QueryTriggerInteraction2D::Collide), nullptr);
}

} // namespace
