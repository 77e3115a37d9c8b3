/*
 * Runs the level selection screen of one world: it lays out a row of cards, replays what changed
 * since the player last looked, then serves paging, level presses and leaderboards. Each level has
 * a current record and a presented one, which holds what the player has already been shown.
 * StartRoutine draws the cards from the presented records, and ShowContentUpdateAnimation then
 * brings them up to date through a chain of callbacks that ends in AfterUpdateAnimation. Page
 * changes drive the arrows and a delayed leaderboard load. Awake must come before Start, because
 * it fetches the game data the routine reads.
 */
#include "game/menus/LevelSelectionManager.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/LevelStaticData.h"
#include "game/core/LocalSettings.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"
#include "game/core/WorldStaticData.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/GameScenesManager.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/online/GameCenterManager.h"
#include "game/online/LeaderboardsManager.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/MainGameSceneLoader.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PagedScroll.h"
#include "game/menus/WorldSelectionSetup.h"

namespace {
constexpr const char* kStartName = "Start";
constexpr const char* kUnlockHintName = "UnlockHint";

using Objective = LevelDynamicData::ObjectiveEnum;
// The order matters twice: newly earned objectives pop in this sequence, and the index into this
// array is what PopObjective receives, so it has to agree with the card's own numbering.
constexpr Objective kObjectives[4] = {Objective::Coins, Objective::Crystals, Objective::NoColorSwitch, Objective::ExtraStar};

// "{0}" in a localised text replaced by a number.
std::string Fill(std::string text, int value) {
    // Only the first placeholder is replaced, and a text without one comes back unchanged, so a
    // singular wording may leave the number out. "Finish {0} levels" with 3 becomes "Finish 3
    // levels"; the 3 given to replace is the length of the placeholder.
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}
}  // namespace

void LevelSelectionManager::Describe(engine::TypeInfo<LevelSelectionManager>& t) {
    t.Field("_container", &LevelSelectionManager::_container)
        .Field("_panelTemplate", &LevelSelectionManager::_panelTemplate)
        .Field("_panelWidth", &LevelSelectionManager::_panelWidth)
        .Field("_panelContentWidth", &LevelSelectionManager::_panelContentWidth)
        .Field("_animator", &LevelSelectionManager::_animator)
        .Field("_scrollController", &LevelSelectionManager::_scrollController)
        .Field("_scrollPagination", &LevelSelectionManager::_scrollPagination)
        .Field("_tessilCountController", &LevelSelectionManager::_tessilCountController)
        .Field("_tessilsCountAlert", &LevelSelectionManager::_tessilsCountAlert)
        .Field("_needTessilsToUnlockAlert", &LevelSelectionManager::_needTessilsToUnlockAlert)
        .Field("_simpleUnlockAlert", &LevelSelectionManager::_simpleUnlockAlert)
        .Field("_worldNameText", &LevelSelectionManager::_worldNameText)
        .Field("_worldPictureImage", &LevelSelectionManager::_worldPictureImage)
        .Field("_unlockHint", &LevelSelectionManager::_unlockHint)
        .Field("_unlockHintText", &LevelSelectionManager::_unlockHintText)
        .Field("_leftButton", &LevelSelectionManager::_leftButton)
        .Field("_rightButton", &LevelSelectionManager::_rightButton)
        .Method("BackButtonPressed", &LevelSelectionManager::BackButtonPressed)
        .Method("LeftButtonPressed", &LevelSelectionManager::LeftButtonPressed)
        .Method("RightButtonPressed", &LevelSelectionManager::RightButtonPressed)
        .Method("Reconenct", &LevelSelectionManager::Reconenct)
        .Method("GameCenterButtonPressed", &LevelSelectionManager::GameCenterButtonPressed)
        .Method("LevelButtonPressed", &LevelSelectionManager::LevelButtonPressed);
}
DICHROMA_COMPONENT(LevelSelectionManager)

// ---- the level state rule ----------------------------------------------------------------------

LevelStateEnum LevelSelectionManager::LevelStateForData(bool presented, PlayerDynamicData& player, int worldNum,
                                                        int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    const LevelStaticData* level = data ? data->LevelStaticData(worldNum, levelNum) : nullptr;
    // A level the game data does not know counts as locked, so callers need no separate check for
    // a bad world or level number.
    if (!level) return LevelStateEnum::Locked;
    WorldDynamicData& world = *player.WorldData(worldNum);
    const LevelDynamicData::Ptr record = presented ? world.PresentedLevelData(levelNum) : world.LevelData(levelNum);
    // A finished record decides before the counts are looked at. A level finished out of order,
    // for example after a rewarded video opened it, therefore does not fall back to Locked.
    if (record->IsFinished()) return LevelStateEnum::Finished;
    const int finishedCount = presented ? world.NumberOfPresentedFinishedLevels() : world.NumberOfFinishedLevels();
    const int objectivesCount =
        presented ? player.NumberOfPresentedCompletedObjectives() : player.NumberOfCompletedObjectives();
    // Levels count from 0, so levelNum is also the number of levels in front of this one. Level 3
    // with TessilsToUnlock of 5 opens once three levels of this world are finished, whichever they
    // are, and the player has five completed objectives. Level 0 needs no finished level. The
    // objectives are counted on the player, not on this world's record.
    if (finishedCount >= levelNum && objectivesCount >= level->TessilsToUnlock()) return LevelStateEnum::Unfinished;
    return LevelStateEnum::Locked;
}

// ---- creation and start ------------------------------------------------------------------------

void LevelSelectionManager::Awake() {
    _gameDataManager = GameDataManager::Instance();
    if (QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance()) {
        service->LocalPlayerDidAuthenticateEvent.Add(this, &LevelSelectionManager::HandleLocalPlayerChange);
        service->LocalPlayerDidUnauthenticateEvent.Add(this, &LevelSelectionManager::HandleLocalPlayerChange);
        // Remembered so that OnDestroy removes the handlers only if they were added; with no
        // service at Awake there is nothing to undo.
        _subscribed = true;
    }
}

void LevelSelectionManager::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    // The service outlives scenes, but not the program's end: it may be gone first.
    if (!QXiOSKit::GameCenterManager::IsSingletonAvailable()) return;
    QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
    service->LocalPlayerDidAuthenticateEvent.Remove(this, &LevelSelectionManager::HandleLocalPlayerChange);
    service->LocalPlayerDidUnauthenticateEvent.Remove(this, &LevelSelectionManager::HandleLocalPlayerChange);
}

void LevelSelectionManager::HandleLocalPlayerChange() {
    // Signing in or out is treated like arriving on the current page again, which reloads its
    // leaderboard after the usual delay.
    if (ScrollPagination* pagination = _scrollPagination.Get()) HandleCurrentPageDidChangeEvent(pagination->CurrentPage());
}

// Runs as a sequence because the entrance animation has to be waited for before the changes are
// replayed.
void LevelSelectionManager::Start() { StartSequence(StartRoutine(), kStartName); }

LevelPanel* LevelSelectionManager::Panel(int levelNum) const {
    // Callers may pass any number: out of range gives null, and so does a card whose template copy
    // had no LevelPanel.
    if (levelNum < 0 || levelNum >= static_cast<int>(_levelPanels.size())) return nullptr;
    return _levelPanels[static_cast<size_t>(levelNum)].Get();
}

void LevelSelectionManager::CreatePanels() {
    engine::RectTransform* container = _container.Get();
    engine::GameObject* templ = _panelTemplate.Get();
    ScrollController* scroll = _scrollController.Get();
    if (!container || !templ) {
        engine::Log::Error("LevelSelectionManager: the scene gives no card container or card template; no cards");
        return;
    }
    const float w = scroll ? scroll->Width() : 0.0f;
    const float a = _panelWidth, b = _panelContentWidth;
    // d is the margin that centres the first page in the view, and e is how far a card's content
    // reaches past its page on either side. With a view of 1000, a page of 400 and content of 500,
    // d is 300 and e is 50.
    const float d = (w - a) * 0.5f, e = (b - a) * 0.5f;
    _levelPanels.reserve(static_cast<size_t>(_numberOfLevels));
    for (int i = 0; i < _numberOfLevels; ++i) {
        engine::GameObject* copy = engine::Object::Instantiate(*templ, &container->transform());
        copy->transform().SetParent(&container->transform(), false);
        copy->transform().SetAsLastSibling();
        copy->name = "LevelPanel" + std::to_string(i);
        if (engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>()) {
            // Both anchors sit on the container's left edge and span its full height, so the
            // horizontal offsets below are plain distances from that edge.
            rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            // With the numbers above, card 0 runs from 250 to 750 and card 1 from 650 to 1150.
            // Each is 500 wide, their centres lie one page of 400 apart, and neighbours overlap by
            // 100.
            rect->SetOffsets({d + a * static_cast<float>(i) - e, 0.0f}, {d + a * static_cast<float>(i + 1) + e, 0.0f});
        }
        LevelPanel* panel = copy->GetComponent<LevelPanel>();
        if (panel) panel->_viewWidth = w;
        // Added even when null, so that the index in _levelPanels stays equal to the level number.
        _levelPanels.emplace_back(panel);
    }
}

void LevelSelectionManager::SetupPanels() {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!_gameDataManager || !player) return;
    const bool canExtraStar = _gameDataManager->CanCompleteExtraStarObjective();
    for (int i = 0; i < _numberOfLevels; ++i) {
        LevelPanel* panel = Panel(i);
        const LevelStaticData* level = _gameDataManager->LevelStaticData(_worldNum, i);
        if (!panel || !level) continue;
        // State, progress and objectives come from the presented record, so that the card first
        // looks as the player left it and the replay has something to animate. Time and medal are
        // taken from the current record.
        const LevelDynamicData::Ptr presented = _gameDataManager->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, i);
        const LevelDynamicData::Ptr current = _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, i);
        panel->SetInitialState(QXLocalization::LocalizationManager::LocalizedString("LevelName" + level->LevelID()),
                               _worldNum, i, level->IsTutorial(), LevelStateForData(true, *player, _worldNum, i),
                               presented->Progress(), current->Time(), presented->Objective(Objective::Coins),
                               presented->Objective(Objective::Crystals), presented->Objective(Objective::NoColorSwitch),
                               presented->Objective(Objective::ExtraStar), canExtraStar,
                               level->MedalTypeForTime(current->Time()), level->TessilsToUnlock());
        // The level number is captured by value, so each card reports its own level; the press
        // goes through the same LevelButtonPressed as a submit on the carousel.
        panel->MainButtonPressedEvent.Add([this, i] { LevelButtonPressed(i); });
        panel->LeaderboardButtonPressedEvent.Add([](const std::string& id) {
            if (QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance())
                service->PresentLeaderboardViewController(id);
        });
    }
}

engine::Sequence LevelSelectionManager::StartRoutine() {
    engine::Time::SetTimeScale(1.0f);
    _worldNum = LevelSelectionSetup::WorldNum();
    const WorldStaticData* world = _gameDataManager ? _gameDataManager->WorldStaticData(_worldNum) : nullptr;
    // An unknown world falls back to world 0. If that is missing too, the level count becomes 0,
    // and the steps below then lay out an empty row instead of stopping.
    if (!world) {
        engine::Log::Error("LevelSelection: world " + std::to_string(_worldNum) + " is not in the game data; showing world 0");
        _worldNum = 0;
        world = _gameDataManager ? _gameDataManager->WorldStaticData(0) : nullptr;
    }
    _numberOfLevels = world ? world->NumberOfLevels() : 0;
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();

    if (engine::UIText* title = _worldNameText.Get(); title && world)
        title->SetText(QXLocalization::LocalizationManager::LocalizedString("SelectionWorldName" + std::to_string(_worldNum)));

    if (engine::UIImage* picture = _worldPictureImage.Get(); picture && world)
        picture->texture = "selection/World" + world->Name();

    ScrollController* scroll = _scrollController.Get();
    if (engine::RectTransform* container = _container.Get()) {
        const float view = scroll ? scroll->Width() : 0.0f;
        // One page per level plus the part of the view that a page leaves free, so that the first
        // and last cards can both be centred. Five levels with a page of 400 and a view of 1000
        // give 2600, which leaves 1600 to scroll: exactly four page steps. With no levels the sum
        // is smaller than the view, so the larger of the two is used.
        const float width = _panelWidth * static_cast<float>(_numberOfLevels) + view - _panelWidth;
        container->SetAnchors({0.0f, container->anchorMin.y}, {0.0f, container->anchorMax.y});
        container->SetOffsets({0.0f, container->offsetMin.y}, {std::max(width, view), container->offsetMax.y});
    }
    if (ScrollPagination* pagination = _scrollPagination.Get()) pagination->Setup(_numberOfLevels, _panelWidth);
    CreatePanels();
    SetupPanels();
    if (ScrollPagination* pagination = _scrollPagination.Get()) {
        pagination->CurrentPageDidChangeEvent.Add(this, &LevelSelectionManager::HandleCurrentPageDidChangeEvent);
        pagination->SubmitButtonRecognizedEvent.Add(this, &LevelSelectionManager::HandleSubmit);
    }
    if (TessilCountController* counter = _tessilCountController.Get(); counter && player && _gameDataManager) {
        counter->SetShowMaxCount(_gameDataManager->CanCompleteExtraStarObjective());
        // Starts at the presented count; the replay then raises it by one for each objective that
        // pops.
        counter->SetCount(player->NumberOfPresentedCompletedObjectives());
        counter->SetMaxCount(_gameDataManager->AllTessilsCount());
        counter->ButtonPressedEvent.Add(this, &LevelSelectionManager::ShowCounterAlert);
    }
    // Closing an alert by its button hands the selection back to the carousel; otherwise it would
    // stay on a button that is no longer in view.
    for (SimpleAlertController* alert : {_tessilsCountAlert.Get(), _needTessilsToUnlockAlert.Get(), _simpleUnlockAlert.Get()})
        if (alert) alert->AddButtonAction([this] { SelectCarousel(); });

    const int changed = GetLevelNumForFirstInconsistencyBetweenPresentedAndCurrentLevelDynamicData();
    // Opens on the level that is about to be animated, or else on the one remembered in
    // LevelSelectionSetup, limited to existing levels. The inner max keeps the upper bound from
    // being -1 in an empty world, which std::clamp does not allow.
    SetScrollPositionToLevelPanel(changed >= 0 ? changed : std::clamp(LevelSelectionSetup::LevelNum(), 0, std::max(_numberOfLevels - 1, 0)));
    SelectCarousel();

    engine::Animator* animator = _animator.Get();
    // For both entrances the trigger is followed by a manual animator step, so that it takes hold
    // at once, and then by a wait, so that card changes are not replayed while the screen is still
    // coming in. None goes straight on to the replay.
    switch (LevelSelectionSetup::IntroAnimation()) {
        case LevelSelectionSetup::IntroAnimationType::FadeFromBlack:
            if (animator) {
                animator->SetTrigger("FadeFromBlack");
                animator->Update(kEntranceAdvance);
            }
            co_await engine::WaitForSeconds{kEntranceWait};
            break;
        case LevelSelectionSetup::IntroAnimationType::MoveUp:
            if (animator) {
                animator->SetTrigger("MoveUp");
                animator->Update(kEntranceAdvance);
            }
            if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
            co_await engine::WaitForSeconds{kEntranceWait};
            break;
        case LevelSelectionSetup::IntroAnimationType::None:
            break;
    }

    // Has to be read before the replay, which overwrites the presented records. Afterwards a last
    // level finished just now could not be told from one finished on an earlier visit.
    if (_gameDataManager && _numberOfLevels > 0)
        lastLevelWasPresentedAsFinished =
            _gameDataManager->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, _numberOfLevels - 1)->IsFinished();
    ShowContentUpdateAnimation([this] { AfterUpdateAnimation(); });
}

void LevelSelectionManager::AfterUpdateAnimation() {
    _updateAnimationFinished = true;
    engine::Log::Info("LevelSelection: update animation finished");
    engine::EmitRunEvent("selection", {{"name", "UpdateAnimationFinished"}, {"world", _worldNum}});
    // Waits until the replay is over, then fills the finished cards from cached leaderboards
    // without touching the button hints.
    RefreshAllPanels();
    if (!_gameDataManager || _numberOfLevels == 0) return;
    // Worlds count from 0, so with four worlds number 3 is the last and has no next world to lead
    // to.
    const bool lastWorld = _worldNum >= _gameDataManager->NumberOfWorlds() - 1;
    // Moves on to the next world only on the visit where the last level turns finished: it was not
    // presented as finished before the replay and is finished now. On later visits the first part
    // fails and the player stays here.
    if (!lastWorld && !lastLevelWasPresentedAsFinished &&
        _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, _numberOfLevels - 1)->IsFinished()) {
        WorldSelectionSetup::Setup(_worldNum + 1);
        GoToLevelSelectionMenu();
    }
}

void LevelSelectionManager::SelectCarousel() {
    if (ScrollPagination* pagination = _scrollPagination.Get())
        engine::EventSystem::SetSelectedGameObject(&pagination->gameObject());
}

void LevelSelectionManager::SetScrollPositionToLevelPanel(int levelNum) {
    ScrollController* scroll = _scrollController.Get();
    if (!scroll) return;
    // Jumps without scrolling, and sets the arrows directly instead of relying on a page change to
    // do it.
    scroll->SetNormalizedPosition(scroll->NormalizedHorizontalPosForPage(levelNum, _panelWidth), 0.0f);
    UpdateArrowButtons(levelNum);
}

// ---- the update animation ----------------------------------------------------------------------

int LevelSelectionManager::GetLevelNumForFirstInconsistencyBetweenPresentedAndCurrentLevelDynamicData() {
    if (!_gameDataManager) return -1;
    for (int i = 0; i < _numberOfLevels; ++i) {
        const LevelDynamicData::Ptr current = _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, i);
        const LevelDynamicData::Ptr presented = _gameDataManager->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, i);
        // Compares whole records, so a better time alone is enough to make a level count as
        // changed.
        if (!current->Equals(presented.get())) return i;
    }
    return -1;
}

void LevelSelectionManager::ShowContentUpdateAnimation(std::function<void()> completion) {
    const int changed = GetLevelNumForFirstInconsistencyBetweenPresentedAndCurrentLevelDynamicData();
    // Nothing to show still calls the completion, because AfterUpdateAnimation has to run on every
    // visit.
    if (changed < 0) {
        if (completion) completion();
        return;
    }
    SetScrollPositionToLevelPanel(changed);
    // The unlock search waits for the level's own changes, since the finish and the objectives are
    // what open other levels. It starts at the changed level and not at 0.
    ShowAndUpdateLevelDataChange(changed, [this, changed, completion = std::move(completion)]() mutable {
        ShowUnlock(changed, std::move(completion));
    });
}

// Takes one step per call: it finds the first difference, writes it to the presented record, plays
// its animation and calls itself again through again. As each step removes one difference, the
// chain ends at the last two lines. A level newly finished with coins and the extra star takes
// four calls: the finish, pop 0, pop 3, and the final copy.
void LevelSelectionManager::ShowAndUpdateLevelDataChange(int levelNum, std::function<void()> completion) {
    LevelPanel* card = Panel(levelNum);
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    const LevelStaticData* level = _gameDataManager ? _gameDataManager->LevelStaticData(_worldNum, levelNum) : nullptr;
    // A missing card or missing data ends this part but not the chain, which would otherwise stop
    // short of AfterUpdateAnimation.
    if (!card || !player || !level) {
        if (completion) completion();
        return;
    }
    const LevelDynamicData::Ptr presented = _gameDataManager->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, levelNum);
    const LevelDynamicData::Ptr current = _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, levelNum);
    const LevelStateEnum shownState = LevelStateForData(true, *player, _worldNum, levelNum);
    const LevelStateEnum nowState = LevelStateForData(false, *player, _worldNum, levelNum);
    auto again = [this, levelNum, completion]() { ShowAndUpdateLevelDataChange(levelNum, completion); };

    // Progress without a finish: the presented progress is set before the bar moves, so the next
    // call finds the two equal and goes on to the final copy.
    if (shownState == LevelStateEnum::Unfinished && nowState == LevelStateEnum::Unfinished &&
        current->Progress() != presented->Progress()) {
        _gameDataManager->SetPresentedLevelDynamicDataForCurrentPlayer(
            _worldNum, levelNum,
            LevelDynamicData::LevelDynamicDataWithProgressAndFinished(*presented, current->Progress(), current->IsFinished()));
        card->AnimateProgressChange(current->Progress(), again);
        return;
    }
    // The finish marks the presented record as finished but leaves its objectives as they were.
    // The next call then sees Finished on both sides and pops them one at a time.
    if (shownState == LevelStateEnum::Unfinished && nowState == LevelStateEnum::Finished) {
        _gameDataManager->SetPresentedLevelDynamicDataForCurrentPlayer(
            _worldNum, levelNum,
            LevelDynamicData::LevelDynamicDataWithProgressAndFinished(*presented, current->Progress(), current->IsFinished()));
        const bool tutorial = level->IsTutorial();
        const float time = current->Time();
        const bool canExtraStar = _gameDataManager->CanCompleteExtraStarObjective();
        // The limits are inclusive: a time equal to TimeForGoldMedal still earns gold. Anything
        // slower than the silver limit is bronze, so a finished level always has a medal here.
        const Medal::MedalTypeEnum medal = time <= level->TimeForGoldMedal()     ? Medal::MedalTypeEnum::Gold
                                           : time <= level->TimeForSilverMedal() ? Medal::MedalTypeEnum::Silver
                                                                                 : Medal::MedalTypeEnum::Bronze;
        // The flags as last presented, so the finish animation shows only objectives the player
        // already had and leaves the new ones for their own pops.
        const LevelDynamicData::ObjectiveFlags shown = presented->Objectives();
        // The bar first fills to 1, and only then does the finish play; a tutorial has its own
        // version without time, objectives or medal.
        card->AnimateProgressChange(1.0f, [this, card, tutorial, time, canExtraStar, medal, shown, again]() {
            if (tutorial)
                card->AnimateFinishTutorial(again);
            else
                card->AnimateFinishLevel(time, shown[0], shown[1], shown[2], shown[3], canExtraStar, medal, again);
        });
        return;
    }
    if (shownState == LevelStateEnum::Finished && nowState == LevelStateEnum::Finished) {
        for (int i = 0; i < 4; ++i) {
            const Objective objective = kObjectives[i];
            // Skips objectives that are not earned or already shown. An objective present only in
            // the presented record gets no animation and is settled by the final copy.
            if (!current->Objective(objective) || presented->Objective(objective)) continue;
            LevelDynamicData::Ptr next;
            switch (objective) {
                case Objective::Coins: next = LevelDynamicData::LevelDynamicDataWithCoinsObjective(*presented, true); break;
                case Objective::Crystals: next = LevelDynamicData::LevelDynamicDataWithCrystalsObjective(*presented, true); break;
                case Objective::NoColorSwitch:
                    next = LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(*presented, true);
                    break;
                case Objective::ExtraStar: next = LevelDynamicData::LevelDynamicDataWithExtraStarObjective(*presented, true); break;
            }
            // Written before the counter is read, because NumberOfPresentedCompletedObjectives
            // must already include this objective for the number to rise by one.
            _gameDataManager->SetPresentedLevelDynamicDataForCurrentPlayer(_worldNum, levelNum, next);
            if (TessilCountController* counter = _tessilCountController.Get()) {
                counter->SetCount(player->NumberOfPresentedCompletedObjectives());
                counter->ShowCountChange();
            }
            card->PopObjective(i, again);
            // Leaves after one pop; the loop starts over from the first objective on the next
            // call, when this one is already presented.
            return;
        }
    }
    // Copies whatever no animation covers, such as a better time, and makes the two records equal.
    // Pairs of states without a branch above, such as a level still presented as locked, come
    // straight here.
    _gameDataManager->SetPresentedLevelDynamicDataForCurrentPlayer(_worldNum, levelNum, current);
    if (completion) completion();
}

void LevelSelectionManager::ShowUnlock(int startSearchLevelNum, std::function<void()> completion) {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    // Opens one card at a time: it handles the first match, returns, and carries on from the next
    // level when that animation is done. Without a player the loop is skipped and the completion
    // still runs.
    for (int level = std::max(startSearchLevelNum, 0); player && level < _numberOfLevels; ++level) {
        LevelPanel* card = Panel(level);
        // Compares what the card is showing with the current data, so a level qualifies only while
        // its card still looks locked although it can now be played.
        if (!card || card->LevelState() != LevelStateEnum::Locked) continue;
        if (LevelStateForData(false, *player, _worldNum, level) != LevelStateEnum::Unfinished) continue;
        ScrollController* scroll = _scrollController.Get();
        const float progress = _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, level)->Progress();
        // The completion is moved into this step, which is why the function has to return after
        // starting it and must not reach the call at the bottom.
        auto unlock = [this, level, progress, completion = std::move(completion)]() mutable {
            // Looked up again because the scroll takes time; if the card is gone, the search goes
            // on with the next level.
            LevelPanel* c = Panel(level);
            if (!c) {
                ShowUnlock(level + 1, std::move(completion));
                return;
            }
            c->AnimateUnlock(progress, [this, level, completion]() { ShowUnlock(level + 1, completion); });
        };
        if (scroll) {
            UpdateArrowButtons(level);
            scroll->ScrollToNormalizedPosition(scroll->NormalizedHorizontalPosForPage(level, _panelWidth), 0.0f,
                                               kUnlockScrollSeconds, std::move(unlock));
        } else {
            unlock();
        }
        return;
    }
    if (completion) completion();
}

// ---- pressing a level --------------------------------------------------------------------------

std::string LevelSelectionManager::UnlockRequirementText(int levelNum) {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    const LevelStaticData* level = _gameDataManager ? _gameDataManager->LevelStaticData(_worldNum, levelNum) : nullptr;
    if (!player || !level || LevelStateForData(false, *player, _worldNum, levelNum) != LevelStateEnum::Locked) return {};
    using QXLocalization::LocalizationManager;
    // Mirrors the rule in LevelStateForData. Level 4 with two levels finished lacks two; a need of
    // 10 objectives with 9 completed lacks one and selects the singular text. A result of zero or
    // less means that condition is met and adds no line.
    const int levelsMissing = levelNum - player->WorldData(_worldNum)->NumberOfFinishedLevels();
    const int tessilsMissing = level->TessilsToUnlock() - player->NumberOfCompletedObjectives();
    std::string text;
    if (levelsMissing > 0)
        text = Fill(LocalizationManager::LocalizedString(levelsMissing == 1 ? "SelectionUnlockOneLevel" : "SelectionUnlockLevels"), levelsMissing);
    if (tessilsMissing > 0) {
        if (!text.empty()) text += "\n";
        text += Fill(LocalizationManager::LocalizedString(tessilsMissing == 1 ? "SelectionUnlockOneTessil" : "SelectionUnlockTessils"), tessilsMissing);
    }
    return text;
}

void LevelSelectionManager::LevelButtonPressed(int levelNum) {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player || levelNum < 0 || levelNum >= _numberOfLevels) return;
    // Uses the current data and not the presented one, so a level just earned can be started
    // before its unlock animation has been reached.
    if (LevelStateForData(false, *player, _worldNum, levelNum) != LevelStateEnum::Locked) {
        StartMainGameScene(levelNum);
        return;
    }
    const std::string requirement = UnlockRequirementText(levelNum);
    engine::Log::Info("LevelSelection: level " + std::to_string(levelNum) + " of world " + std::to_string(_worldNum) +
                      " is locked; asking for a rewarded video");
    // The callback starts the level without checking the lock again, since the video is what opens
    // it for this play. No record is changed here, so the card stays locked.
    engine::ChannelService::PlayRewardedVideo([this, levelNum] { StartMainGameScene(levelNum); });
    if (engine::UIText* text = _unlockHintText.Get()) text->SetText(requirement);
    if (ShowHideAnimationController* hint = _unlockHint.Get()) {
        hint->SetShow(true);
        // Another press while the hint is up restarts the countdown, so the earlier timer cannot
        // hide the newer hint too soon.
        StopSequence(kUnlockHintName);
        StartSequence(HideUnlockHintLater(), kUnlockHintName);
    }
}

engine::Sequence LevelSelectionManager::HideUnlockHintLater() {
    co_await engine::WaitForSeconds{kUnlockHintSeconds};
    if (ShowHideAnimationController* hint = _unlockHint.Get()) hint->SetShow(false);
}

void LevelSelectionManager::StartMainGameScene(int levelNum) {
    if (MusicManager* music = MusicManager::Instance()) music->FadeToNothing();
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    if (MainGameSceneLoader* loader = MainGameSceneLoader::Instance())
        loader->LoadMainGameScene(_worldNum, levelNum, kTransitionSeconds);
}

void LevelSelectionManager::HandleSubmit(int page) {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
    LevelButtonPressed(page);
}

// ---- paging, back ------------------------------------------------------------------------------

void LevelSelectionManager::LeftButtonPressed() {
    if (ScrollPagination* pagination = _scrollPagination.Get()) pagination->ScrollToPreviousPage();
}

void LevelSelectionManager::RightButtonPressed() {
    if (ScrollPagination* pagination = _scrollPagination.Get()) pagination->ScrollToNextPage();
}

void LevelSelectionManager::OnCancel(engine::BaseEventData& e) {
    BackButtonPressed();
    e.Use();
}

void LevelSelectionManager::BackButtonPressed() {
    // One press closes at most one open alert and stays on the screen; the scene is left only when
    // none is visible.
    for (SimpleAlertController* alert : {_needTessilsToUnlockAlert.Get(), _simpleUnlockAlert.Get(), _tessilsCountAlert.Get()}) {
        if (alert && alert->IsVisible()) {
            alert->HideAlert();
            SelectCarousel();
            return;
        }
    }
    // Set before the transition so that the world selection opens on the world the player comes
    // from.
    WorldSelectionSetup::Setup(_worldNum);
    GoToLevelSelectionMenu();
}

void LevelSelectionManager::GoToLevelSelectionMenu() {
    // Leads to the world selection scene. The check keeps a second press, or the automatic move
    // after a finished world, from starting another transition during a running one.
    if (GameScenesManager::IsInTransition()) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kWorldSelectionSceneName, kTransitionSeconds);
}

void LevelSelectionManager::ShowCounterAlert() {
    if (SimpleAlertController* alert = _tessilsCountAlert.Get()) {
        alert->ShowAlert();
        // Moves the selection to the alert's button, so that a submit confirms the alert and does
        // not start the level behind it.
        if (engine::Button* ok = alert->_button.Get()) engine::EventSystem::SetSelectedGameObject(&ok->gameObject());
    }
}

void LevelSelectionManager::UpdateArrowButtons(int page) {
    // With five levels the pages are 0 to 4: page 0 hides the left arrow and page 4 the right one.
    // A world with a single level shows neither.
    if (engine::GameObject* left = _leftButton.Get()) left->SetActive(page > 0);
    if (engine::GameObject* right = _rightButton.Get()) right->SetActive(page < _numberOfLevels - 1);
}

// ---- leaderboards on the cards -----------------------------------------------------------------

void LevelSelectionManager::HandleCurrentPageDidChangeEvent(int page) {
    UpdateArrowButtons(page);
    // Each page change starts its own delayed load, and earlier ones are not stopped; they find
    // out for themselves whether they are still wanted.
    StartSequence(DelayedLeaderboardLoad(page));
}

engine::Sequence LevelSelectionManager::DelayedLeaderboardLoad(int page) {
    co_await engine::WaitForSeconds{kLeaderboardLoadDelay};
    ScrollPagination* pagination = _scrollPagination.Get();
    // Paging quickly over 2, 3 and 4 starts three waits, but only the one for page 4 still matches
    // and sends a request. This spares the pages that were merely passed.
    if (pagination && pagination->CurrentPage() == page) RefreshGameCenterDataOnPanel(page, false, true, false);
}

void LevelSelectionManager::UpdateHintButtons(bool shown, bool showButtons) {
    const LeaderboardScope scope = LocalSettings::LevelSelelectionLeaderboardScope();
    using B = ButtonHelperBarManagerState::Buttons;
    if (_buttonHelperBarManagerState == nullptr) _buttonHelperBarManagerState = ButtonHelperBarManagerState::Shared();
    ButtonHelperBarManagerState* bar = _buttonHelperBarManagerState;
    // The scope hint offers the scope that is not in force, and only over a visible leaderboard.
    // With showButtons set but nothing shown, the load hint appears instead; with showButtons
    // false all three are off.
    bar->SetActive(B::LeaderboardShowAll, shown && showButtons && scope == LeaderboardScope::Friends);
    bar->SetActive(B::LeaderboardShowFriends, shown && showButtons && scope == LeaderboardScope::Everyone);
    bar->SetActive(B::LoadLeaderboard, showButtons && !shown);
}

void LevelSelectionManager::RefreshGameCenterDataOnPanel(int page, bool onlyFromCache, bool isPageShown, bool reload) {
    LevelPanel* card = Panel(page);
    const LevelStaticData* level = _gameDataManager ? _gameDataManager->LevelStaticData(_worldNum, page) : nullptr;
    if (!card || !level) return;
    const LevelDynamicData::Ptr current = _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, page);
    auto isCurrentPage = [this, page] {
        ScrollPagination* pagination = _scrollPagination.Get();
        return pagination && pagination->CurrentPage() == page;
    };
    // Only finished, non-tutorial levels have a leaderboard to ask for. For others the hints are
    // cleared, provided the page is still the one in view.
    if (current->IsFinished() && !level->IsTutorial()) {
        const bool shown = card->LeaderboardWasShown();
        // While the request is out, an empty face gets no hint at all. The load hint comes only
        // with the answer, if there is still nothing to show.
        if (isPageShown) UpdateHintButtons(shown, shown);
        const std::string id = level->LeaderboardID();
        // The cached entry is dropped before the load, so that the request below cannot be
        // answered from it.
        if (reload)
            if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance()) leaderboards->InvalidateCache(id);
        engine::Ref<LevelPanel> cardRef(card);
        card->LoadLeaderboardData(id, current->Time(), onlyFromCache,
                                  [this, cardRef, isPageShown, isCurrentPage](bool) {
                                      LevelPanel* c = cardRef.Get();
                                      if (!c) return;
                                      // Asks the card and ignores the success flag: after a failed
                                      // reload an earlier leaderboard is still visible and keeps
                                      // its scope hints.
                                      const bool nowShown = c->LeaderboardWasShown();
                                      // Checked again when the answer arrives, because the player
                                      // may have paged on and the hints then belong to another
                                      // card.
                                      if (isPageShown && isCurrentPage()) UpdateHintButtons(nowShown, true);
                                  });
    } else if (isPageShown && isCurrentPage()) {
        UpdateHintButtons(false, false);
    }
}

void LevelSelectionManager::RefreshAllPanels() {
    for (int page = 0; page < _numberOfLevels; ++page) RefreshGameCenterDataOnPanel(page, true, false, false);
}

void LevelSelectionManager::Reconenct() {
    QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
    if (!service) return;
    // When signed in, this reloads the current page past the cache. Otherwise it only asks for a
    // new connection; if that succeeds, the authentication event leads back through
    // HandleLocalPlayerChange to a normal load.
    if (service->IsLocalPlayerAuthenticated()) {
        if (ScrollPagination* pagination = _scrollPagination.Get())
            RefreshGameCenterDataOnPanel(pagination->CurrentPage(), false, true, true);
        return;
    }
    service->Reconnect(false);
}
