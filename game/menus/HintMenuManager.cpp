/*
 * Drives the hint screen from the hint and the scene name held by HintMenuSetup. Starting reveals
 * the matching explanation. The OK button, the cancel event and the back key all end in
 * OkButtonPressed, which starts the fade and hands the next scene to GameScenesManager as a
 * delayed load.
 */
#include "game/menus/HintMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/MenuScreen.h"

void HintMenuManager::Describe(engine::TypeInfo<HintMenuManager>& t) {
    t.Field("_animator", &HintMenuManager::_animator)
        .Field("_lateSolorSwitchHint", &HintMenuManager::_lateSolorSwitchHint)
        .Field("_speedUpPickupsHint", &HintMenuManager::_speedUpPickupsHint)
        .Field("_firstSelected", &HintMenuManager::_firstSelected)
        .Method("OkButtonPressed", &HintMenuManager::OkButtonPressed);
}

DICHROMA_COMPONENT(HintMenuManager)

void HintMenuManager::Start() {
    using Hint = HintsManager::HintsEnum;
    if (HintMenuSetup::Hint() == Hint::SpeedUpPickups) {
        if (engine::GameObject* hint = _speedUpPickupsHint.Get()) hint->SetActive(true);
    } else if (HintMenuSetup::Hint() == Hint::LateColorSwitch) {
        if (engine::GameObject* hint = _lateSolorSwitchHint.Get()) hint->SetActive(true);
    }
    // Runs after the explanation is switched on, so the animator takes its first small step with
    // the right object already showing.
    if (engine::Animator* animator = _animator.Get()) animator->Update(kStartAdvance);
    MenuScreen::SelectFirst(_firstSelected.Get());
}

void HintMenuManager::Update() {
    if (MenuScreen::BackKeyPressed()) OkButtonPressed();
}

void HintMenuManager::OnCancel(engine::BaseEventData& e) {
    e.Use();
    OkButtonPressed();
}

void HintMenuManager::OkButtonPressed() {
    // Both the cancel event and the back key can arrive while the screen fades, so a pending scene
    // change must swallow them.
    if (GameScenesManager::IsInTransition()) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kFadeOutTrigger);
    const std::string& next = HintMenuSetup::NextSceneName();
    // Empty when HintMenuSetup::Setup has not run or a test hint replaced its values.
    if (next.empty()) {
        engine::Log::Warning("HintMenu: no level was handed over to open after the hint; opening the level selection");
        GameScenesManager::LoadSceneAfterDelay(GameScenesManager::kLevelSelectionSceneName, kLevelDelay);
        return;
    }
    GameScenesManager::LoadSceneAfterDelay(next, kLevelDelay);
}
