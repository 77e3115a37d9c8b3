#pragma once
// LevelSelectionManager: the level selection screen ("LevelSelection"): the levels of one world
// as a row of cards (LevelPanel) paged so that one card sits in the middle (ScrollPagination).
//
// Cards are drawn from the presented records (what the player was last shown; time and medal
// from the current record), then the update animation plays the differences to the current
// records step by step, writing each step into the presented record as it shows it, and unlocks
// every card that was locked when the screen opened and is open now. After a world's last level
// was newly finished it leaves for the world selection by itself (not after the last world).
//
// Level state rule (LevelStateForData): Finished if the record is finished; else Unfinished (open)
// when the world has at least `level` finished levels and the player at least the level's
// TessilsToUnlock completed objectives (presented or current counts alike); else Locked.
//
// Input: Left / Right (arrows, d-pad, stick; the on-screen arrows; a swipe or a drag of the row)
// page; Return / pad A or a tap on the centred card starts it; Escape / pad B or the back button
// closes an alert, else goes back to the world selection. A locked card asks the channel service
// for a rewarded video (the level starts only from its reward) and shows, for a few seconds,
// what opens the level.
//
// Screen flow: start → entrance ("FadeFromBlack" or "MoveUp", 0.3 s) → update animation →
// cache-only leaderboard refresh → idle (the centred card's leaderboard loads 0.7 s after it
// becomes centred) → a level ("FadeOut", music cut), or back / auto ("MoveDown", move sound) to
// "WorldSelection".
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/LevelStateEnum.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
class GameObject;
class RectTransform;
class UIImage;
class UIText;
}
struct ButtonHelperBarManagerState;
class GameDataManager;
class LevelPanel;
class PlayerDynamicData;
class ScrollController;
class ScrollPagination;
class ShowHideAnimationController;
class SimpleAlertController;
class TessilCountController;

class LevelSelectionManager : public engine::Behaviour, public engine::ICancelHandler {
public:
    static constexpr float kEntranceWait = 0.3f;           // game seconds
    static constexpr float kEntranceAdvance = 0.01f;       // seconds the animation is advanced at once
    static constexpr float kLeaderboardLoadDelay = 0.7f;   // game seconds a page must stay centred
    static constexpr float kUnlockScrollSeconds = 0.4f;
    static constexpr float kTransitionSeconds = 0.4f;
    static constexpr float kUnlockHintSeconds = 3.0f;      // how long the "what opens it" note stays

    static void Describe(engine::TypeInfo<LevelSelectionManager>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCancel(engine::BaseEventData& e) override;

    // Scene-data bindings.
    void BackButtonPressed();
    void LeftButtonPressed();
    void RightButtonPressed();
    void Reconenct();
    void GameCenterButtonPressed() {}

    static LevelStateEnum LevelStateForData(bool presented, PlayerDynamicData& player, int worldNum, int levelNum);

    // The update animation.
    int GetLevelNumForFirstInconsistencyBetweenPresentedAndCurrentLevelDynamicData();
    void ShowContentUpdateAnimation(std::function<void()> completion);
    void ShowAndUpdateLevelDataChange(int levelNum, std::function<void()> completion);
    void ShowUnlock(int startSearchLevelNum, std::function<void()> completion);

    void LevelButtonPressed(int levelNum);
    void StartMainGameScene(int levelNum);
    void GoToLevelSelectionMenu();
    void SetScrollPositionToLevelPanel(int levelNum);
    void RefreshGameCenterDataOnPanel(int page, bool onlyFromCache, bool isPageShown, bool reload);
    void RefreshAllPanels();

    // For tests and the scripted runs: where the screen is.
    bool UpdateAnimationFinished() const { return _updateAnimationFinished; }
    int WorldNum() const { return _worldNum; }
    int NumberOfLevels() const { return _numberOfLevels; }
    LevelPanel* Panel(int levelNum) const;
    ScrollPagination* Pagination() const { return _scrollPagination.Get(); }
    // The line that tells what opens a locked level ("" when it is open).
    std::string UnlockRequirementText(int levelNum);

    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::GameObject> _panelTemplate;
    float _panelWidth = 400.0f;
    float _panelContentWidth = 460.0f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ScrollController> _scrollController;
    engine::Ref<ScrollPagination> _scrollPagination;
    engine::Ref<TessilCountController> _tessilCountController;
    engine::Ref<SimpleAlertController> _tessilsCountAlert;
    engine::Ref<SimpleAlertController> _needTessilsToUnlockAlert;
    engine::Ref<SimpleAlertController> _simpleUnlockAlert;
    engine::Ref<engine::UIText> _worldNameText;
    engine::Ref<engine::UIImage> _worldPictureImage;  // the world's picture behind the cards
    engine::Ref<ShowHideAnimationController> _unlockHint;
    engine::Ref<engine::UIText> _unlockHintText;
    engine::Ref<engine::GameObject> _leftButton;
    engine::Ref<engine::GameObject> _rightButton;

private:
    engine::Sequence StartRoutine();
    engine::Sequence DelayedLeaderboardLoad(int page);
    engine::Sequence HideUnlockHintLater();
    void CreatePanels();
    void SetupPanels();
    void HandleCurrentPageDidChangeEvent(int page);
    void HandleSubmit(int page);
    void HandleLocalPlayerChange();
    void UpdateHintButtons(bool shown, bool showButtons);
    void SelectCarousel();
    void ShowCounterAlert();
    void UpdateArrowButtons(int page);
    void AfterUpdateAnimation();

    GameDataManager* _gameDataManager = nullptr;
    std::vector<engine::Ref<LevelPanel>> _levelPanels;
    int _worldNum = 0;
    int _numberOfLevels = 0;
    bool lastLevelWasPresentedAsFinished = false;
    bool _updateAnimationFinished = false;
    bool _subscribed = false;
    // The shared hint bar state (ButtonHelperBarManagerState::Shared() unless a test sets another).
    ButtonHelperBarManagerState* _buttonHelperBarManagerState = nullptr;
};
