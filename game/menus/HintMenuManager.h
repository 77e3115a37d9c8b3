#pragma once
// HintMenuManager: the hint screen ("HintMenu"), shown once before a level to explain a game
// element; the hint and the level come from HintMenuSetup.
//
//   Start()            shows `_speedUpPickupsHint` for SpeedUpPickups, else `_lateSolorSwitchHint`
//                      for LateColorSwitch (None shows neither), advances the animator by
//                      kStartAdvance at once and selects `_firstSelected` (OK)
//   OkButtonPressed()  nothing while a scene transition is pending; else trigger "FadeOut" and the
//                      level opened after kLevelDelay game seconds. Without a level to open (a test
//                      hint set in scene data) it warns and opens the level selection instead.
//   OnCancel / Escape, pad B with nothing selected: the same as OK (the hint is read, play on)
// Both explanation objects are hidden in the scene data.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class GameObject;
template <class T> class TypeInfo;
}

class HintMenuManager : public engine::Behaviour, public engine::ICancelHandler {
public:
    static constexpr const char* kFadeOutTrigger = "FadeOut";
    static constexpr float kStartAdvance = 0.01f;  // seconds
    static constexpr float kLevelDelay = 0.4f;     // game seconds

    static void Describe(engine::TypeInfo<HintMenuManager>& t);

    bool ReceivesFrameCalls() const override { return true; }
    void Start() override;
    void Update() override;
    void OnCancel(engine::BaseEventData& e) override;

    void OkButtonPressed();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _lateSolorSwitchHint;
    engine::Ref<engine::GameObject> _speedUpPickupsHint;
    engine::Ref<engine::GameObject> _firstSelected;
};
