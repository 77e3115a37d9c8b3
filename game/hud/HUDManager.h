#pragma once
// HUDManager: the head-up display of the game scene: the clock in the top bar, the pause button,
// the resume countdown image and the hide-all switch. Reached through CoreManagers (its
// `_HUDManager`); the level run talks to it through LevelRunHud.
//
//   SetHideAll(b)               when it differs from the current value, sets the animator bool
//                               "HideAll" (scene data decides what hides); then stores it
//   HideAll()                   the value stored
//   SetShowTopBar(b)            the top bar's Hide = !b
//   SetDisableInteraction(b)    accepted and ignored
//   StopUpdatingTimeLabel       while true the clock is not refreshed (set on finishing)
//   PauseButtonWasPressed()     the pause button's call: ignored while hidden, else raises
//                               PauseButtonWasPressedEvent
//   SetPauseResumeInfo(p)       the resume countdown at progress p (0..1): shown while p < 1,
//                               fill 1 − p, alpha sin(p × π) × 0.5 (recomputed only when p moved
//                               by more than 0.01 since the last recomputation)
//   FinishLevelButtonWasPressed(), FinishLevelWithAllObjectivesButtonWasPressed()  developer
//                               buttons: raise their events
// Every frame with an even frame count, unless StopUpdatingTimeLabel, the top bar shows
// TimeManager's LevelElapsedTime (scaled time: the clock stands still while paused). The
// refresh allocates nothing.
//
// Fields (scene data): `_animator` (the HUD's animator, bool "HideAll"), `_topBar`,
// `_pauseResumeImage` (a filled image), `_inputEventDispatcher` (kept, not used).
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/gameplay/LevelRunHud.h"
#include "game/hud/HUDTopBar.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
class GameObject;
class UIImage;
}
class TimeManager;

class HUDManager : public LevelRunHud {
public:
    static constexpr const char* kHideAllParameter = "HideAll";

    static void Describe(engine::TypeInfo<HUDManager>& t);

    void SetHideAll(bool hide) override;
    bool HideAll() const { return _hideAll; }
    void SetShowTopBar(bool show);
    void SetDisableInteraction(bool disable) override;
    void SetStopUpdatingTimeLabel(bool stop) override { StopUpdatingTimeLabel = stop; }

    void PauseButtonWasPressed();
    void SetPauseResumeInfo(float progress);
    void FinishLevelButtonWasPressed();
    void FinishLevelWithAllObjectivesButtonWasPressed();

    HUDTopBar* TopBar() const { return _topBar.Get(); }

    bool StopUpdatingTimeLabel = false;
    engine::Event<void()> FinishLevelButtonWasPressedEvent;
    engine::Event<void()> FinishLevelWithAllObjectivesButtonWasPressedEvent;

    void Awake() override;
    void Update() override;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<HUDTopBar> _topBar;
    engine::Ref<engine::UIImage> _pauseResumeImage;
    engine::Ref<engine::GameObject> _inputEventDispatcher;

private:
    bool _hideAll = false;
    int _hideAllHash = 0;
    engine::Color _cachedPauseColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _lastProgress = 0.0f;
    float _lastAlpha = 0.0f;
    engine::Ref<TimeManager> _timeManager;
};
