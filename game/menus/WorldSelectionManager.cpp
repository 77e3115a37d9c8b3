/*
 * Runs the world selection screen from its entrance to the change of scene. Awake settles which
 * cards are locked from the player's records and fills in their texts; Start then runs a sequence
 * that sets the focus, plays the entrance, waits, and lets one due world unlock. An unlock passes
 * its completion from the manager through the card to the lock, whose animation event calls it.
 * Presses on a card either lead to GoToLevelSelection or show a timed hint. The locked state on
 * the cards lasts as long as the screen, while the mark that an unlock was shown is kept in the
 * player's world data.
 */
#include "game/menus/WorldSelectionManager.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"
#include "game/core/WorldStaticData.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/WorldSelectionSetup.h"

namespace {
constexpr const char* kUnlockHintName = "UnlockHint";
}

// ---- WorldLock ---------------------------------------------------------------------------------

void WorldLock::Describe(engine::TypeInfo<WorldLock>& t) {
    t.Field("_animator", &WorldLock::_animator).Method("UnlockAnimationDidFinish", &WorldLock::UnlockAnimationDidFinish);
}
DICHROMA_COMPONENT(WorldLock)

void WorldLock::Unlock(std::function<void()> completion) {
    _completion = std::move(completion);
    engine::Animator* animator = _animator.Get();
    // Without an animator no clip could fire the finishing event, so it is called directly. The
    // completion still runs and the lock still goes away.
    if (!animator) {
        UnlockAnimationDidFinish();
        return;
    }
    animator->SetEnabled(true);
}

void WorldLock::UnlockAnimationDidFinish() {
    // The member is emptied before the call, so if the event arrives a second time, or the
    // completion leads back here, there is nothing left to call.
    std::function<void()> completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
    engine::Object::Destroy(&gameObject());
}

// ---- WorldPanel --------------------------------------------------------------------------------

void WorldPanel::Describe(engine::TypeInfo<WorldPanel>& t) {
    t.Field("_worldLockTemplate", &WorldPanel::_worldLockTemplate)
        .Field("_picture", &WorldPanel::_picture)
        .Field("_nameText", &WorldPanel::_nameText)
        .Field("_progressText", &WorldPanel::_progressText);
}
DICHROMA_COMPONENT(WorldPanel)

void WorldPanel::Lock() {
    // A second call would otherwise put another lock on the card and lose the reference to the
    // first.
    if (_isLocked) return;
    _isLocked = true;
    engine::GameObject* templ = _worldLockTemplate.Get();
    // The card already counts as locked at this point: without a template it shows no lock but
    // still refuses presses.
    if (!templ) return;
    // The lock goes on the picture when the card has one, otherwise on the card itself.
    engine::GameObject* parent = _picture.Get() ? _picture.Get() : &gameObject();
    engine::GameObject* lock = engine::Object::Instantiate(*templ, &parent->transform());
    lock->transform().SetParent(&parent->transform(), false);
    lock->name = "World Lock";
    _worldLock = lock->GetComponent<WorldLock>();
}

void WorldPanel::Unlock(std::function<void()> completion) {
    // On an open card the completion is dropped without being called, so a caller that depends on
    // it must test IsLocked first, as UnlockWorldIfNeeded does.
    if (!_isLocked) return;
    // The card opens for presses as soon as the animation starts, not when it ends.
    _isLocked = false;
    if (WorldLock* lock = _worldLock.Get())
        lock->Unlock([completion = std::move(completion)] {
            if (completion) completion();
        });
    else if (completion)
        completion();
}

// ---- WorldSelectionManager ---------------------------------------------------------------------

void WorldSelectionManager::Describe(engine::TypeInfo<WorldSelectionManager>& t) {
    t.Field("_animator", &WorldSelectionManager::_animator)
        .Field("_tessilCountController", &WorldSelectionManager::_tessilCountController)
        .Field("_tessilsCountAlert", &WorldSelectionManager::_tessilsCountAlert)
        .Field("_simpleUnlockAlert", &WorldSelectionManager::_simpleUnlockAlert)
        .Field("_worldPanels", &WorldSelectionManager::_worldPanels)
        .Field("_unlockHint", &WorldSelectionManager::_unlockHint)
        .Field("_unlockHintText", &WorldSelectionManager::_unlockHintText)
        .Field("_firstSelected", &WorldSelectionManager::_firstSelected)
        .Method("WorldButtonPressed", &WorldSelectionManager::WorldButtonPressed)
        .Method("BackButtonPressed", &WorldSelectionManager::BackButtonPressed);
}
DICHROMA_COMPONENT(WorldSelectionManager)

WorldPanel* WorldSelectionManager::Panel(int worldNum) const {
    // World numbers are indices into _worldPanels. A number outside the list gives null, as does
    // an empty entry, so callers test the result.
    if (worldNum < 0 || worldNum >= static_cast<int>(_worldPanels.size())) return nullptr;
    return _worldPanels[static_cast<size_t>(worldNum)].Get();
}

void WorldSelectionManager::Awake() {
    _gameDataManager = GameDataManager::Instance();
    if (!_gameDataManager) return;
    // Only worlds that have both a card and data are looked at: with 5 cards and 4 worlds the
    // loops below cover 1 to 3. World 0 is left out because it is never locked.
    const int worlds = std::min<int>(static_cast<int>(_worldPanels.size()), _gameDataManager->NumberOfWorlds());
    // A world already played counts as shown.
    for (int w = 1; w < worlds; ++w) {
        WorldDynamicData::Ptr world = _gameDataManager->WorldDynamicDataForCurrenctPlayer(w);
        // This pass has to come before the locking pass, which reads the mark. A player who has
        // finished level 0 of world 2 thus gets no lock there and no unlock animation later.
        if (_gameDataManager->LevelDynamicDataForCurrentPlayer(w, 0)->IsFinished()) world->MarkUnlockWasShown();
    }
    for (int w = 1; w < worlds; ++w) {
        const WorldStaticData* data = _gameDataManager->WorldStaticData(w);
        if (!_gameDataManager->WorldDynamicDataForCurrenctPlayer(w)->UnlockWasShown() && data &&
            !data->IsSpecialAndAlwaysUnlock())
            if (WorldPanel* panel = Panel(w)) panel->Lock();
    }
    const WorldPanel* from = Panel(WorldSelectionSetup::WorldNum());
    engine::Log::Info(std::string(" >>  ") + (from ? from->gameObject().name : std::string()));

    // Names and progress on the cards.
    using QXLocalization::LocalizationManager;
    // Unlike the passes above, this one includes world 0 and runs over every card; a card without
    // world data is skipped and keeps the text it has.
    for (int w = 0; w < static_cast<int>(_worldPanels.size()); ++w) {
        WorldPanel* panel = Panel(w);
        const WorldStaticData* data = _gameDataManager->WorldStaticData(w);
        if (!panel || !data) continue;
        if (engine::UIText* name = panel->_nameText.Get())
            name->SetText(LocalizationManager::LocalizedString("SelectionWorldName" + std::to_string(w)));
        if (engine::UIText* progress = panel->_progressText.Get()) {
            std::string text = LocalizationManager::LocalizedString("SelectionWorldProgress");
            const int finished = _gameDataManager->WorldDynamicDataForCurrenctPlayer(w)->NumberOfFinishedLevels();
            // A translation may lack a placeholder, and replacing at npos would throw, hence the
            // test. The 3 is the length of the placeholder: "{0}/{1}" with 7 of 20 levels finished
            // becomes "7/20".
            if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(finished));
            if (size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(data->NumberOfLevels()));
            progress->SetText(text);
        }
    }
}

void WorldSelectionManager::Start() { StartSequence(StartRoutine()); }

void WorldSelectionManager::ShowCounterAlert() {
    if (SimpleAlertController* alert = _tessilsCountAlert.Get()) {
        alert->ShowAlert();
        if (engine::Button* ok = alert->_button.Get()) engine::EventSystem::SetSelectedGameObject(&ok->gameObject());
    }
}

engine::Sequence WorldSelectionManager::StartRoutine() {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (TessilCountController* counter = _tessilCountController.Get(); counter && player && _gameDataManager) {
        counter->SetShowMaxCount(_gameDataManager->CanCompleteExtraStarObjective());
        counter->SetCount(player->NumberOfPresentedCompletedObjectives());
        counter->SetMaxCount(_gameDataManager->AllTessilsCount());
        counter->ButtonPressedEvent.Add(this, &WorldSelectionManager::ShowCounterAlert);
    }
    // When the alert is closed with its button, the focus must return to the screen, because
    // ShowCounterAlert moved it to that button.
    if (SimpleAlertController* alert = _tessilsCountAlert.Get())
        alert->AddButtonAction([this] {
            if (engine::GameObject* first = _firstSelected.Get()) engine::EventSystem::SetSelectedGameObject(first);
        });
    // Keyboard and pad players start on the world they came from.
    engine::GameObject* select = nullptr;
    if (WorldPanel* from = Panel(WorldSelectionSetup::WorldNum()))
        if (engine::Button* b = from->gameObject().GetComponentInChildren<engine::Button>()) select = &b->gameObject();
    // Used when the world number has no card or its card holds no button, so that keyboard and pad
    // still have a starting point.
    if (!select) select = _firstSelected.Get();
    if (select) engine::EventSystem::SetSelectedGameObject(select);

    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("MoveUp");
        // Steps the animator by a hundredth of a second right after setting the trigger, rather
        // than leaving the first step to its regular update.
        animator->Update(0.01f);
    }
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    co_await engine::WaitForSeconds{kEntranceWait};
    // The entrance counts as finished only when the completion runs: at once if no world is due,
    // otherwise after the lock's animation.
    UnlockWorldIfNeeded([this] { _entranceFinished = true; });
}

// Goes through the worlds in rising order and stops at the first one due. If worlds 1 and 2 are
// both due, this call unlocks 1 and the next call unlocks 2. The completion runs on each way out,
// and is delayed only when a lock has an animation to play.
void WorldSelectionManager::UnlockWorldIfNeeded(std::function<void()> completion) {
    if (_gameDataManager) {
        for (int w = 1; w < static_cast<int>(_worldPanels.size()) && w < _gameDataManager->NumberOfWorlds(); ++w) {
            WorldDynamicData::Ptr world = _gameDataManager->WorldDynamicDataForCurrenctPlayer(w);
            // Levels count from 0, so a world of 20 levels is complete for this purpose when level
            // 19 is finished, whatever the state of the others.
            const int lastLevel = _gameDataManager->WorldStaticData(w - 1)->NumberOfLevels() - 1;
            // The order of the tests matters: a previous world with no levels gives -1, which must
            // be caught before it is used to look up a level.
            if (world->UnlockWasShown() || lastLevel < 0 ||
                !_gameDataManager->LevelDynamicDataForCurrentPlayer(w - 1, lastLevel)->IsFinished())
                continue;
            // Marked before the animation rather than in its completion, so leaving the screen
            // halfway does not make the same world due again.
            world->MarkUnlockWasShown();
            engine::Log::Info("WorldSelection: world " + std::to_string(w) + " unlocks");
            engine::EmitRunEvent("selection", {{"name", "WorldUnlock"}, {"world", w}});
            WorldPanel* panel = Panel(w);
            // A world can be due while its card is open, for example a special world that Awake
            // did not lock. It is then marked without an animation.
            if (panel && panel->IsLocked()) {
                panel->Unlock(std::move(completion));
            } else if (completion) {
                completion();
            }
            return;
        }
    }
    if (completion) completion();
}

// Back closes one layer at a time: first the counter's alert, then, inside BackButtonPressed, the
// unlock alert, and only then the screen. The event is marked as used in both branches.
void WorldSelectionManager::OnCancel(engine::BaseEventData& e) {
    if (SimpleAlertController* alert = _tessilsCountAlert.Get(); alert && alert->IsVisible()) {
        // The counter's alert is closed by its own button or by back, like the level selection's.
        alert->HideAlert();
        if (engine::GameObject* first = _firstSelected.Get()) engine::EventSystem::SetSelectedGameObject(first);
        e.Use();
        return;
    }
    BackButtonPressed();
    e.Use();
}

void WorldSelectionManager::BackButtonPressed() {
    if (SimpleAlertController* alert = _simpleUnlockAlert.Get(); alert && alert->IsVisible()) {
        alert->HideAlert();
        return;
    }
    // While a scene change is under way, further presses must not set the trigger, play the sound
    // or ask for another transition.
    if (GameScenesManager::IsInTransition()) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionSeconds);
}

// Names the world that has to be completed first, so for world 2 the name comes from
// "SelectionWorldName1". World 0 has no predecessor and gives an empty text, as does a world whose
// predecessor has no data.
std::string WorldSelectionManager::UnlockRequirementText(int worldNum) {
    if (!_gameDataManager || worldNum < 1) return {};
    const WorldStaticData* previous = _gameDataManager->WorldStaticData(worldNum - 1);
    if (!previous) return {};
    std::string text = QXLocalization::LocalizationManager::LocalizedString("SelectionUnlockWorld");
    if (size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, QXLocalization::LocalizationManager::LocalizedString("SelectionWorldName" + std::to_string(worldNum - 1)));
    return text;
}

void WorldSelectionManager::WorldButtonPressed(int worldNum) {
    engine::ChannelService::NotifyScreenChange(5);
    WorldPanel* panel = Panel(worldNum);
    if (!panel) return;
    if (!panel->IsLocked()) {
        GoToLevelSelection(worldNum);
        return;
    }
    engine::Log::Info("WorldSelection: world " + std::to_string(worldNum) + " is locked; asking for a rewarded video");
    // The reward goes straight to the level selection. It neither removes the card's lock nor
    // marks the unlock as shown, so the normal unlock can still play on a later visit.
    engine::ChannelService::PlayRewardedVideo([this, worldNum] { GoToLevelSelection(worldNum); });
    if (engine::UIText* text = _unlockHintText.Get()) text->SetText(UnlockRequirementText(worldNum));
    if (ShowHideAnimationController* hint = _unlockHint.Get()) {
        hint->SetShow(true);
        // Restarts the countdown on each press: with a hint time of 3 s, presses at 0 s and 2 s
        // hide the hint at 5 s. Left running, the first countdown would hide it at 3 s.
        StopSequence(kUnlockHintName);
        StartSequence(HideUnlockHintLater(), kUnlockHintName);
    }
}

engine::Sequence WorldSelectionManager::HideUnlockHintLater() {
    co_await engine::WaitForSeconds{kUnlockHintSeconds};
    if (ShowHideAnimationController* hint = _unlockHint.Get()) hint->SetShow(false);
}

void WorldSelectionManager::GoToLevelSelection(int worldNum) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    // Level 0 is the default for worlds other than the last played one. If the player last played
    // level 7 of world 2, pressing world 2 opens at level 7 and pressing world 1 at level 0.
    int level = 0;
    if (_gameDataManager && worldNum == _gameDataManager->LastPlayedWorldNumForCurrentPlayer())
        level = _gameDataManager->LastPlayedLevelNumForCurrentPlayer();
    // The setup values are stored before the transition is requested, so they are in place by the
    // time the next scene starts.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, worldNum, level, false);
    GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName, kTransitionSeconds);
}
