/*
 * Gives the credits and help screens one shared behaviour: select a first button, then wait for a
 * way back. The button, the cancel event and the back key all lead to BackButtonPressed, which
 * animates the screen out while the settings scene loads.
 */
#include "game/menus/InfoScreenManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/MenuScreen.h"

void InfoScreenManager::Describe(engine::TypeInfo<InfoScreenManager>& t) {
    t.Field("_animator", &InfoScreenManager::_animator)
        .Field("_firstSelected", &InfoScreenManager::_firstSelected)
        .Method("BackButtonPressed", &InfoScreenManager::BackButtonPressed);
}

// Both subclasses add no fields of their own; registering the base gives them its fields and the
// button method.
void CreditsMenuManager::Describe(engine::TypeInfo<CreditsMenuManager>& t) { t.Base<InfoScreenManager>(); }
void HelpMenuManager::Describe(engine::TypeInfo<HelpMenuManager>& t) { t.Base<InfoScreenManager>(); }

DICHROMA_COMPONENT(CreditsMenuManager)
DICHROMA_COMPONENT(HelpMenuManager)

void InfoScreenManager::Start() {
    MenuScreen::PlayMenuMove();
    MenuScreen::SelectFirst(_firstSelected.Get());
}

void InfoScreenManager::Update() {
    if (MenuScreen::BackKeyPressed()) BackButtonPressed();
}

void InfoScreenManager::OnCancel(engine::BaseEventData& e) {
    // Marks the event as consumed before acting on it.
    e.Use();
    BackButtonPressed();
}

void InfoScreenManager::BackButtonPressed() {
    if (GameScenesManager::IsInTransition()) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kMoveDownTrigger);
    MenuScreen::PlayMenuMove();
    GameScenesManager::TransitionToScene(GameScenesManager::kSettingsSceneName, kTransitionDuration);
}
