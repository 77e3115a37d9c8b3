/*
 * Connects the HUD's parts to the game: button presses arrive as named methods and leave as
 * events, visibility goes to the animator or the top bar, and Update feeds the level time to the
 * bar. Awake has to run first, because it caches the parameter hash, the starting hide state and
 * the countdown colour that later calls use.
 */
#include "game/hud/HUDManager.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"
#include "game/gameplay/TimeManager.h"
#include "game/hud/HUDTopBar.h"

void HUDManager::Describe(engine::TypeInfo<HUDManager>& t) {
    t.Field("_animator", &HUDManager::_animator)
        .Field("_topBar", &HUDManager::_topBar)
        .Field("_pauseResumeImage", &HUDManager::_pauseResumeImage)
        .Field("_inputEventDispatcher", &HUDManager::_inputEventDispatcher)
        .Field("StopUpdatingTimeLabel", &HUDManager::StopUpdatingTimeLabel)
        .Method("PauseButtonWasPressed", &HUDManager::PauseButtonWasPressed)
        .Method("SetHideAll", &HUDManager::SetHideAll)
        .Method("SetShowTopBar", &HUDManager::SetShowTopBar)
        .Method("FinishLevelButtonWasPressed", &HUDManager::FinishLevelButtonWasPressed)
        .Method("FinishLevelWithAllObjectivesButtonWasPressed",
                &HUDManager::FinishLevelWithAllObjectivesButtonWasPressed);
}

DICHROMA_COMPONENT(HUDManager)

void HUDManager::Awake() {
    _hideAllHash = engine::Animator::StringToHash(kHideAllParameter);
    // SetHideAll compares against this flag, so it has to start at the animator's actual value, or
    // the first change could be skipped.
    if (engine::Animator* animator = _animator.Get()) _hideAll = animator->GetBool(_hideAllHash);
    // The countdown keeps the image's own hue; only its alpha is driven.
    if (engine::UIImage* image = _pauseResumeImage.Get()) {
        _cachedPauseColor = image->color;
        _cachedPauseColor.a = 1.0f;
    }
    _timeManager = TimeManager::Instance();
}

void HUDManager::SetHideAll(bool hide) {
    if (hide != _hideAll)
        if (engine::Animator* animator = _animator.Get()) animator->SetBool(_hideAllHash, hide);
    _hideAll = hide;
}

void HUDManager::SetShowTopBar(bool show) {
    if (HUDTopBar* bar = _topBar.Get()) bar->SetHide(!show);
}

void HUDManager::SetDisableInteraction(bool) {}

void HUDManager::PauseButtonWasPressed() {
    // The flag changes at once in SetHideAll, so presses are ignored even while a hide animation
    // is still playing.
    if (_hideAll) return;
    PauseButtonWasPressedEvent.Raise();
}

void HUDManager::SetPauseResumeInfo(float progress) {
    engine::UIImage* image = _pauseResumeImage.Get();
    if (!image) return;
    // At progress 1 the image is switched off; before that the fill runs down, so 0.25 leaves 0.75
    // filled.
    image->SetEnabled(progress < 1.0f);
    image->fillAmount = 1.0f - progress;
    // The sine is recomputed once progress has moved by more than 0.01 since the last computation;
    // in between, the cached alpha is reused.
    if (std::fabs(progress - _lastProgress) > 0.01f) {
        _lastProgress = progress;
        // Half a sine wave: alpha is 0 at progress 0, about 0.35 at 0.25, peaks at 0.5 halfway and
        // returns to 0 at 1.
        _lastAlpha = std::sin(progress * std::numbers::pi_v<float>) * 0.5f;
    }
    engine::Color color = _cachedPauseColor;
    color.a = _lastAlpha;
    image->color = color;
}

void HUDManager::FinishLevelButtonWasPressed() { FinishLevelButtonWasPressedEvent.Raise(); }

void HUDManager::FinishLevelWithAllObjectivesButtonWasPressed() {
    FinishLevelWithAllObjectivesButtonWasPressedEvent.Raise();
}

void HUDManager::Update() {
    // Odd frames are skipped, so the time label is refreshed at half the frame rate.
    if (StopUpdatingTimeLabel || engine::Time::frameCount() % 2 != 0) return;
    HUDTopBar* bar = _topBar.Get();
    if (!bar) return;
    // The manager may not have existed yet in Awake, so the lookup is repeated until it yields
    // one.
    if (!_timeManager) _timeManager = TimeManager::Instance();
    if (TimeManager* time = _timeManager.Get()) bar->SetElapsedTime(time->LevelElapsedTime());
}
