/*
 * Fills the pause menu from saved and static level data, shows and hides it, and turns button and
 * cancel input into events for its owner. ShowMenu sets the rows first, then the animator, then
 * the selection; HideMenu reverses the last two. The three button calls share one gate,
 * CanInteractWithMenu, which reads the state that ShowMenu resets on each showing.
 */
#include "game/hud/PauseMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/LevelStaticData.h"
#include "game/hud/PauseObjective.h"

void PauseMenuManager::Describe(engine::TypeInfo<PauseMenuManager>& t) {
    t.Field("_animator", &PauseMenuManager::_animator)
        .Field("_objective0", &PauseMenuManager::_objective0)
        .Field("_objective1", &PauseMenuManager::_objective1)
        .Field("_objective2", &PauseMenuManager::_objective2)
        .Field("_objective3", &PauseMenuManager::_objective3)
        .Field("_nonTouchContinueButton", &PauseMenuManager::_nonTouchContinueButton)
        .Field("_previouslySelectedGameObject", &PauseMenuManager::_previouslySelectedGameObject)
        .Method("ContinueButtonPressed", &PauseMenuManager::ContinueButtonPressed)
        .Method("HomeButtonPressed", &PauseMenuManager::HomeButtonPressed)
        .Method("RestartButtonPressed", &PauseMenuManager::RestartButtonPressed)
        .Method("HideMenu", &PauseMenuManager::HideMenu);
}

DICHROMA_COMPONENT(PauseMenuManager)

std::string PauseMenuManager::ObjectiveText(int picked, int total) {
    // Only the separator and the total lie inside the size tag, so the picked count keeps the
    // text's own size.
    return std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
}

void PauseMenuManager::ShowMenu(int worldNum, int levelNum, int pickedCoinsCount, int totalCoins,
                                int pickedCrystalsCount, int totalCrystals) {
    if (_showMenu) return;
    _showMenu = true;
    // The same menu object is shown again on later pauses, so a home or restart press from an
    // earlier showing must not keep the buttons blocked.
    _leaving = false;
    _showMenuTime = engine::Time::realtimeSinceStartup();

    using Objective = LevelDynamicData::ObjectiveEnum;
    GameDataManager* data = GameDataManager::Instance();
    LevelDynamicData::Ptr record = data ? data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum) : nullptr;
    const LevelStaticData* level = data ? data->LevelStaticData(worldNum, levelNum) : nullptr;
    const bool canCompleteExtraStar = data && data->CanCompleteExtraStarObjective();
    // A missing record counts as nothing completed: the coin and crystal rows then show their
    // counts, and the no-switch row below is locked.
    auto completed = [&record](Objective o) { return record && record->Objective(o); };

    if (PauseObjective* coins = _objective0.Get()) {
        coins->SetCompleted(completed(Objective::Coins));
        if (!completed(Objective::Coins)) coins->SetObjectiveText(ObjectiveText(pickedCoinsCount, totalCoins));
    }
    if (PauseObjective* crystals = _objective1.Get()) {
        crystals->SetCompleted(completed(Objective::Crystals));
        if (!completed(Objective::Crystals))
            crystals->SetObjectiveText(ObjectiveText(pickedCrystalsCount, totalCrystals));
    }
    if (PauseObjective* noSwitch = _objective2.Get()) {
        noSwitch->SetLocked(!(record && record->CanCompleteNoColorSwitchObjective()));
        noSwitch->SetCompleted(completed(Objective::NoColorSwitch));
    }
    if (PauseObjective* extraStar = _objective3.Get()) {
        // The whole row object is switched off here, unlike the check marks and the lock, which
        // only have their image disabled.
        extraStar->gameObject().SetActive(canCompleteExtraStar);
        extraStar->SetCompleted(completed(Objective::ExtraStar));
    }

    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(kShowMenuParameter, true);
        if (level && level->IsTutorial()) animator->SetTrigger(kTutorialTrigger);
        // Comes after the bool and the trigger are set, so this first step already works with
        // them.
        animator->Update(kShowAdvance);
    }
    // Keyboard and controller players start on Continue.
    if (engine::GameObject* first = _nonTouchContinueButton.Get()) engine::EventSystem::SetSelectedGameObject(first);
}

void PauseMenuManager::HideMenu() {
    if (!_showMenu) return;
    _showMenu = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kShowMenuParameter, false);
    // The hidden menu keeps no focus: Return and the arrows are play keys again.
    if (engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
        selected != nullptr && selected->transform().IsChildOf(transform()))
        engine::EventSystem::SetSelectedGameObject(nullptr);
}

void PauseMenuManager::OnCancel(engine::BaseEventData& e) {
    if (!_showMenu) return;
    // The event is marked used even when the delay refuses the press, so a shown menu consumes
    // each cancel. A hidden menu leaves it untouched.
    e.Use();
    ContinueButtonPressed();
}

bool PauseMenuManager::CanInteractWithMenu() const {
    // The comparison is strict and uses real time, which runs on while the game is paused. For a
    // menu shown at 20.0 s, a press at 20.5 s is refused and one at 20.6 s is accepted.
    return _showMenu && !_leaving && engine::Time::realtimeSinceStartup() - _showMenuTime > kInteractionDelay;
}

void PauseMenuManager::ContinueButtonPressed() {
    if (CanInteractWithMenu()) ContinueButtonPressedEvent.Raise();
}

void PauseMenuManager::HomeButtonPressed() {
    if (!CanInteractWithMenu()) return;
    // Set before the event is raised, so a handler that calls back into the menu already finds its
    // buttons blocked. Continue sets no such flag; HideMenu closes the gate for it.
    _leaving = true;
    HomeButtonPressedEvent.Raise();
}

void PauseMenuManager::RestartButtonPressed() {
    if (!CanInteractWithMenu()) return;
    _leaving = true;
    RestartButtonPressedEvent.Raise();
}
