/*
 * Presents a finished level: times, medals, objectives, fireworks and, in some cases, a
 * leaderboard. Start reads the run from LevelCompleteSetup and launches either the short tutorial
 * sequence or the full level sequence, whose timed steps compare the record from before the run
 * with the current one. The animator is driven through Fire and SetBool, which also report each
 * change as a run event. A failed leaderboard load leaves its ID behind, and the retry button or a
 * later sign-in uses it to try again. Continue and restart stop the sounds and leave the screen.
 */
#include "game/menus/LevelCompleteController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/RunEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelStaticData.h"
#include "game/core/LocalSettings.h"
#include "game/core/Medal.h"
#include "game/gameplay/GameplayManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/LevelCompleteLeaderboard.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelCompleteWidgets.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/MainGameSceneLoader.h"
#include "game/online/AchievementsManager.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/online/GameCenterManager.h"
#include "game/util/IntToRoman.h"

void LevelCompleteController::Describe(engine::TypeInfo<LevelCompleteController>& t) {
    t.Field("_animator", &LevelCompleteController::_animator)
        .Field("_timeText", &LevelCompleteController::_timeText)
        .Field("_differenceText", &LevelCompleteController::_differenceText)
        .Field("_levelNameText", &LevelCompleteController::_levelNameText)
        .Field("_levelNumText", &LevelCompleteController::_levelNumText)
        .Field("_levelCompleteCircles", &LevelCompleteController::_levelCompleteCircles)
        .Field("_tutorialRevealDelay", &LevelCompleteController::_tutorialRevealDelay)
        .Field("_objectivesRevealDelay", &LevelCompleteController::_objectivesRevealDelay)
        .Field("_mainRevealDelay", &LevelCompleteController::_mainRevealDelay)
        .Field("_objectivesRevealInterval", &LevelCompleteController::_objectivesRevealInterval)
        .Field("_objectiveUnlockInterval", &LevelCompleteController::_objectiveUnlockInterval)
        .Field("_leaderboardLoadDelay", &LevelCompleteController::_leaderboardLoadDelay)
        .Field("_fireworksPS", &LevelCompleteController::_fireworksPS)
        .Field("_medal", &LevelCompleteController::_medal)
        .Field("_yourBestTimeText", &LevelCompleteController::_yourBestTimeText)
        .Field("_yourBestTimeMedal", &LevelCompleteController::_yourBestTimeMedal)
        .Field("_nextMedalGO", &LevelCompleteController::_nextMedalGO)
        .Field("_nextMedalTimeText", &LevelCompleteController::_nextMedalTimeText)
        .Field("_nextMedalMedal", &LevelCompleteController::_nextMedalMedal)
        .Field("_levelCompleteLeaderboard", &LevelCompleteController::_levelCompleteLeaderboard)
        .Field("_fireworksSoundPlayer", &LevelCompleteController::_fireworksSoundPlayer)
        .Field("_finishedJingleSoundPlayer", &LevelCompleteController::_finishedJingleSoundPlayer)
        .Field("ObjectiveContainer3", &LevelCompleteController::ObjectiveContainer3)
        .Field("_continueButton", &LevelCompleteController::_continueButton)
        .Field("_loadLeaderboardButton", &LevelCompleteController::_loadLeaderboardButton)
        .Method("ContinueButtonPressed", &LevelCompleteController::ContinueButtonPressed)
        .Method("RestartButtonPressed", &LevelCompleteController::RestartButtonPressed)
        .Method("ReplayThumbnailButtonPressed", &LevelCompleteController::ReplayThumbnailButtonPressed)
        .Method("Reconenct", &LevelCompleteController::Reconenct);
}

DICHROMA_COMPONENT(LevelCompleteController)

namespace {
using Objective = LevelDynamicData::ObjectiveEnum;
constexpr const char* kEventObject = "LevelComplete";
}  // namespace

// Splits the absolute value and adds the sign at the end, so negative differences format like
// positive ones: 83.25 gives 1:23.250 and -1.5 gives -0:01.500. Minutes are not folded into hours,
// so 3661 s reads 61:01.000.
std::string LevelCompleteController::TimeString(float t, bool plusSign) {
    const float a = std::fabs(t);
    long long whole = static_cast<long long>(std::floor(a));
    // Exact halves go to the even millisecond: a fraction of 0.0625 is 62.5 ms and becomes 062.
    long long ms = std::llrint(static_cast<double>(a - static_cast<float>(whole)) * 1000.0);  // half to even
    if (ms >= 1000) {  // 59.9996 s reads 1:00.000, not 0:59.1000
        ms -= 1000;
        whole += 1;
    }
    const long long minutes = whole / 60;
    const long long seconds = whole % 60;
    char buffer[48];
    // A negative time shows its minus sign whatever plusSign says; zero counts as positive and
    // gets a plus when one is asked for.
    if (t < 0)
        std::snprintf(buffer, sizeof buffer, "-%lld:%02lld.%03lld", minutes, seconds, ms);
    else
        std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld.%03lld", plusSign ? "+" : "", minutes, seconds, ms);
    return buffer;
}

// The slash and the total sit inside a size tag, so they are drawn at size 30 while the picked
// count keeps the text's own size.
std::string LevelCompleteController::CountText(int picked, int total) {
    return std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
}

void LevelCompleteController::SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (engine::UIText* t = text.Get()) t->SetText(value);
}

void LevelCompleteController::Fire(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
    // Sent even when no animator is assigned, so a scripted run can follow the screen's steps
    // without one.
    engine::EmitRunEvent("trigger", {{"object", kEventObject}, {"name", trigger}});
}

void LevelCompleteController::SetBool(const char* name, bool value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(name, value);
    engine::EmitRunEvent("trigger", {{"object", kEventObject}, {"name", name}, {"value", value}});
}

void LevelCompleteController::ShowFireworks(bool show) {
    engine::GameObject* fireworks = _fireworksPS.Get();
    if (!fireworks) return;
    // The object is activated before its particle system is asked to play.
    fireworks->SetActive(show);
    if (show)
        if (engine::ParticleSystem* ps = fireworks->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void LevelCompleteController::StopSounds() {
    if (SingleLongSoundPlayer* p = _fireworksSoundPlayer.Get()) p->StopSound();
    if (SingleLongSoundPlayer* p = _finishedJingleSoundPlayer.Get()) p->StopSound();
}

void LevelCompleteController::SelectContinue() {
    if (engine::GameObject* button = _continueButton.Get()) engine::EventSystem::SetSelectedGameObject(button);
}

void LevelCompleteController::Start() {
    engine::Time::SetTimeScale(1.0f);  // a level may have ended in slow motion
    engine::ChannelService::NotifyScreenChange(3);
    _menuSoundManager = MenuSoundManager::Instance();
    ShowFireworks(false);
    if (engine::GameObject* retry = _loadLeaderboardButton.Get()) retry->SetActive(false);

    GameDataManager* data = GameDataManager::Instance();
    const LevelStaticData* level =
        data ? data->LevelStaticData(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum()) : nullptr;
    // Stands apart from the level lookup, so achievements are checked even when the finished level
    // cannot be found.
    if (data && data->GameStaticData())
        if (PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData())
            AchievementsManager::CheckAndReportNewAchievements(*player, *data->GameStaticData());

    if (!level) {
        // No such level (no run handed over, or the data changed): nothing to present, but the
        // way back stays open.
        engine::Log::Warning("LevelComplete: no level " + std::to_string(LevelCompleteSetup::WorldNum()) + "-" +
                             std::to_string(LevelCompleteSetup::LevelNum()) + " in the game data");
        // Neither sequence runs in this case, so the buttons are revealed and selected here
        // directly.
        Fire("ShowButtons");
        SelectContinue();
    } else {
        // What the screen presents, for scripted runs: the run's time as the leaderboard score.
        engine::EmitRunEvent("levelComplete", {{"world", LevelCompleteSetup::WorldNum()},
                                               {"level", LevelCompleteSetup::LevelNum()},
                                               {"ms", GameplayManager::ScoreForTime(LevelCompleteSetup::Time())}});
        // Started only once the game data and the level are known to exist; both sequences look
        // them up again and use them without a null check.
        if (level->IsTutorial()) StartSequence(TutorialSequence(), "TutorialSequence");
        else StartSequence(LevelSequence(), "LevelSequence");
    }

    if (QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance()) {
        service->LocalPlayerDidAuthenticateEvent.Add(this, &LevelCompleteController::LocalPlayerDidAuthenticate);
        // Remembered so that OnDestroy removes the handler only if it was added.
        _subscribedToService = true;
    }
}

void LevelCompleteController::OnDestroy() {
    // Asks whether the service still exists before fetching it, since it may be gone by the time
    // this screen is destroyed.
    if (_subscribedToService && QXiOSKit::GameCenterManager::IsSingletonAvailable())
        QXiOSKit::GameCenterManager::Instance()->LocalPlayerDidAuthenticateEvent.Remove(
            this, &LevelCompleteController::LocalPlayerDidAuthenticate);
}

void LevelCompleteController::SetLevelNameAndNumber(const LevelStaticData& level) {
    SetText(_levelNameText, QXLocalization::LocalizationManager::LocalizedString("LevelName" + level.LevelID()));
    std::string roman;
    // World and level numbers count from 0 but are shown from 1, so world 0, level 0 reads "I -
    // 1". If the Roman conversion throws, the world is written in ordinary digits instead.
    try {
        roman = IntToRoman::Roman(LevelCompleteSetup::WorldNum() + 1);
    } catch (const std::exception&) {
        roman = std::to_string(LevelCompleteSetup::WorldNum() + 1);
    }
    SetText(_levelNumText, roman + " - " + std::to_string(LevelCompleteSetup::LevelNum() + 1));
}

engine::Sequence LevelCompleteController::TutorialSequence() {
    GameDataManager* data = GameDataManager::Instance();
    const LevelStaticData* level = data->LevelStaticData(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum());
    LevelDynamicData::Ptr old = LevelCompleteSetup::OldLevelDynamicData();
    if (!old) old = std::make_shared<LevelDynamicData>();
    Fire("StartSimple");
    // Steps the animator at once so that the trigger just set can take effect before the wait
    // begins.
    if (engine::Animator* animator = _animator.Get()) animator->Update(0.01f);
    SetLevelNameAndNumber(*level);
    co_await engine::WaitForSeconds{_tutorialRevealDelay};
    // Judged by the progress from before this run, so replaying a tutorial that already stood at 1
    // brings no fireworks.
    if (old->Progress() < 1.0f) {
        ShowFireworks(true);
        if (SingleLongSoundPlayer* p = _fireworksSoundPlayer.Get()) p->PlaySound();
    }
    Fire("ShowButtons");
    SelectContinue();
}

engine::Sequence LevelCompleteController::LevelSequence() {
    GameDataManager* data = GameDataManager::Instance();
    const int world = LevelCompleteSetup::WorldNum();
    const int levelNum = LevelCompleteSetup::LevelNum();
    const LevelStaticData* level = data->LevelStaticData(world, levelNum);
    LevelDynamicData::Ptr current = data->LevelDynamicDataForCurrentPlayer(world, levelNum);
    LevelDynamicData::Ptr old = LevelCompleteSetup::OldLevelDynamicData();
    if (!old) old = std::make_shared<LevelDynamicData>();  // no record handed over: a first finish
    const float T = LevelCompleteSetup::Time();

    // An unfinished old record makes any time a record; otherwise the run must be strictly faster,
    // so equalling the old time does not count.
    const bool newRecord = (old->Time() > T || !old->IsFinished()) && !level->IsTutorial();
    Fire("StartNormal");
    if (engine::Animator* animator = _animator.Get()) animator->Update(0.01f);

    bool oldObjectives[4], newObjectives[4];
    for (int i = 0; i < 4; ++i) {
        const auto objective = static_cast<Objective>(i);
        oldObjectives[i] = old->Objective(objective);
        // True only for objectives gained since the old record. These are the ones revealed one by
        // one later, while those already held are shown straight away.
        newObjectives[i] = current->Objective(objective) && !old->Objective(objective);
    }
    // Indexes follow the objective order: coins, crystals, and two objectives that have no count
    // to show.
    const std::string progressTexts[4] = {
        CountText(LevelCompleteSetup::PickedCoinsCount(), LevelCompleteSetup::TotalCoins()),
        CountText(LevelCompleteSetup::PickedCrystalsCount(), LevelCompleteSetup::TotalCrystals()), "", ""};

    SetText(_timeText, TimeString(T, false));
    // Compares with the old time: 43.5 s after 45 s shows (-0:01.500), and 46.5 s shows
    // (+0:01.500). On a first finish there is nothing to compare with, so the text is cleared.
    SetText(_differenceText, old->IsFinished() ? "(" + TimeString(T - old->Time(), true) + ")" : std::string());
    SetLevelNameAndNumber(*level);

    // This medal rates the run just played; the one beside the best time below rates the current
    // record, so the two can differ after a slower run.
    if (Medal* m = _medal.Get()) m->SetMedalType(level->MedalTypeForTime(T));
    SetText(_yourBestTimeText, TimeString(current->Time(), false));
    if (Medal* m = _yourBestTimeMedal.Get()) m->SetMedalType(level->MedalTypeForTime(current->Time()));

    // Uses the old record on purpose: if this very run lifts the lock, it must first be visible so
    // that the unlock step further down has something to open.
    if (!old->CanCompleteNoColorSwitchObjective())
        if (LevelCompleteCircle* c = _levelCompleteCircles.size() > 2 ? _levelCompleteCircles[2].Get() : nullptr) c->ShowLock();

    if (engine::GameObject* container = ObjectiveContainer3.Get()) container->SetActive(data->CanCompleteExtraStarObjective());

    const float next = level->NextMedalTimeForTime(current->Time());
    if (next > 0.1f) {
        SetText(_nextMedalTimeText, TimeString(next, false));
        // Looks up the medal that the target time itself would earn, which is the one the player
        // is aiming for.
        if (Medal* m = _nextMedalMedal.Get()) m->SetMedalType(level->MedalTypeForTime(next));
    } else if (engine::GameObject* row = _nextMedalGO.Get()) {
        row->SetActive(false);  // the best time already has gold
    }

    for (size_t i = 0; i < 4 && i < _levelCompleteCircles.size(); ++i) {
        LevelCompleteCircle* circle = _levelCompleteCircles[i].Get();
        if (!circle) continue;
        // An objective gained in this run still gets its progress text here; its drop animation
        // comes later.
        if (oldObjectives[i]) circle->ShowTessilInstantly();
        else circle->ShowProgressText(progressTexts[i]);
    }

    // Counted in game seconds, which is why Start resets the time scale before launching the
    // sequence.
    co_await engine::WaitForSeconds{_mainRevealDelay};
    SetBool("ShowObjectives", true);
    co_await engine::WaitForSeconds{_objectivesRevealDelay};

    for (int i = 0; i < 4; ++i) {
        // Skipped objectives cost no time. If only 1 and 3 are new, sounds 1 and 3 play, each
        // followed by one interval, so the reveal takes two intervals rather than four.
        if (!newObjectives[i]) continue;
        if (MenuSoundManager* sounds = _menuSoundManager.Get()) sounds->PlayObjectiveSound(i);
        if (LevelCompleteCircle* c = i < static_cast<int>(_levelCompleteCircles.size()) ? _levelCompleteCircles[i].Get() : nullptr)
            c->ShowTessilDrop();
        co_await engine::WaitForSeconds{_objectivesRevealInterval};
    }

    // Runs after the objective drops and only when the current record allows the objective while
    // the old one did not, so the unlock is shown once and not on later finishes.
    if (!old->CanCompleteNoColorSwitchObjective() && current->CanCompleteNoColorSwitchObjective()) {
        if (MenuSoundManager* sounds = _menuSoundManager.Get()) sounds->PlayUnlockLock();
        if (LevelCompleteCircle* c = _levelCompleteCircles.size() > 2 ? _levelCompleteCircles[2].Get() : nullptr) c->Unlock();
        co_await engine::WaitForSeconds{_objectiveUnlockInterval};
    }

    if (newRecord) {
        Fire("NewBestTime");
        ShowFireworks(true);
        if (SingleLongSoundPlayer* p = _fireworksSoundPlayer.Get()) p->PlaySound();
    }
    // Raised before the buttons appear, so listeners can react ahead of that step.
    LevelCompleteControllerWillShowReplayThumbnailIfAvailableEvent.Raise();
    Fire("ShowButtons");
    SelectContinue();
    // Keeps the best time rather than this run's time, because a leaderboard retry after the
    // sequence has ended needs it again.
    levelTime = current->Time();

    const bool canCompleteExtraStar = data->CanCompleteExtraStarObjective();
    // Tests the old record, so the run that completes the last of these objectives does not itself
    // open the leaderboard; the next finish does.
    if (old->AllClasssicObjectivesCompleted(canCompleteExtraStar)) {
        co_await engine::WaitForSeconds{_leaderboardLoadDelay};
        ShowLeaderboard(level->LeaderboardID(), levelTime);
    }
}

void LevelCompleteController::ShowLeaderboard(const std::string& leaderboardID, float time) {
    engine::Log::Info("ShowLeaderboard");
    SetBool("ShowLeaderboardLoading", true);
    // A new attempt is under way: the retry button goes until this one fails too.
    HintBarState()->SetActive(ButtonHelperBarManagerState::Buttons::LoadLeaderboard, false);
    if (engine::GameObject* retry = _loadLeaderboardButton.Get()) retry->SetActive(false);
    LevelCompleteLeaderboard* box = _levelCompleteLeaderboard.Get();
    if (!box) return;
    // The load may answer after this screen has gone. The callback therefore holds a reference it
    // can test instead of a raw pointer, and its own copy of the ID.
    engine::Ref<LevelCompleteController> self(this);
    box->LoadLeaderboardData(leaderboardID, time, false, [self, leaderboardID](bool success) {
        LevelCompleteController* screen = self.Get();
        if (!screen) return;
        screen->SetBool("ShowLeaderboardLoading", false);
        if (success) {
            // The objectives are hidden only once the leaderboard has loaded; after a failure they
            // stay on screen.
            screen->SetBool("ShowObjectives", false);
            screen->Fire("ShowLeaderboard");
        } else {
            // Arms the retry: Reconenct and the sign-in handler do nothing while this ID is empty.
            screen->_showLeaderboardID = leaderboardID;
        }
        const LeaderboardScope scope = LocalSettings::LevelSelelectionLeaderboardScope();
        using B = ButtonHelperBarManagerState::Buttons;
        ButtonHelperBarManagerState* bar = screen->HintBarState();
        // Each hint offers the scope not being shown: with Friends on screen the show-all hint
        // lights up, and with Everyone the friends hint. After a failure both are off and the load
        // hint takes their place.
        bar->SetActive(B::LeaderboardShowAll, success && scope == LeaderboardScope::Friends);
        bar->SetActive(B::LeaderboardShowFriends, success && scope == LeaderboardScope::Everyone);
        bar->SetActive(B::LoadLeaderboard, !success);
        if (engine::GameObject* retry = screen->_loadLeaderboardButton.Get()) retry->SetActive(!success);
    });
}

ButtonHelperBarManagerState* LevelCompleteController::HintBarState() {
    // Fetched on first use and kept for later calls.
    if (_buttonHelperBarManagerState == nullptr) _buttonHelperBarManagerState = ButtonHelperBarManagerState::Shared();
    return _buttonHelperBarManagerState;
}

void LevelCompleteController::Reconenct() {
    if (_showLeaderboardID.empty()) return;
    QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
    if (!service) return;
    // A signed-in player gets an immediate reload. Otherwise only a reconnect is requested, and
    // the load follows from LocalPlayerDidAuthenticate once sign-in succeeds.
    if (service->IsLocalPlayerAuthenticated()) ShowLeaderboard(_showLeaderboardID, levelTime);
    else service->Reconnect(false);
}

void LevelCompleteController::LocalPlayerDidAuthenticate() {
    engine::Log::Info("PlayerDidAuthenticate");
    // A sign-in before any failed load changes nothing here, because no ID has been stored yet.
    if (!_showLeaderboardID.empty()) ShowLeaderboard(_showLeaderboardID, levelTime);
}

void LevelCompleteController::ContinueButtonPressed() {
    StopSounds();
    Fire("MoveDown");
    // Hands over the world and level just played before the change of scene is requested, so the
    // selection screen can find them when it opens.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, LevelCompleteSetup::WorldNum(),
                               LevelCompleteSetup::LevelNum(), true);
    GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName, kContinueTransitionTime);
}

void LevelCompleteController::RestartButtonPressed() {
    StopSounds();
    ShowFireworks(false);
    Fire("FadeOut");
    // Replays the same world and level through the game scene's loader, which is given the
    // transition time; without a loader no scene change is requested.
    if (MainGameSceneLoader* loader = MainGameSceneLoader::Instance())
        loader->LoadMainGameScene(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum(), kRestartTransitionTime);
}
