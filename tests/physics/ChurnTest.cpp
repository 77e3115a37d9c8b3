// Contact bookkeeping under churn: bodies bouncing among platforms and triggers while
// colliders are disabled, re-enabled and destroyed at random (seeded). Every receiver
// must hear strictly alternating enter/exit per other collider, and once everything is
// switched off every enter must have had its exit.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <map>
#include <random>

using namespace engine;
using namespace physics_test;

namespace {

// The parameter is the random seed, so each seed runs as its own test and a failure names the seed
// that replays it.
class PhysicsChurn : public ::testing::TestWithParam<unsigned> {};

TEST_P(PhysicsChurn, EnterAndExitAlternatePerPairAndAllCloseAtTheEnd) {
    HeadlessEngine engine;
    // Positions, picks and actions are all drawn from this one generator. Adding or removing a
    // draw therefore shifts everything that follows it for each seed.
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    std::vector<Collider2D*> colliders;
    std::vector<ContactLog*> logs;
    StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(40.0f, 1.0f));
    for (int i = 0; i < 12; ++i) {
        BoxCollider2D* platform = StaticBox("Platform" + std::to_string(i),
                                            Vector2(-15.0f + 2.5f * static_cast<float>(i), 2.0f + unit(random)),
                                            Vector2(1.5f, 0.3f));
        // Platforms 0, 3, 6 and 9 become triggers and the other eight stay solid, so both kinds of
        // notification occur in one run.
        platform->SetIsTrigger(i % 3 == 0);
        colliders.push_back(platform);
        // colliders, logs and later destroyed share one index: slot i describes the same object in
        // all three, so they must be filled together.
        logs.push_back(platform->gameObject().AddComponent<ContactLog>());
    }
    for (int i = 0; i < 30; ++i) {
        Rigidbody2D* ball = Ball("Ball" + std::to_string(i), Vector2(-15.0f + static_cast<float>(i), 4.0f + 3.0f * unit(random)),
                                 0.3f, 1.0f);
        CircleCollider2D* circle = ball->GetComponent<CircleCollider2D>();
        circle->SetSharedMaterial(PhysicsMaterial2D{0.3f, 0.7f});
        colliders.push_back(circle);
        logs.push_back(ball->gameObject().AddComponent<ContactLog>());
    }

    std::vector<bool> destroyed(colliders.size(), false);
    for (int step = 0; step < 400; ++step) {
        Steps(1);
        // Scales a draw to an index, for example 0.5 * 42 = 21. The modulo covers rounding up to
        // exactly 42, which would be one past the end.
        size_t pick = static_cast<size_t>(unit(random) * static_cast<float>(colliders.size())) % colliders.size();
        // A destroyed slot holds a dangling pointer, so it is skipped before c is read.
        if (destroyed[pick]) continue;
        float action = unit(random);
        Collider2D* c = colliders[pick];
        // One draw picks the action: 5% destroy, 20% toggle the collider, 5% toggle the object, 5%
        // toggle simulation. The rest, including the simulation band for a platform without a
        // body, leaves the scene alone.
        if (action < 0.05f) {
            // This destroys the object's ContactLog as well, so the flag below also guards
            // logs[pick].
            Object::DestroyImmediate(&c->gameObject());
            destroyed[pick] = true;
        } else if (action < 0.25f) {
            c->SetEnabled(!c->enabled());
        } else if (action < 0.3f) {
            c->gameObject().SetActive(!c->gameObject().activeSelf());
        } else if (action < 0.35f && c->attachedRigidbody()) {
            Rigidbody2D* body = c->attachedRigidbody();
            body->SetSimulated(!body->simulated());
        }
    }
    // Switch everything off: every open pair must close.
    for (size_t i = 0; i < colliders.size(); ++i) {
        // Sets the state instead of toggling it, so colliders that the churn already left disabled
        // stay off.
        if (!destroyed[i]) colliders[i]->SetEnabled(false);
    }
    Steps(1);

    int enters = 0;
    for (size_t i = 0; i < logs.size(); ++i) {
        if (destroyed[i]) continue;
        SCOPED_TRACE(logs[i]->gameObject().name);
        // Keyed by id because the other collider may have been destroyed since the entry was
        // recorded. A new key starts as false, so the first event heard about a collider has to be
        // an enter.
        std::map<uint32_t, bool> open;  // other collider -> touching
        for (const ContactLog::Entry& e : logs[i]->entries) {
            bool isEnter = e.kind == ContactLog::CollisionEnter || e.kind == ContactLog::TriggerEnter;
            bool& touching = open[e.otherId];
            // The state before the event must differ from what the event says: apart (false) then
            // enter (true) passes, while apart then exit compares false with false and fails.
            EXPECT_NE(touching, isEnter) << (isEnter ? "enter while touching " : "exit while apart ") << e.otherName;
            // Updated after a mismatch too, so checking resumes from the latest event.
            touching = isEnter;
            enters += isEnter ? 1 : 0;
        }
        for (const auto& [other, touching] : open) EXPECT_FALSE(touching) << "pair with collider " << other << " left open";
    }
    // Without this floor the alternation checks would also pass on a run where nothing ever
    // touched.
    EXPECT_GT(enters, 50); // the run really exercised contacts
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsChurn, ::testing::Values(1234u, 7u, 99u, 2024u));

} // namespace

TEST(PhysicsPairTable, OverflowIsLoggedAndLeavesTrackedPairsConsistent) {
    HeadlessEngine engine;
    LogCapture capture;
    // 60 triggers and 60 balls on one spot: several thousand pairs, far more than the table holds.
    for (int i = 0; i < 60; ++i) {
        // All the areas cover x and y from -2 to 2, so a ball near the origin overlaps all 60 of
        // them.
        StaticBox("Area" + std::to_string(i), Vector2(0.0f, 0.0f), Vector2(4.0f, 4.0f))->SetIsTrigger(true);
    }
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 60; ++i) {
        // The centres span 0 to 0.59, less than two radii (0.6), so the balls also overlap each
        // other. That makes 60 * 60 = 3600 ball-area pairs plus 60 * 59 / 2 = 1770 ball-ball
        // pairs.
        Rigidbody2D* ball = Ball("Ball" + std::to_string(i), Vector2(0.01f * static_cast<float>(i), 0.0f), 0.3f);
        logs.push_back(ball->gameObject().AddComponent<ContactLog>());
    }
    Steps(2);
    EXPECT_GT(PhysicsWorld::Instance().DroppedContacts(), 0);
    // One summary per step, not one line per lost contact.
    EXPECT_GE(capture.Count(LogLevel::Warning), 1);
    // The bound of two matches the two steps run above.
    EXPECT_LE(capture.Count(LogLevel::Warning), 2);
    // Even when contacts are dropped, the table may not fill beyond half its capacity.
    EXPECT_LE(PhysicsWorld::Instance().TrackedPairCount(), PhysicsWorld::Instance().PairCapacity() / 2);

    // Scatter the balls far apart: every reported enter gets its exit, nothing else.
    for (size_t i = 0; i < logs.size(); ++i) {
        // Neighbours end up 3 apart with a radius of 0.3, and far from the areas, so no pair still
        // overlaps.
        logs[i]->GetComponent<Rigidbody2D>()->SetPosition(Vector2(100.0f + 3.0f * static_cast<float>(i), 100.0f));
    }
    Steps(2);
    for (ContactLog* log : logs) {
        // An exit for a dropped contact that was never announced would upset this balance, as
        // would a tracked pair that never closes.
        EXPECT_EQ(log->Count(ContactLog::TriggerEnter) + log->Count(ContactLog::CollisionEnter),
                  log->Count(ContactLog::TriggerExit) + log->Count(ContactLog::CollisionExit));
    }
    EXPECT_EQ(PhysicsWorld::Instance().TrackedPairCount(), 0);
}

// Replays must come out bit for bit: the same scene built twice in fresh engines gives
// the same poses and the same notifications in the same order.
TEST(PhysicsDeterminism, TheSameSceneTwiceGivesIdenticalRuns) {
    // The engine lives inside the lambda, so the first one is gone before the second is built.
    // Only plain floats leave the lambda.
    auto run = []() {
        HeadlessEngine engine;
        StaticBox("Floor", Vector2(0.0f, -0.5f), Vector2(40.0f, 1.0f));
        for (int i = 0; i < 8; ++i) {
            StaticBox("Step" + std::to_string(i), Vector2(-8.0f + 2.0f * static_cast<float>(i), 0.5f * static_cast<float>(i % 3)),
                      Vector2(1.2f, 0.3f));
        }
        std::vector<Rigidbody2D*> balls;
        ContactLog* log = nullptr;
        for (int i = 0; i < 20; ++i) {
            Rigidbody2D* ball = Ball("Ball" + std::to_string(i), Vector2(-9.0f + 0.9f * static_cast<float>(i), 3.0f + 0.1f * static_cast<float>(i)),
                                     0.2f, 1.0f);
            ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(PhysicsMaterial2D{0.5f, 0.5f});
            ball->SetVelocity(Vector2(0.3f * static_cast<float>(i % 4) - 0.5f, 0.0f));
            // Only the first ball is logged; the poses cover all twenty.
            if (!log) log = ball->gameObject().AddComponent<ContactLog>();
            balls.push_back(ball);
        }
        engine.Step(180);
        std::vector<float> result;
        for (Rigidbody2D* ball : balls) {
            result.push_back(ball->position().x);
            result.push_back(ball->position().y);
            result.push_back(ball->rotation());
        }
        for (const ContactLog::Entry& e : log->entries) {
            result.push_back(static_cast<float>(e.kind));
            result.push_back(e.normal.x);
            result.push_back(e.normal.y);
        }
        return result;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    // The number of logged events can differ between runs, so the sizes must match before the loop
    // indexes both vectors.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Exact comparison on purpose, since a tolerance would hide drift. Values 0 to 59 are x, y
        // and rotation per ball, so value 7 is the y of Ball2; from 60 on they are event kind and
        // normal.
        ASSERT_EQ(first[i], second[i]) << "value " << i;
    }
}
