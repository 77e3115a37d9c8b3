// Steady-state physics steps allocate nothing: a counting global operator new
// watches 200 bodies bouncing, sleeping, entering and leaving contacts and triggers.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include "PhysicsTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

using testsupport::g_allocations;

using namespace engine;
using namespace physics_test;

namespace {

// Receives notifications without storing them.
class Counter : public Behaviour {
public:
    int events = 0;
    // An enter counts only if it reports at least one contact point; the other three notifications
    // count each time.
    void OnCollisionEnter2D(const Collision2D& c) override { events += c.contactCount > 0 ? 1 : 0; }
    void OnCollisionExit2D(const Collision2D&) override { ++events; }
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
};

// The 100 balls and 100 static platforms make up the 200; the floor comes on top. The test first
// warms up, then proves that the counter works, and only then measures.
TEST(PhysicsAllocations, NonePerStepInSteadyStateWith200Bodies) {
    HeadlessEngine engine;
    // Centred at -0.5 and 1 high, so its top lies at y = 0.
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(200.0f, 1.0f));
    Counter* counter = nullptr;
    for (int i = 0; i < 100; ++i) {
        BoxCollider2D* platform = StaticBox("Platform", Vector2(static_cast<float>(i) * 2.0f - 100.0f, 3.0f),
                                            Vector2(1.5f, 0.2f));
        if (i % 10 == 0) platform->SetIsTrigger(true);
    }
    for (int i = 0; i < 100; ++i) {
        // Five starting heights, 1.0 to 2.2, spread the landings over different steps, so contacts
        // begin and end throughout the run.
        Rigidbody2D* ball = Ball("Ball", Vector2(static_cast<float>(i) * 2.0f - 100.0f, 1.0f + 0.3f * (i % 5)),
                                 0.2f, 1.0f);
        ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(PhysicsMaterial2D{0.2f, 0.95f}); // bouncy
        // Each ball gets a receiver so that dispatch has work for all of them; only the first
        // one's count is read.
        Counter* c = ball->gameObject().AddComponent<Counter>();
        if (!counter) counter = c;
    }
    // The queries write into these fixed arrays, so their results need no heap memory. What they
    // find is ignored.
    RaycastHit2D hits[8];
    Collider2D* overlaps[8];
    auto play = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            Physics2D::Simulate(kStep);
            Physics2D::CircleCast(Vector2(0.0f, 2.0f), 0.1f, Vector2(0.0f, -1.0f), 3.0f, kAllLayers, hits, 8);
            Physics2D::Raycast(Vector2(-100.0f, 0.5f), Vector2(1.0f, 0.0f), 200.0f, kAllLayers, hits, 8);
            Physics2D::OverlapCircle(Vector2(0.0f, 1.0f), 2.0f, kAllLayers, overlaps, 8);
        }
    };
    play(100); // warm-up: Box2D's pools and the broad phase reach their working size

    long probeStart = g_allocations.load();
    // The volatile pointer keeps the compiler from dropping the new and delete pair, which it may
    // otherwise do.
    int* volatile probe = new int(0);
    delete probe;
    ASSERT_GT(g_allocations.load(), probeStart) << "the counting operator new is not the one in use";

    long before = g_allocations.load();
    int eventsBefore = counter->events;
    play(200);
    // Holds the total over all 200 steps, so zero means that no single step allocated.
    long perStep = (g_allocations.load() - before);
    EXPECT_EQ(perStep, 0) << "allocations during 200 steady-state steps";
    EXPECT_GT(counter->events, eventsBefore) << "the balls must keep bouncing for the check to mean anything";

    // The same through the frame loop: PhysicsSystem's step, dispatch and interpolation.
    counter->GetComponent<Rigidbody2D>()->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    // A second warm-up, since the frame loop and interpolation may allocate when first used.
    engine.Step(30);
    before = g_allocations.load();
    engine.Step(120);
    EXPECT_EQ(g_allocations.load() - before, 0) << "allocations during 120 frames";
}

} // namespace
