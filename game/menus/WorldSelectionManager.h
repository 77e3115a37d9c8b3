#pragma once
// The world selection screen ("WorldSelection"): one card per world (WorldPanel), the tessil
// counter and back.
//
// A world after the first is locked until its unlock was shown (or it is a special world that is
// always open); a world whose first level is finished counts as shown. 0.3 s after the screen
// starts, the lowest world whose unlock is due (the last level of the world before it finished)
// plays its lock's unlock animation and is marked shown: one world per visit.
// Pressing an open world opens its level selection ("MoveDown", move sound, at the last played
// level when it is the last played world); pressing a locked world asks the channel service for a
// rewarded video (its reward opens the world's level selection) and shows, for a few seconds, what
// opens the world. Left / Right / arrows / pad move between worlds; Return / pad A chooses;
// Escape / pad B or back: closes the unlock alert if shown, else goes to "MainMenu".
//
// WorldPanel   Lock() puts a copy of the lock template ("World Lock") over the card's picture;
//              Unlock(completion) plays it open (completion once the animation ends); IsLocked.
// WorldLock    the lock: its animator is disabled until Unlock enables it (the unlock clip plays
//              from its default state); the clip's last event UnlockAnimationDidFinish calls the
//              completion once and destroys the lock.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
class GameObject;
class UIText;
}
class GameDataManager;
class ShowHideAnimationController;
class SimpleAlertController;
class TessilCountController;

class WorldLock : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<WorldLock>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Unlock(std::function<void()> completion);
    void UnlockAnimationDidFinish();

    engine::Ref<engine::Animator> _animator;

private:
    std::function<void()> _completion;
};

class WorldPanel : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<WorldPanel>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Lock();
    void Unlock(std::function<void()> completion);
    bool IsLocked() const { return _isLocked; }
    WorldLock* Lock_() const { return _worldLock.Get(); }

    engine::Ref<engine::GameObject> _worldLockTemplate;
    engine::Ref<engine::GameObject> _picture;
    engine::Ref<engine::UIText> _nameText;
    engine::Ref<engine::UIText> _progressText;

private:
    engine::Ref<WorldLock> _worldLock;
    bool _isLocked = false;
};

class WorldSelectionManager : public engine::Behaviour, public engine::ICancelHandler {
public:
    static constexpr float kEntranceWait = 0.3f;
    static constexpr float kTransitionSeconds = 0.4f;
    static constexpr float kUnlockHintSeconds = 3.0f;

    static void Describe(engine::TypeInfo<WorldSelectionManager>& t);

    void Awake() override;
    void Start() override;
    void OnCancel(engine::BaseEventData& e) override;

    void WorldButtonPressed(int worldNum);
    void BackButtonPressed();
    void UnlockWorldIfNeeded(std::function<void()> completion);

    bool EntranceFinished() const { return _entranceFinished; }
    WorldPanel* Panel(int worldNum) const;
    std::string UnlockRequirementText(int worldNum);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<TessilCountController> _tessilCountController;
    engine::Ref<SimpleAlertController> _tessilsCountAlert;
    engine::Ref<SimpleAlertController> _simpleUnlockAlert;
    std::vector<engine::Ref<WorldPanel>> _worldPanels;
    engine::Ref<ShowHideAnimationController> _unlockHint;
    engine::Ref<engine::UIText> _unlockHintText;
    engine::Ref<engine::GameObject> _firstSelected;

private:
    engine::Sequence StartRoutine();
    engine::Sequence HideUnlockHintLater();
    void GoToLevelSelection(int worldNum);
    void ShowCounterAlert();

    GameDataManager* _gameDataManager = nullptr;
    bool _entranceFinished = false;
};
