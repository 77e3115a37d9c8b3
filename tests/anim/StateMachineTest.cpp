// Animation clips and state machines: curves on fields of the object and its children, transitions
// by every condition kind, exit times, blends, layers, events (once, in order, across frame jumps),
// the forced advance, unscaled time, disabling, Play and Rebind, load errors that name what is
// wrong, and frames that allocate nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "support/CountingNew.h"
#include "support/TempFolder.h"

// What animation events call: records every call with the argument and the animator's time.
class AnimEventProbe : public engine::Behaviour {
public:
    // Animation events find their method by these registered strings, so a name changed here must
    // change in the clips' JSON too. The error test also expects this type's name in a message.
    static void Describe(engine::TypeInfo<AnimEventProbe>& t) {
        t.Method("TransitionDidFinish", &AnimEventProbe::TransitionDidFinish)
            .Method("Note", &AnimEventProbe::Note)
            .Method("Count", &AnimEventProbe::Count)
            .Method("DisableAnimator", &AnimEventProbe::DisableAnimator);
    }
    void TransitionDidFinish() { calls.push_back("TransitionDidFinish"); }
    void Note(std::string text) { calls.push_back("Note:" + text); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // Runs inside the animator's own advance. It needs an Animator on the same object, as the
    // pointer is used unchecked.
    void DisableAnimator() {
        calls.push_back("DisableAnimator");
        gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
    }
    std::vector<std::string> calls;
};
DICHROMA_COMPONENT(AnimEventProbe)

namespace {

using namespace engine;

// A content folder of its own, with the runtime reset around it (which also drops cached clips).
struct AnimWorld {
    HeadlessEngine engine;
    TempFolder folder;
    // Read by this initialiser before the constructor body sets the new root; the other way round,
    // the destructor would restore the temporary folder.
    std::string previousRoot = Resources::Root();
    AnimWorld() { Resources::SetRoot(folder.Path().string()); }
    ~AnimWorld() {
        // Many tests write different JSON under the same name, such as "C", so a state machine
        // cached by one world must not reach the next.
        AnimatorController::UnloadAll();
        Resources::SetRoot(previousRoot);
    }
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        // Names may contain folders, as "menus/Fade" does.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(path) << text;
    }
    void Controller(const std::string& name, const std::string& json) { Write("anim/" + name + ".controller.json", json); }
    void Clip(const std::string& name, const std::string& json) { Write("anim/" + name + ".clip.json", json); }

    // "Menu" with a CanvasGroup, a child "Panel" (RectTransform, UIImage) and a grandchild
    // "Panel/Badge"; the animator plays `controller`.
    GameObject* menu = nullptr;
    // These pointers, menu included, are null until Make runs and then describe the object of the
    // latest call. An earlier object lives on, so a test that needs both keeps its own pointers.
    CanvasGroup* group = nullptr;
    RectTransform* panelRect = nullptr;
    UIImage* panelImage = nullptr;
    GameObject* badge = nullptr;
    AnimEventProbe* probe = nullptr;
    Animator* animator = nullptr;
    // Builds the object tree first and sets the state machine last, because SetController binds
    // the curves to children and components at once. A path that is missing at that moment is
    // logged as an error and its curve stays unbound.
    Animator* Make(const std::string& controller) {
        menu = GameObject::Create("Menu");
        menu->AddComponent<Canvas>();
        group = menu->AddComponent<CanvasGroup>();
        probe = menu->AddComponent<AnimEventProbe>();
        GameObject* panel = GameObject::Create("Panel");
        panel->transform().SetParent(&menu->transform(), false);
        panelRect = panel->AddComponent<RectTransform>();
        // A size of 200 by 100 around zero; the offsets that the tests expect are worked out from
        // these numbers.
        panelRect->SetOffsets({-100, -50}, {100, 50});
        panelImage = panel->AddComponent<UIImage>();
        badge = GameObject::Create("Badge");
        badge->transform().SetParent(&panel->transform(), false);
        animator = menu->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }
    int State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).nameHash; }
};

int Hash(const char* name) { return Animator::StringToHash(name); }

// Two states on the CanvasGroup's alpha: A holds 0, B holds 1; transitions are filled in per test.
std::string TwoStates(const std::string& parameters, const std::string& aToB, const std::string& extraStates = "") {
    // aToB is pasted into the transitions array as whole objects. extraStates follows B's closing
    // brace directly, so it has to begin with a comma when it is not empty. Both clips last 0.5 s,
    // which sets the scale of normalised times in the tests that use them.
    return R"({"parameters": )" + parameters + R"(, "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 0.5, "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 0.5, 0]}}]},
         "transitions": [)" + aToB + R"(]},
        {"name": "B", "clip": {"length": 0.5, "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 0.5, 1]}}]}})" +
           extraStates + "]}]}";
}

TEST(AnimationClip, CurvesDriveFieldsOfTheObjectAndItsChildren) {
    AnimWorld w;
    // A linear curve lists start time, start value, end time and end value. A key lists its time
    // and value, then its tangents; "Infinity" in the fourth place holds the value until the next
    // key instead of sloping towards it.
    w.Clip("Show", R"({"length": 1, "curves": [
        {"path": "", "type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}},
        {"path": "Panel", "type": "RectTransform", "field": "anchoredPosition.y", "curve": {"linear": [0, -200, 1, 0]}},
        {"path": "Panel", "type": "UIImage", "field": "color.a", "curve": {"linear": [0, 0, 1, 0.5]}},
        {"path": "Panel", "type": "UIImage", "field": "fillAmount", "curve": {"easeInOut": [0, 0, 1, 1]}},
        {"path": "Panel", "type": "Transform", "field": "localScale.x", "curve": {"linear": [0, 1, 1, 2]}},
        {"path": "Panel", "type": "Transform", "field": "localEulerAngles.z", "curve": {"linear": [0, 0, 1, 40]}},
        {"path": "Panel", "type": "RectTransform", "field": "offsetMax.x", "curve": {"linear": [0, 100, 1, 140]}},
        {"path": "Panel/Badge", "type": "GameObject", "field": "active", "curve": {"keys": [[0, 0, 0, "Infinity"], [0.5, 1]]}},
        {"path": "Panel", "type": "UIImage", "field": "enabled", "curve": {"keys": [[0, 1, 0, "Infinity"], [0.75, 0]]}}
    ]})");
    w.Controller("Menu", R"({"layers": [{"states": [{"name": "Show", "clip": "Show"}]}]})");
    w.Make("Menu");
    // Read after Make, so building the panel does not count as a change made by the animation.
    const uint32_t changes = w.panelRect->changeCount();
    w.animator->Update(0.25f);
    EXPECT_FLOAT_EQ(w.group->alpha, 0.25f);
    // anchoredPosition moves both offsets and keeps the size.
    EXPECT_FLOAT_EQ(w.panelRect->offsetMin.y, -200.0f);
    // A quarter of the way from -200 to 0 is -150; with half the height of 100 on each side that
    // gives -200 and -100.
    EXPECT_FLOAT_EQ(w.panelRect->offsetMax.y, -100.0f);
    EXPECT_FLOAT_EQ(w.panelRect->offsetMin.x, -100.0f);
    EXPECT_GT(w.panelRect->changeCount(), changes);
    // A quarter of the way to 0.5. Only the alpha channel is driven, so red keeps its value.
    EXPECT_FLOAT_EQ(w.panelImage->color.a, 0.125f);
    EXPECT_FLOAT_EQ(w.panelImage->color.r, 1.0f);
    EXPECT_NEAR(w.panelImage->fillAmount, 0.15625f, 1e-5f);  // ease-in-out: 3t² - 2t³
    EXPECT_FLOAT_EQ(w.panelImage->transform().localScale().x, 1.25f);
    EXPECT_NEAR(w.panelImage->transform().localEulerAngles().z, 10.0f, 1e-3f);
    // 100 + 0.25 × 40. This curve moves one edge, so offsetMin.x above stays at -100 and the panel
    // grows wider.
    EXPECT_FLOAT_EQ(w.panelRect->offsetMax.x, 110.0f);
    EXPECT_FALSE(w.badge->activeSelf());
    EXPECT_TRUE(w.panelImage->enabled());
    // Now at 0.75 s, past the badge's key at 0.5 and exactly on the image's key, which already
    // applies at its own time.
    w.animator->Update(0.5f);
    EXPECT_TRUE(w.badge->activeSelf());
    EXPECT_FALSE(w.panelImage->enabled());
    w.animator->Update(5.0f);  // not looping: held at the end
    EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(w.panelRect->offsetMin.y, -50.0f);
    // 0.25 + 0.5 + 5 s over a length of 1 s. The values are held at the clip's end, but the
    // normalised time counts on.
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 5.75f, 1e-5f);
}

TEST(AnimationClip, LoopingClipsWrapAndStatesScaleTime) {
    AnimWorld w;
    w.Controller("Pulse", R"({"layers": [{"states": [{"name": "Pulse", "speed": 2, "clip": {"length": 1, "loop": true,
        "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}}]}}]}]})");
    w.Make("Pulse");
    w.animator->Update(0.3f);  // 0.6 s of state time
    EXPECT_NEAR(w.group->alpha, 0.6f, 1e-5f);
    w.animator->Update(0.3f);  // 1.2 s: wrapped
    EXPECT_NEAR(w.group->alpha, 0.2f, 1e-5f);
    const AnimatorStateInfo info = w.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.loop);
    // The normalised time is not wrapped with the values: 1.2 means one whole loop and a fifth of
    // the next.
    EXPECT_NEAR(info.normalizedTime, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    // A broken step (a NaN or infinite frame time from a caller) changes nothing.
    w.animator->Update(std::numeric_limits<float>::quiet_NaN());
    w.animator->Update(std::numeric_limits<float>::infinity());
    // Adds 0.05 × 2 = 0.1 to the 1.2 from before. Had the NaN been added to the state's time,
    // every later time would be NaN as well.
    w.animator->Update(0.05f);
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.3f, 1e-5f);
    EXPECT_NEAR(w.group->alpha, 0.3f, 1e-5f);
}

// One row of the table below: the parameter block and the single condition as JSON text, and two
// setters. The setters are plain function pointers, so the lambdas given for them cannot capture
// anything.
struct ConditionCase {
    const char* name;
    const char* parameters;
    const char* condition;
    void (*set)(Animator&);  // makes the condition hold
    void (*unset)(Animator&);  // a value just on the other side (not for triggers)
};

TEST(AnimatorStateMachine, TransitionsFireOnEachConditionKind) {
    // For Greater and Less the unset value is the threshold itself, so these rows also prove that
    // equality does not fire. The float thresholds 0.75 and 0.25 are exact in binary, which makes
    // the comparison at the limit reliable. The rows also cover both ways to declare a parameter:
    // the bare kind, or an object with a default.
    const ConditionCase cases[] = {
        {"trigger", R"({"Go": {"type": "trigger"}})", R"({"parameter": "Go", "mode": "If"})",
         [](Animator& a) { a.SetTrigger("Go"); }, nullptr},
        {"bool If", R"({"Show": {"type": "bool"}})", R"({"parameter": "Show", "mode": "If"})",
         [](Animator& a) { a.SetBool("Show", true); }, [](Animator& a) { a.SetBool("Show", false); }},
        {"bool IfNot", R"({"Show": {"type": "bool", "default": true}})", R"({"parameter": "Show", "mode": "IfNot"})",
         [](Animator& a) { a.SetBool("Show", false); }, [](Animator& a) { a.SetBool("Show", true); }},
        {"int Greater", R"({"Count": "int"})", R"({"parameter": "Count", "mode": "Greater", "threshold": 2})",
         [](Animator& a) { a.SetInteger("Count", 3); }, [](Animator& a) { a.SetInteger("Count", 2); }},
        {"int Less", R"({"Count": "int"})", R"({"parameter": "Count", "mode": "Less", "threshold": 0})",
         [](Animator& a) { a.SetInteger("Count", -1); }, [](Animator& a) { a.SetInteger("Count", 0); }},
        {"int Equals", R"({"Count": "int"})", R"({"parameter": "Count", "mode": "Equals", "threshold": 4})",
         [](Animator& a) { a.SetInteger("Count", 4); }, [](Animator& a) { a.SetInteger("Count", 5); }},
        {"int NotEqual", R"({"Count": "int"})", R"({"parameter": "Count", "mode": "NotEqual", "threshold": 0})",
         [](Animator& a) { a.SetInteger("Count", 1); }, [](Animator& a) { a.SetInteger("Count", 0); }},
        {"float Greater", R"({"Speed": {"type": "float", "default": 0.5}})", R"({"parameter": "Speed", "mode": "Greater", "threshold": 0.75})",
         [](Animator& a) { a.SetFloat("Speed", 0.8f); }, [](Animator& a) { a.SetFloat("Speed", 0.75f); }},
        {"float Less", R"({"Speed": {"type": "float", "default": 0.5}})", R"({"parameter": "Speed", "mode": "Less", "threshold": 0.25})",
         [](Animator& a) { a.SetFloat("Speed", 0.2f); }, [](Animator& a) { a.SetFloat("Speed", 0.25f); }},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimWorld w;
        w.Controller("C", TwoStates(c.parameters, std::string(R"({"to": "B", "conditions": [)") + c.condition + "]}"));
        w.Make("C");
        // A trigger that has not been set is already on its false side, so that row has no unset
        // function.
        if (c.unset != nullptr) c.unset(*w.animator);
        w.animator->Update(0.1f);
        EXPECT_EQ(w.State(), Hash("A"));
        EXPECT_FLOAT_EQ(w.group->alpha, 0.0f);
        c.set(*w.animator);
        // The transition has no duration, so one advance both changes the state and writes B's
        // alpha.
        w.animator->Update(0.1f);
        EXPECT_EQ(w.State(), Hash("B"));
        EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);
    }
}

TEST(AnimatorStateMachine, TriggersAreConsumedOnlyByTheTransitionTheyFire) {
    AnimWorld w;
    w.Controller("C", TwoStates(R"({"Go": {"type": "trigger"}, "Other": {"type": "trigger"}})",
                                R"({"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]})"));
    w.Make("C");
    w.animator->SetTrigger("Other");  // no transition reads it: it stays set
    w.animator->SetTrigger("Go");
    w.animator->Update(0.01f);
    EXPECT_EQ(w.State(), Hash("B"));
    // Taking the transition resets the trigger that its condition names, so the same set cannot
    // fire twice.
    EXPECT_FALSE(w.animator->IsTriggerSet("Go"));
    EXPECT_TRUE(w.animator->IsTriggerSet("Other"));
    // B has no way out: a trigger set now waits, untouched.
    w.animator->SetTrigger("Go");
    w.animator->Update(0.5f);
    EXPECT_TRUE(w.animator->IsTriggerSet("Go"));
    w.animator->ResetTrigger("Go");
    EXPECT_FALSE(w.animator->IsTriggerSet("Go"));
}

TEST(AnimatorStateMachine, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnState) {
    AnimWorld w;
    w.Controller("C", R"({"parameters": {"Out": "trigger", "Hide": "bool"}, "layers": [{"states": [
        {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Hide", "mode": "If"}]}]},
        {"name": "B"}, {"name": "Gone"}],
        "anyState": [{"to": "Gone", "conditions": [{"parameter": "Out", "mode": "If"}]}]}]})");
    w.Make("C");
    // Both ways out of A are now open: Hide leads to B, Out leads to Gone. Ending in Gone proves
    // that the any-state list is tried before the state's own transitions.
    w.animator->SetBool("Hide", true);
    w.animator->SetTrigger("Out");
    w.animator->Update(0.01f);
    EXPECT_EQ(w.State(), Hash("Gone"));
    w.animator->Update(0.5f);
    // A state without a clip counts as 1 s long, so the normalised time equals seconds: the 0.01
    // that took the transition plus 0.5.
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.51f, 1e-5f);
    w.animator->SetTrigger("Out");  // already there: not restarted, and the trigger waits
    w.animator->Update(0.1f);
    // A restart would give 0.1 here. The transition lacks canTransitionToSelf, so it is passed
    // over while its target is the current state.
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.61f, 1e-5f);
    EXPECT_TRUE(w.animator->IsTriggerSet("Out"));
}

TEST(AnimatorStateMachine, ExitTimeFiresWhereTheStateReachesItAndCarriesTheRest) {
    AnimWorld w;
    w.Controller("C", TwoStates("{}", R"({"to": "B", "exitTime": 1})"));
    w.Make("C");
    // Exit time 1 of a 0.5 s clip falls at 0.5 s, just beyond this step.
    w.animator->Update(0.49f);
    EXPECT_EQ(w.State(), Hash("A"));
    w.animator->Update(0.05f);  // passes 0.5 s (normalised 1) by 0.04 s: B has played those
    EXPECT_EQ(w.State(), Hash("B"));
    // 0.49 + 0.05 - 0.5 leaves 0.04 s for B, or 0.08 of its clip. Dropping the rest would make the
    // timing depend on the frame rate.
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.04f / 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);
}

TEST(AnimatorStateMachine, ExitTimeWithConditionsWaitsForBoth) {
    AnimWorld w;
    // A looping source with exit time 0.5: the transition may fire half way through any loop.
    w.Controller("C", R"({"parameters": {"Go": "bool"}, "layers": [{"states": [
        {"name": "A", "clip": {"length": 1, "loop": true}, "transitions": [
            {"to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]}]},
        {"name": "B"}]}]})");
    w.Make("C");
    // A crossing without the condition is lost, not remembered for later.
    w.animator->Update(0.7f);  // past the half without the condition
    EXPECT_EQ(w.State(), Hash("A"));
    w.animator->SetBool("Go", true);
    // The state is well past 0.5 and the condition holds, yet nothing fires: what counts is
    // crossing the exit point during an advance, not lying beyond it.
    w.animator->Update(0.5f);  // 1.2: not yet at the next half (1.5)
    EXPECT_EQ(w.State(), Hash("A"));
    w.animator->Update(0.4f);  // 1.6: crossed 1.5, B has played 0.1 s
    EXPECT_EQ(w.State(), Hash("B"));
    // 1.6 - 1.5; B has no clip and so counts as 1 s long.
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
}

TEST(AnimatorStateMachine, FixedDurationBlendMixesBothStates) {
    AnimWorld w;
    w.Controller("C", TwoStates(R"({"Go": "trigger"})", R"({"to": "B", "duration": 0.2, "conditions": [{"parameter": "Go", "mode": "If"}]})"));
    w.Make("C");
    w.animator->SetTrigger("Go");
    // The advance that takes the trigger also plays the blend: 0.1 of 0.2 s, so B has half the
    // weight and alpha is 0 × 0.5 + 1 × 0.5.
    w.animator->Update(0.1f);
    EXPECT_TRUE(w.animator->IsInTransition(0));
    // During a blend the state being left is still the current one, and the target is reported as
    // the next.
    EXPECT_EQ(w.State(), Hash("A"));
    EXPECT_EQ(w.animator->GetNextAnimatorStateInfo(0).nameHash, Hash("B"));
    EXPECT_NEAR(w.group->alpha, 0.5f, 1e-5f);
    w.animator->Update(0.05f);
    // 0.15 of 0.2 s.
    EXPECT_NEAR(w.group->alpha, 0.75f, 1e-5f);
    // The blend's time reaches 0.25 s, past its end at 0.2, so B takes over as the current state
    // in this advance.
    w.animator->Update(0.1f);
    EXPECT_FALSE(w.animator->IsInTransition(0));
    EXPECT_EQ(w.State(), Hash("B"));
    // Outside a blend there is no next state, and its hash reads 0.
    EXPECT_EQ(w.animator->GetNextAnimatorStateInfo(0).nameHash, 0);
    EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);
    // B's clock has run since the blend began: 0.1 + 0.05 + 0.1 s. It does not start again when
    // the blend ends.
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f / 0.5f, 1e-4f);
}

TEST(AnimatorStateMachine, WriteDefaultsDecidesWhatAStateLeavesUnanimated) {
    for (const bool writeDefaults : {true, false}) {
        SCOPED_TRACE(writeDefaults ? "write defaults" : "keep values");
        AnimWorld w;
        // A animates alpha and B has no clip, so alpha is a field that B leaves unanimated; the
        // two runs differ only in B's flag.
        w.Controller("C", std::string(R"({"parameters": {"Go": "trigger"}, "layers": [{"states": [
            {"name": "A", "clip": {"curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 1, 0.25]}}]},
             "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
            {"name": "B", "writeDefaults": )") + (writeDefaults ? "true" : "false") + "}]}]}");
        w.Make("C");
        w.animator->Update(0.1f);
        EXPECT_FLOAT_EQ(w.group->alpha, 0.25f);
        w.animator->SetTrigger("Go");
        w.animator->Update(0.1f);
        // With the flag off, the 0.25 that A wrote last simply stays.
        EXPECT_FLOAT_EQ(w.group->alpha, writeDefaults ? 1.0f : 0.25f);  // 1: the value at binding
    }
}

TEST(AnimatorStateMachine, HigherLayersOverrideByTheirWeight) {
    AnimWorld w;
    w.Controller("C", R"({"layers": [
        {"name": "Base", "states": [{"name": "Dim", "clip": {"curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 1, 0.2]}}]}}]},
        {"name": "Flash", "weight": 0.5, "states": [{"name": "On", "clip": {"curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 1, 1]}}]}}]}]})");
    w.Make("C");
    EXPECT_EQ(w.animator->layerCount(), 2);
    // The weight from the file applies until SetLayerWeight replaces it.
    EXPECT_FLOAT_EQ(w.animator->GetLayerWeight(1), 0.5f);
    w.animator->Update(0.1f);
    // The upper layer moves the base value towards its own by its weight: 0.2 + 0.5 × (1 - 0.2).
    EXPECT_NEAR(w.group->alpha, 0.6f, 1e-5f);
    w.animator->SetLayerWeight(1, 0.0f);
    w.animator->Update(0.1f);
    // Back to exactly the base value, so the mix is computed afresh in each advance and does not
    // build on the last result.
    EXPECT_NEAR(w.group->alpha, 0.2f, 1e-5f);
    w.animator->SetLayerWeight(1, 1.0f);
    w.animator->Update(0.1f);
    EXPECT_NEAR(w.group->alpha, 1.0f, 1e-5f);
}

// The list is not in time order, so the call order expected below can come only from sorting by
// time. The kind of each argument must fit the method: text for Note, a number for Count, none for
// TransitionDidFinish.
const char* kEventClip = R"({"length": 1, "events": [
    {"time": 0.6, "function": "Note", "argument": "late"},
    {"time": 0.2, "function": "Note", "argument": "early"},
    {"time": 1.0, "function": "TransitionDidFinish"},
    {"time": 0.4, "function": "Count", "argument": 7}]})";

TEST(AnimationEvents, FireOnceAtTheirTimeInOrderEvenWhenAFrameJumpsPastThem) {
    AnimWorld w;
    w.Clip("Events", kEventClip);
    w.Controller("C", R"({"layers": [{"states": [{"name": "S", "clip": "Events"}]}]})");
    w.Make("C");
    // Stops 0.01 s short of the first event; the next advance ends just after it.
    w.animator->Update(0.19f);
    EXPECT_TRUE(w.probe->calls.empty());
    w.animator->Update(0.02f);
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"Note:early"}));
    // Ends at 1.01 s, so the event at the very end of the clip is covered too.
    w.animator->Update(0.8f);  // one advance over 0.4, 0.6 and 1.0
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"Note:early", "Count:7", "Note:late", "TransitionDidFinish"}));
    w.animator->Update(2.0f);  // the clip is over: nothing fires again
    // The frame loop advances the animator as well, so these 30 frames are another half second
    // after the end.
    w.engine.Step(30);
    EXPECT_EQ(w.probe->calls.size(), 4u);
}

TEST(AnimationEvents, FireOncePerLoopAndAtTimeZeroOnTheFirstAdvance) {
    AnimWorld w;
    w.Controller("C", R"({"layers": [{"states": [{"name": "S", "clip": {"length": 0.5, "loop": true, "events": [
        {"time": 0, "function": "Note", "argument": "start"}, {"time": 0.25, "function": "Note", "argument": "mid"}]}}]}]})");
    w.Make("C");
    // An advance of no length still fires the event at time 0, because the first advance includes
    // its starting point. The next advance, to 0.3 s, does not repeat it.
    w.animator->Update(0.0f);
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"Note:start"}));
    w.animator->Update(0.3f);
    w.animator->Update(0.5f);  // 0.8: passes 0.5 (start) and 0.75 (mid)
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"Note:start", "Note:mid", "Note:start", "Note:mid"}));
}

TEST(AnimationEvents, FireFromTheFrameLoopAfterTheValuesAreWritten) {
    AnimWorld w;
    w.Controller("C", R"({"parameters": {"Show": "trigger"}, "layers": [{"states": [
        {"name": "Hidden", "transitions": [{"to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
        {"name": "Shown", "clip": {"curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 0.1, 1]}}],
         "events": [{"time": 0.1, "function": "DisableAnimator"}]}}]}]})");
    w.Make("C");
    w.animator->SetTrigger("Show");
    // The first frame takes the trigger. The event comes due at about the sixth frame, and the
    // frames after that must leave the disabled animator alone.
    w.engine.Step(10);  // 1/60 s frames; the event at 0.1 s disables the animator from inside its advance
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"DisableAnimator"}));
    // The curve reaches 1 at 0.1 s, the same moment as the event. Alpha would lie below 1 if the
    // event had run, and disabled the animator, before the values were written.
    EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);
    EXPECT_FALSE(w.animator->enabled());
    // The frame in which the event fired is included in this count; only later frames must add
    // nothing.
    const int advances = w.animator->advanceCount();
    w.engine.Step(5);
    EXPECT_EQ(w.animator->advanceCount(), advances);
}

TEST(AnimationEvents, AnEventAtTheEndFiresWhenAnExitTimeLeavesTheStateThere) {
    // Whatever the step, the state that is left at its end has played its end, so an event there
    // ("...DidFinish") fires exactly once before the next state starts; these steps' rounding once
    // left the state a hair short of its end.
    for (const float step : {0.07f, 0.11f, 0.3f, 1.0f / 60.0f, 0.3562f, 0.3731f, 0.4095f, 0.4433f}) {
        SCOPED_TRACE(step);
        AnimWorld w;
        // The clip's length, the event and the exit time all fall on 0.7 s, so rounding decides
        // which is reached first unless the state's end is treated as one moment.
        w.Controller("C", R"({"layers": [{"states": [
            {"name": "Show", "clip": {"length": 0.7, "events": [{"time": 0.7, "function": "TransitionDidFinish"}]},
             "transitions": [{"to": "Next", "exitTime": 1}]},
            {"name": "Next"}]}]})");
        w.Make("C");
        // The limit turns a state that is never left into a failed check instead of an endless
        // loop. Even the smallest step, 1/60 s, needs only about 42 advances for 0.7 s.
        for (int i = 0; i < 200 && w.State() != Hash("Next"); ++i) w.animator->Update(step);
        // Plays on in Next, so an end event that came late or twice would appear in the calls.
        for (int i = 0; i < 10; ++i) w.animator->Update(step);
        EXPECT_EQ(w.State(), Hash("Next"));
        EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"TransitionDidFinish"}));
    }
}

TEST(AnimatorStateMachine, ForcedAdvanceByAHundredthTakesTheTriggerAtOnce) {
    AnimWorld w;
    w.Controller("C", R"({"parameters": {"StartNormal": "trigger"}, "layers": [{"states": [
        {"name": "Idle", "transitions": [{"to": "Start", "conditions": [{"parameter": "StartNormal", "mode": "If"}]}]},
        {"name": "Start", "clip": {"length": 1, "curves": [{"path": "Panel", "type": "RectTransform", "field": "anchoredPosition.x",
            "curve": {"linear": [0, 0, 1, 100]}}]}}]}]})");
    w.Make("C");
    w.animator->SetTrigger("StartNormal");
    // A single advance takes the transition and also plays its 0.01 s in Start.
    w.animator->Update(0.01f);  // no frame has run
    EXPECT_EQ(w.State(), Hash("Start"));
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f, 1e-6f);
    // One hundredth of the way from 0 to 100 moves the panel by 1, from its left edge at -100.
    EXPECT_NEAR(w.panelRect->offsetMin.x, -99.0f, 1e-4f);
    EXPECT_EQ(w.animator->advanceCount(), 1);
}

TEST(AnimatorStateMachine, UnscaledAnimatorsPlayWhileTheTimeScaleIsZero) {
    AnimWorld w;
    const std::string fade = R"({"layers": [{"states": [{"name": "Fade", "clip": {"length": 1,
        "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}}]}}]}]})";
    w.Controller("Fade", fade);
    w.Make("Fade");
    // The second Make points the world's members at a new object, so the first animator and its
    // group are kept here.
    Animator* scaled = w.animator;
    CanvasGroup* scaledGroup = w.group;
    w.Make("Fade");
    w.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0.0f);
    // 30 frames of 1/60 s, half a second of unscaled time; for the scaled animator no time passes.
    w.engine.Step(30);
    EXPECT_NEAR(w.group->alpha, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scaledGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // From here both animators advance: the scaled one from 0 to 0.5, the unscaled one from 0.5 to
    // 1.
    Time::SetTimeScale(1.0f);
    w.engine.Step(30);
    EXPECT_NEAR(scaledGroup->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(w.group->alpha, 1.0f, 1e-4f);
}

TEST(AnimatorStateMachine, DisabledAnimatorsHoldTheirValuesAndStateUntilEnabled) {
    AnimWorld w;
    w.Controller("Fade", R"({"layers": [{"states": [{"name": "Fade", "clip": {"length": 1,
        "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}}]}}]}]})");
    w.Make("Fade");
    w.engine.Step(15);
    const float alpha = w.group->alpha;
    // 15 frames of 1/60 s on a fade of 1 s.
    EXPECT_NEAR(alpha, 0.25f, 1e-4f);
    w.animator->SetEnabled(false);
    w.engine.Step(30);
    EXPECT_FLOAT_EQ(w.group->alpha, alpha);
    EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    w.animator->SetEnabled(true);
    w.engine.Step(15);
    // Goes on from 0.25. Had the 30 disabled frames been caught up, the fade would already be at
    // its end.
    EXPECT_NEAR(w.group->alpha, 0.5f, 1e-4f);
}

TEST(AnimatorStateMachine, PlayAndRebindChooseTheStateAndTheTime) {
    AnimWorld w;
    // Locked is the default although Unlocked stands first in the list, so the order of the states
    // does not decide where the layer starts.
    w.Controller("Button", R"({"parameters": {"Show": {"type": "bool", "default": true}, "Go": "trigger"}, "layers": [{"defaultState": "Locked", "states": [
        {"name": "Unlocked", "clip": {"length": 0.5, "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 0.5, 1]}}],
         "events": [{"time": 0.5, "function": "TransitionDidFinish"}]}},
        {"name": "Locked", "clip": {"curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 1, 0.3]}}]}}]}]})");
    w.Make("Button");
    // The default state is already current after binding, before any advance.
    EXPECT_EQ(w.State(), Hash("Locked"));
    EXPECT_TRUE(w.animator->GetBool("Show"));
    EXPECT_TRUE(w.animator->HasState(0, Hash("Unlocked")));
    EXPECT_FALSE(w.animator->HasState(0, Hash("Finished")));

    // The last argument is a normalised time, so 1.0 is the end of the clip, here 0.5 s.
    w.animator->Play("Unlocked", 0, 1.0f);  // at its end: the values, not the end event
    // An advance of no length writes the values of the chosen position without moving on from it.
    w.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);
    EXPECT_TRUE(w.probe->calls.empty());
    // Layer -1 names no particular layer; the state is still found by its hash.
    w.animator->Play(Hash("Unlocked"), -1, 0.0f);  // from the start
    w.animator->Update(0.25f);
    EXPECT_NEAR(w.group->alpha, 0.5f, 1e-5f);
    {
        LogCapture log;
        w.animator->Play(0, 0, 0.0f);  // no such state: a warning, nothing changes
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("Unlocked"));

    // Both parameters are moved away from their starting values, so the checks after Rebind can
    // tell a reset from no change.
    w.animator->SetBool("Show", false);
    w.animator->SetTrigger("Go");
    w.animator->Rebind();
    EXPECT_EQ(w.State(), Hash("Locked"));
    // Neither the 0.5 that Unlocked wrote last nor Locked's 0.3, which is not written before the
    // next advance.
    EXPECT_FLOAT_EQ(w.group->alpha, 1.0f);  // the value found at the first binding
    EXPECT_TRUE(w.animator->GetBool("Show"));
    EXPECT_FALSE(w.animator->IsTriggerSet("Go"));
}

TEST(AnimatorStateMachine, ParametersWrittenBeforeTheObjectFirstWakesAreKept) {
    AnimWorld w;
    w.Controller("C", TwoStates(R"({"Show": "bool", "Count": {"type": "int", "default": 3}})",
                                R"({"to": "B", "conditions": [{"parameter": "Show", "mode": "If"}]})"));
    GameObject* alert = GameObject::Create("Alert");
    alert->AddComponent<CanvasGroup>();
    // The object must be inactive before the animator is added. Otherwise SetController would bind
    // at once, as it does in Make, and the write below would come after the binding.
    alert->SetActive(false);
    Animator* animator = alert->AddComponent<Animator>();
    animator->SetController("C");  // bound when the object first activates
    animator->SetBool("Show", true);
    // Binding happens here. It fills in the parameters from the file but must not overwrite a
    // value that was already written.
    alert->SetActive(true);
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_EQ(animator->GetInteger("Count"), 3);  // never written: its default
    // Show was kept, so the first advance already leaves A for B.
    animator->Update(0.01f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).nameHash, Hash("B"));
}

TEST(AnimatorStateMachine, RebindReachesChildrenAddedSinceTheFirstBinding) {
    AnimWorld w;
    w.Controller("C", R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1,
        "curves": [{"path": "Late", "type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}}]}}]}]})");
    {
        LogCapture log;
        // The curve is bound inside this call, so this is where the missing child is reported;
        // playing on does not report it again.
        w.Make("C");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);  // no child "Late" yet
    }
    GameObject* late = GameObject::Create("Late");
    // The name and the parent together make up the path "Late" that the curve looks for.
    late->transform().SetParent(&w.menu->transform(), false);
    CanvasGroup* group = late->AddComponent<CanvasGroup>();
    w.animator->Update(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // not bound: untouched
    LogCapture log;
    w.animator->Rebind();
    // Rebind put the state back to its start, so this advance ends at 0.5. Without that the fade
    // would reach 1, the same value as an unbound group.
    w.animator->Update(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
}

TEST(AnimatorLoading, AnUnknownPathOrFieldIsOneErrorNamingItAndTheRestPlays) {
    AnimWorld w;
    // Curves are numbered from 0. Curves 1 and 2 name unusable fields and fail when the clip
    // loads; curve 0 has a wrong path and curve 3 a missing component, which only binding can
    // find. With the first two events that makes six errors; the last curve and the last event are
    // good.
    w.Clip("Broken", R"({"length": 1, "curves": [
        {"path": "Panel/Titel", "type": "UIText", "field": "color.a", "curve": {"linear": [0, 0, 1, 1]}},
        {"path": "Panel", "type": "UIImage", "field": "colour.a", "curve": {"linear": [0, 0, 1, 1]}},
        {"path": "Panel", "type": "UIImage", "field": "color", "curve": {"linear": [0, 0, 1, 1]}},
        {"path": "Panel", "type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}},
        {"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}}],
        "events": [{"time": 0.5, "function": "NoSuchMethod"}, {"time": 0.6, "function": "Note", "argument": 3},
                   {"time": 0.7, "function": "Note", "argument": "kept"}]})");
    w.Controller("Menu", R"({"layers": [{"states": [{"name": "Show", "clip": "Broken"}]}]})");
    LogCapture log;
    w.Make("Menu");
    std::vector<std::string> errors;
    // The checks below go by position, so they rely on the order in which the errors were logged.
    for (const auto& entry : log.entries())
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    // Must stop the test on a mismatch, because the lines below index all six entries.
    ASSERT_EQ(errors.size(), 6u);
    // At clip load: the field names (no instance needed).
    EXPECT_NE(errors[0].find("anim/Broken.clip.json: curve 1 (path 'Panel', type 'UIImage', field 'colour.a')"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no animatable field 'colour'"), std::string::npos) << errors[0];
    // A curve gives one number, so a colour as a whole cannot be its target; the message offers
    // the channels instead.
    EXPECT_NE(errors[1].find("animate one of color.r, color.g, color.b, color.a"), std::string::npos) << errors[1];
    // At binding: the state machine's file, the state, the clip, the path, the field.
    for (int i = 2; i < 6; ++i) EXPECT_NE(errors[i].find("anim/Menu.controller.json: state 'Show': clip 'Broken'"), std::string::npos) << errors[i];
    EXPECT_NE(errors[2].find("path 'Panel/Titel', type 'UIText', field 'color.a'): object 'Menu' has no child 'Panel/Titel'"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("object 'Menu/Panel' has no CanvasGroup"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find("event 'NoSuchMethod' at 0.5 s: no component of object 'Menu' has a method 'NoSuchMethod'"),
              std::string::npos) << errors[4];
    EXPECT_NE(errors[5].find("event 'Note' at 0.6 s: method 'Note' of AnimEventProbe takes a string, the event gives a number"),
              std::string::npos) << errors[5];
    // Playing reports nothing more; the good curve and the good event play.
    w.engine.Step(60);
    // The bad events at 0.5 and 0.6 s were passed during these frames. They were reported once at
    // binding and are not looked up again when their time comes.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_NEAR(w.group->alpha, 1.0f, 1e-4f);
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"Note:kept"}));
}

TEST(AnimatorLoading, BrokenStateMachinesAreOneErrorAndTheAnimatorKeepsItsParameters) {
    struct Case {
        // expected is a part of the message, not the whole of it, so the wording around it may
        // change.
        const char* json;
        const char* expected;
    };
    // Each row breaks one rule. The last text stops in the middle of the document, so its error
    // comes from the parser and names a line.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Nowhere", "exitTime": 1}]}]}]})",
         "anim/Bad.controller.json: layer 0: state 'A': transition 0: 'to': no state 'Nowhere' in the layer"},
        {R"({"parameters": {"Show": "bool"}, "layers": [{"name": "Base", "states": [{"name": "A", "transitions": [
            {"to": "A", "conditions": [{"parameter": "Shw", "mode": "If"}]}]}]}]})",
         "layer 'Base': state 'A': transition 0: condition 0: unknown parameter 'Shw'"},
        {R"({"parameters": {"Show": "bool"}, "layers": [{"states": [{"name": "A", "transitions": [
            {"to": "A", "conditions": [{"parameter": "Show", "mode": "Greater", "threshold": 1}]}]}]}]})",
         "mode 'Greater' does not fit the parameter 'Show' (allowed: If, IfNot)"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "a transition needs conditions or an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "speeed": 2}]}]})", "state 'A': unknown key 'speeed'"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "a second state of this name"},
        {R"({"layers": [{"defaultState": "B", "states": [{"name": "A"}]}]})", "'defaultState': no state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"events": [{"time": 2, "function": "X"}], "length": 1}}]}]})",
         "lies after the clip's length"},
        {R"({"layers": [)", "anim/Bad.controller.json: line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every row uses the name "Bad", so each needs a world of its own that drops what the one
        // before may have cached.
        AnimWorld w;
        w.Controller("Bad", c.json);
        LogCapture log;
        w.Make("Bad");
        // One error per broken file, with nothing reported on top of it by binding or by the use
        // of the animator.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(log.entries().back().message.find(c.expected), std::string::npos) << log.entries().back().message;
        EXPECT_EQ(w.animator->runtimeController(), nullptr);
        // Without a state machine the animator still stores parameters and can be advanced, so
        // code that drives it need not know that loading failed.
        w.animator->SetBool("Show", true);
        w.engine.Step(3);
        EXPECT_TRUE(w.animator->GetBool("Show"));
    }
    AnimWorld w;
    LogCapture log;
    w.Make("Missing");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.entries().back().message.find("anim/Missing.controller.json: no such animation state machine"), std::string::npos);
    w.Make("../Escape");
    // The capture now holds the errors of both Make calls; back() is the latest. This name leads
    // out of the folder, so it is refused as a name and not reported as a missing file.
    EXPECT_NE(log.entries().back().message.find("invalid asset name"), std::string::npos);
}

TEST(AnimatorLoading, SceneDocumentsNameTheStateMachineAndPrefabCopiesBindTheirOwnObjects) {
    AnimWorld w;
    w.Clip("menus/Fade", R"({"length": 1, "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 1, 1]}}]})");
    w.Controller("menus/Menu", R"({"layers": [{"states": [{"name": "Fade", "clip": "menus/Fade"}]}]})");
    GameObject* templ = GameObject::CreateTemplate("Card");
    templ->AddComponent<CanvasGroup>();
    Animator* original = templ->AddComponent<Animator>();
    // Sets the fields by name from JSON values: the state machine as its asset name, the update
    // mode as the name of its enum value.
    ASSERT_TRUE(SetField(*original, "controller", Json("menus/Menu")));
    ASSERT_TRUE(SetField(*original, "updateMode", Json("UnscaledTime")));
    GameObject* copy = Object::Instantiate(*templ);
    Animator* animator = copy->GetComponent<Animator>();
    // The copy has to load the state machine from the copied name; it was never set on the copy
    // directly.
    ASSERT_NE(animator->runtimeController(), nullptr);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    // With the scale at 0 the fade can move only if the copy also took over the unscaled update
    // mode.
    Time::SetTimeScale(0.0f);
    w.engine.Step(30);
    EXPECT_NEAR(copy->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);
    // The template's group keeps its starting alpha, so the copy's curve was bound to the copy's
    // own group.
    EXPECT_FLOAT_EQ(templ->GetComponent<CanvasGroup>()->alpha, 1.0f);
    Time::SetTimeScale(1.0f);
}

TEST(AnimatorLoading, EveryShippedClipAndStateMachineLoadsWithoutAnError) {
    HeadlessEngine engine;
    // Reads the project's real content folder in place of a temporary one, so this test fails when
    // a shipped file is broken.
    Resources::SetRoot(DICHROMA_CONTENT_DIR);
    const std::filesystem::path folder = std::filesystem::path(DICHROMA_CONTENT_DIR) / "anim";
    LogCapture log;
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Asset names are relative to the anim folder and use forward slashes on every platform,
        // which generic_string provides.
        const std::string file = entry.path().lexically_relative(folder).generic_string();
        std::string error;
        for (const std::string_view extension : {std::string_view(".controller.json"), std::string_view(".clip.json")}) {
            // The length test comes first: for a shorter name the subtraction would wrap around.
            // An equal length is skipped as well, since it would leave an empty asset name.
            if (file.size() <= extension.size() || file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
                continue;
            const std::string name = file.substr(0, file.size() - extension.size());
            const bool ok = extension == ".clip.json" ? AnimationClip::Load(name, error) != nullptr
                                                      : AnimatorController::Load(name, error) != nullptr;
            EXPECT_TRUE(ok) << error;
            ++loaded;
        }
    }
    // Without a minimum the test would pass on an empty folder, having loaded nothing.
    EXPECT_GE(loaded, 2);
    // Covers problems that are logged during a load that still succeeds.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    AnimatorController::UnloadAll();
}

TEST(AnimatorStateMachine, RunningFramesAllocateNothing) {
    AnimWorld w;
    w.Controller("C", R"({"parameters": {"Show": "bool", "Pulse": "trigger"}, "layers": [{"states": [
        {"name": "Hidden", "clip": {"length": 0.3, "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 1, 0.3, 0]}}]},
         "transitions": [{"to": "Shown", "duration": 0.1, "conditions": [{"parameter": "Show", "mode": "If"}]}]},
        {"name": "Shown", "clip": {"length": 0.3, "loop": true,
            "curves": [{"type": "CanvasGroup", "field": "alpha", "curve": {"linear": [0, 0, 0.3, 1]}},
                       {"path": "Panel", "type": "RectTransform", "field": "anchoredPosition.y", "curve": {"easeInOut": [0, -50, 0.3, 0]}}],
            "events": [{"time": 0.1, "function": "Note", "argument": "tick"}]},
         "transitions": [{"to": "Hidden", "duration": 0.1, "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]}],
        "anyState": [{"to": "Shown", "canTransitionToSelf": true, "conditions": [{"parameter": "Pulse", "mode": "If"}]}]}]})");
    w.Make("C");
    // The probe's own vector would allocate as it grows, so its room is taken before counting. The
    // recorded text "Note:tick" is short enough to stay inside the string object in the common
    // standard libraries.
    w.probe->calls.reserve(1024);
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Show changes every 20 frames, a third of a second, so each 0.1 s blend has time to
            // finish before the next change.
            w.animator->SetBool("Show", (i / 20) % 2 == 0);
            // Every seventh frame the any-state transition restarts Shown or cuts into whatever is
            // playing, blends included.
            if (i % 7 == 0) w.animator->SetTrigger("Pulse");
            w.engine.Step(1);
        }
    };
    // Anything allocated on first use is taken here, before the counter is read.
    play(120);  // every path taken once
    // Clearing keeps the reserved capacity.
    w.probe->calls.clear();
    // The counter is shared by the whole program, so only the frames themselves may run between
    // the two readings.
    const long before = testsupport::g_allocations.load();
    // 240 frames hold six full cycles of Show, so both blends, the loop event and the restarts are
    // all counted.
    play(240);
    EXPECT_EQ(testsupport::g_allocations.load() - before, 0);
}

}  // namespace
