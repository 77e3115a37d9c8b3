/*
 * Fills the testers' start screen with localized texts and answers its four buttons. Each handler
 * does nothing once the screen is leaving; otherwise it changes the progress held by
 * GameDataManager where its choice calls for that, then ends in Leave, which starts the fade and
 * the scene change. Unlock all and complete all share one routine and differ only in the objective
 * flags it stores.
 */
#include "game/devtools/BetatestManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/WorldStaticData.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/GameScenesManager.h"

void BetatestManager::Describe(engine::TypeInfo<BetatestManager>& t) {
    t.Field("_animator", &BetatestManager::_animator)
        .Field("_firstSelected", &BetatestManager::_firstSelected)
        .Field("_titleText", &BetatestManager::_titleText)
        .Field("_detailText", &BetatestManager::_detailText)
        .Field("_startFromTheBeginningText", &BetatestManager::_startFromTheBeginningText)
        .Field("_continueText", &BetatestManager::_continueText)
        .Field("_unlockAllText", &BetatestManager::_unlockAllText)
        .Field("_completeAllText", &BetatestManager::_completeAllText)
        .Method("StartFromTheBeginningButtonPressed", &BetatestManager::StartFromTheBeginningButtonPressed)
        .Method("ContinueButtonPressed", &BetatestManager::ContinueButtonPressed)
        .Method("UnlockAllButtonPressed", &BetatestManager::UnlockAllButtonPressed)
        .Method("CompleteAllButtonPressed", &BetatestManager::CompleteAllButtonPressed);
}

DICHROMA_COMPONENT(BetatestManager)

namespace {
// A text that is not assigned is skipped, so the others are still filled.
void Show(const engine::Ref<engine::UIText>& text, const char* key) {
    if (engine::UIText* t = text.Get()) t->SetText(QXLocalization::LocalizationManager::LocalizedString(key));
}
}  // namespace

void BetatestManager::Start() {
    Show(_titleText, "devtools.betatest.title");
    Show(_detailText, "devtools.betatest.detail");
    Show(_startFromTheBeginningText, "devtools.betatest.start_from_the_beginning");
    Show(_continueText, "devtools.betatest.continue");
    Show(_unlockAllText, "devtools.betatest.unlock_all");
    Show(_completeAllText, "devtools.betatest.complete_all");
    if (engine::GameObject* first = _firstSelected.Get()) engine::EventSystem::SetSelectedGameObject(first);
}

// Works on the current player's data alone and needs no instance of the screen. Without a
// GameDataManager it changes nothing.
void BetatestManager::FinishEveryLevel(bool objectivesCompleted) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    // The reset has to come first: run later, it would undo the hint mark and the records stored
    // below.
    data->ResetProgress();
    if (PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData()) player->SetSpeedUpPickupsHintWasShown();
    // One value for all four objective flags of a record: false leaves a level finished with its
    // objectives open, true completes them as well.
    const bool o = objectivesCompleted;
    for (int w = 0; w < data->NumberOfWorlds(); ++w) {
        const ::WorldStaticData* world = data->WorldStaticData(w);
        // A world without static data has no known level count, so it is passed over and the loop
        // goes on.
        if (!world) continue;
        for (int l = 0; l < world->NumberOfLevels(); ++l) {
            auto record = std::make_shared<const LevelDynamicData>(true, 1.0f, o, o, o, o, kRecordTime);
            // Both slots receive the same const record, so the presented progress starts out equal
            // to the current one.
            data->SetLevelDynamicDataForCurrentPlayer(w, l, record);
            data->SetPresentedLevelDynamicDataForCurrentPlayer(w, l, record);
        }
    }
}

void BetatestManager::StartFromTheBeginningButtonPressed() {
    if (_leaving) return;
    if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
    Leave();
}

// Leaves the progress as it is; only the scene changes.
void BetatestManager::ContinueButtonPressed() {
    if (_leaving) return;
    Leave();
}

void BetatestManager::UnlockAllButtonPressed() {
    if (_leaving) return;
    FinishEveryLevel(false);
    Leave();
}

void BetatestManager::CompleteAllButtonPressed() {
    if (_leaving) return;
    FinishEveryLevel(true);
    Leave();
}

void BetatestManager::Leave() {
    // Set before the fade starts, so that a further press cannot reset the progress or ask for a
    // second transition.
    _leaving = true;
    // The fade is optional: without an animator the change to the main menu still takes place.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kFadeOutTrigger);
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}
