// The camera rig's position tween and the start effect's curtains, on code-built objects.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "game/effects/StartEffect.h"
#include "game/menus/TweenPosition.h"

using namespace engine;

// The rig carries the tween and a child is what moves, so the test can tell local from world
// coordinates: the rig stands at x = 10 and the targets are given relative to it.
TEST(TweenPosition, ReachesItsTargetAlongTheCurveAndRestartsOnANewTarget) {
    HeadlessEngine engine;
    GameObject* rig = GameObject::Create("Rig");
    GameObject* moved = GameObject::Create("Moved");
    moved->transform().SetParent(&rig->transform(), false);
    rig->transform().SetPosition(Vector3(10, 0, 0));
    auto* tween = rig->AddComponent<TweenPosition>();
    tween->_movedObject = moved;
    tween->_localPosition = true;
    tween->_duration = 1.0f;
    tween->_animationCurve = AnimationCurve::Linear(0, 0, 1, 1);

    tween->SetTargetPos(Vector3(0, 0, 2));
    EXPECT_TRUE(tween->IsTweening());
    // 30 frames are 0.5 s, half of the 1 s duration. On the linear curve that is half of the way
    // from 0 to 2, so z is about 1.
    engine.Step(30);
    EXPECT_NEAR(moved->transform().localPosition().z, 1.0f, 0.05f);

    // The same target again changes nothing; a new one starts from where the object is.
    tween->SetTargetPos(Vector3(0, 0, 2));
    engine.Step(1);
    // One more frame at 2 units a second adds 2/60 = 1/30.
    EXPECT_NEAR(moved->transform().localPosition().z, 1.0f + 1.0f / 30.0f, 0.05f);
    const float from = moved->transform().localPosition().z;
    tween->SetTargetPos(Vector3(0, 0, 0));
    // The new run takes the full duration from the present position, so after half a second half
    // of that distance is left.
    engine.Step(30);
    EXPECT_NEAR(moved->transform().localPosition().z, from / 2.0f, 0.05f);
    // 30 + 40 frames exceed the 60 of the duration. The end position is compared exactly, so the
    // tween must finish on the target itself and not merely close to it.
    engine.Step(40);
    EXPECT_EQ(moved->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(tween->IsTweening());
    EXPECT_NEAR(moved->transform().position().x, 10.0f, 1e-5f) << "local positions leave the parent's placement";
}

TEST(TweenPosition, OnRealTimeItMovesWhileTheGameIsPaused) {
    struct Case {
        bool unscaledTime;
        float expectedZ;
    };
    for (const Case c : {Case{true, 2.0f}, Case{false, 0.0f}}) {
        HeadlessEngine engine;
        // No moved object is set here, so the tween moves its own. The duration is left at its
        // default, which the 90 frames below have to cover.
        auto* tween = GameObject::Create("Rig")->AddComponent<TweenPosition>();
        tween->_unscaledTime = c.unscaledTime;
        tween->_localPosition = true;
        Time::SetTimeScale(0.0f);
        tween->SetTargetPos(Vector3(0, 0, 2));
        engine.Step(90);
        EXPECT_NEAR(tween->transform().localPosition().z, c.expectedZ, 1e-4f) << c.unscaledTime;
        // The time scale is static, so it is put back for the next case and for later tests.
        Time::SetTimeScale(1.0f);
    }
}

namespace {

// Two curtains that share the screen's height through their anchors: closed, they meet at 0.5;
// opening raises the top one's lower edge towards 1 and lowers the bottom one's upper edge towards
// 0.
struct Curtains {
    HeadlessEngine engine;
    GameObject* root = GameObject::Create("StartEffect");
    RectTransform* top = nullptr;
    RectTransform* bottom = nullptr;
    StartEffect* effect = nullptr;

    Curtains() {
        root->AddComponent<Canvas>();
        GameObject* t = GameObject::Create("Top");
        t->transform().SetParent(&root->transform(), false);
        top = t->AddComponent<RectTransform>();
        top->SetAnchors({0, 0.3f}, {1, 1});  // a layout that is not closed: the effect closes it
        GameObject* b = GameObject::Create("Bottom");
        b->transform().SetParent(&root->transform(), false);
        bottom = b->AddComponent<RectTransform>();
        bottom->SetAnchors({0, 0}, {1, 0.7f});
        // Switched off while the effect is added and wired, because it closes the curtains as soon
        // as it becomes active and needs both of them for that.
        root->SetActive(false);
        effect = root->AddComponent<StartEffect>();
        effect->_top = top;
        effect->_bottom = bottom;
        effect->_animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
        root->SetActive(true);
    }
};

}  // namespace

TEST(StartEffect, FirstFrameClosedThenOpensAndRemovesItself) {
    Curtains w;
    EXPECT_FLOAT_EQ(w.top->anchorMin.y, 0.5f) << "closed from creation";
    EXPECT_FLOAT_EQ(w.bottom->anchorMax.y, 0.5f);
    w.engine.Step(1);
    EXPECT_FLOAT_EQ(w.top->anchorMin.y, 0.5f) << "the first frame is progress 0";
    EXPECT_FLOAT_EQ(w.bottom->anchorMax.y, 0.5f);
    EXPECT_FLOAT_EQ(w.top->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(w.bottom->anchorMax.x, 1.0f);
    // At progress 0.5 the edges are at 0.5 + 0.25 = 0.75 and 0.5 - 0.25 = 0.25.
    w.engine.Step(30);  // half the opening
    EXPECT_NEAR(w.top->anchorMin.y, 0.75f, 0.01f);
    EXPECT_NEAR(w.bottom->anchorMax.y, 0.25f, 0.01f);
    w.engine.Step(35);
    EXPECT_EQ(GameObject::Find("StartEffect"), nullptr) << "removed after its duration";
}

TEST(StartEffect, FinishRemovesItAtOnceAndStopsTheCurtains) {
    Curtains w;
    w.engine.Step(10);
    // A Ref turns false once its object is destroyed. The raw pointer w.top cannot tell, so it
    // must not be read after the step below.
    const Ref<RectTransform> top = w.top;
    w.effect->Finish();
    w.effect->Finish();  // a second call is harmless
    // Finish marks the effect as done at once, but the objects live until the next step, which is
    // why the effect and the curtain can still be read here.
    EXPECT_TRUE(w.effect->Finished());
    EXPECT_GT(w.top->anchorMin.y, 0.5f) << "left where it was, not snapped open or shut";
    w.engine.Step(1);
    EXPECT_EQ(GameObject::Find("StartEffect"), nullptr);
    EXPECT_FALSE(top) << "the curtains go with the effect's object";
}
