// Animator: parameters by name and id, kinds kept, triggers until reset, layer weights, and
// the engine advancing enabled animators once per frame between Update and LateUpdate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/platform/HeadlessEngine.h"

namespace {

using engine::Animator;

TEST(Animator, ParametersKeepTheirKindAndReadZeroUntilWritten) {
    engine::HeadlessEngine engine;
    Animator* a = engine::GameObject::Create("Model")->AddComponent<Animator>();
    EXPECT_EQ(Animator::StringToHash("Jump"), Animator::StringToHash(std::string("Jump")));
    EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("JumpParam"));

    // Neither parameter exists yet: reading one that was never written gives zero or false.
    EXPECT_EQ(a->GetFloat("RunningSpeed"), 0.0f);
    EXPECT_FALSE(a->GetBool("Jump"));
    a->SetFloat("RunningSpeed", 0.75f);
    a->SetBool(Animator::StringToHash("Jump"), true);
    a->SetInteger("Lane", 3);
    EXPECT_EQ(a->GetFloat(Animator::StringToHash("RunningSpeed")), 0.75f);
    EXPECT_TRUE(a->GetBool("Jump"));
    EXPECT_EQ(a->GetInteger("Lane"), 3);

    // Capturing starts here, so the count below covers just the two refused writes.
    engine::LogCapture log;
    a->SetFloat("Jump", 2.0f);  // a bool parameter: refused, warned once
    a->SetFloat("Jump", 3.0f);
    EXPECT_TRUE(a->GetBool("Jump"));
    // Reading with the wrong kind gives 0; the bool is not converted to 1.
    EXPECT_EQ(a->GetFloat("Jump"), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST(Animator, TriggersStayUntilResetAndLayerWeightsAreClamped) {
    engine::HeadlessEngine engine;
    Animator* a = engine::GameObject::Create("Model")->AddComponent<Animator>();
    a->SetTrigger("SwitchToSkating");
    // No state machine is set, so no transition can consume the trigger while these frames run.
    engine.Step(3);
    EXPECT_TRUE(a->IsTriggerSet("SwitchToSkating"));
    a->ResetTrigger("SwitchToSkating");
    EXPECT_FALSE(a->IsTriggerSet("SwitchToSkating"));

    // Layer 0 starts at full weight, layer 1 at none.
    EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(a->GetLayerWeight(1), 0.0f);
    a->SetLayerWeight(1, 1.5f);
    EXPECT_EQ(a->GetLayerWeight(1), 1.0f);
    a->SetLayerWeight(1, 0.25f);
    EXPECT_EQ(a->GetLayerWeight(1), 0.25f);
    engine::LogCapture log;
    // Valid layers end at kMaxLayers - 1. The write is logged and dropped, and the read falls back
    // to 0.
    a->SetLayerWeight(Animator::kMaxLayers, 1.0f);
    EXPECT_EQ(a->GetLayerWeight(Animator::kMaxLayers), 0.0f);
    EXPECT_FALSE(log.entries().empty());
}

// Records the order of Update, the animator's advance and LateUpdate in one frame.
class FrameOrderProbe : public engine::Behaviour {
public:
    // Owned by the test. It must be set before the first frame, because both callbacks use it
    // unchecked.
    std::vector<std::string>* order = nullptr;
    void Update() override { order->push_back("Update"); }
    void LateUpdate() override { order->push_back("LateUpdate"); }
};

TEST(Animator, EnabledAnimatorsAdvanceOncePerFrameBetweenUpdateAndLateUpdate) {
    engine::HeadlessEngine engine;
    engine::GameObject* model = engine::GameObject::Create("Model");
    Animator* a = model->AddComponent<Animator>();
    std::vector<std::string> order;
    FrameOrderProbe* probe = model->AddComponent<FrameOrderProbe>();
    probe->order = &order;
    // The listener writes into the same vector as the probe, so one list gives the order across
    // both components.
    a->DidAdvanceEvent.Add([&order](Animator&) { order.push_back("Advance"); });

    engine.Step(1);
    engine.Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "Advance", "LateUpdate", "Update", "Advance", "LateUpdate"}));
    EXPECT_EQ(a->advanceCount(), 2);
    // Two frames of 1/60 s at the default speed.
    EXPECT_NEAR(a->time(), 2.0f / 60.0f, 1e-6f);

    a->SetEnabled(false);
    engine.Step(2);
    EXPECT_EQ(a->advanceCount(), 2);
    a->SetEnabled(true);
    a->speed = 2.0f;
    engine.Step(1);
    EXPECT_EQ(a->advanceCount(), 3);
    // The disabled frames added no time. One frame at speed 2 adds 2/60 to the earlier 2/60.
    EXPECT_NEAR(a->time(), 4.0f / 60.0f, 1e-6f);

    // A forced advance by hand.
    a->Update(0.5f);
    EXPECT_EQ(a->advanceCount(), 4);
}

}  // namespace
