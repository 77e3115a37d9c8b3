/*
 * Combines a pause flag with a game time scale into the engine's single time scale. State changes
 * go through ApplyTimeScale, so a pause covers the game scale without losing it. One named
 * sequence moves the scale gradually, and direct writes cancel it first. Separately, the frame
 * calls keep an accumulator that LateUpdate turns into the interpolation parameter.
 */
#include "game/gameplay/TimeManager.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"

namespace {
constexpr const char* kTweenName = "TweenTimeScale";
}

void TimeManager::Awake() { ResetGameTimeScale(); }

void TimeManager::ApplyTimeScale() const { engine::Time::SetTimeScale(_pause ? 0.0f : _gameTimeScale); }

void TimeManager::SetPause(bool pause) {
    _pause = pause;
    ApplyTimeScale();
}

void TimeManager::SetGameTimeScale(float timeScale) {
    // A tween left running would overwrite the new value at its next step.
    StopSequence(kTweenName);
    _gameTimeScale = timeScale;
    ApplyTimeScale();
}

void TimeManager::ResetGameTimeScale() { SetGameTimeScale(kDefaultTimeScale); }

bool TimeManager::IsTweening() const { return IsSequenceRunning(kTweenName); }

void TimeManager::TweenToTimeScale(float timeScale) {
    if (timeScale == _gameTimeScale) return;
    StopSequence(kTweenName);
    StartSequence(TweenTimeScale(timeScale), kTweenName);
}

engine::Sequence TimeManager::TweenTimeScale(float target) {
    if (target > _gameTimeScale) {
        while (_gameTimeScale < target) {
            // Unscaled time keeps the rate steady in slow motion and in pause. The clamp lands
            // exactly on the target: 0.4 to 1 takes 0.6 / 1.5 = 0.4 real seconds.
            _gameTimeScale = std::min(target, _gameTimeScale + kTweenRate * engine::Time::unscaledDeltaTime());
            ApplyTimeScale();
            co_await engine::EndOfFrame{};
        }
    } else {
        while (_gameTimeScale > target) {
            _gameTimeScale = std::max(target, _gameTimeScale - kTweenRate * engine::Time::unscaledDeltaTime());
            ApplyTimeScale();
            co_await engine::EndOfFrame{};
        }
    }
    // Writing the value ends this tween (it stops itself by name).
    _gameTimeScale = target;
    ApplyTimeScale();
}

float TimeManager::LevelElapsedTime() const { return engine::Time::time() - _levelStartTime; }

void TimeManager::MarkLevelStartTime() { _levelStartTime = engine::Time::time(); }

// Discards the earlier mark, so the elapsed time reads about 100 s right after the call.
void TimeManager::SetLevelStartTimeHack() { _levelStartTime = engine::Time::time() - 100.0f; }

void TimeManager::OnEnable() { _accumulator = -engine::Time::fixedDeltaTime(); }

void TimeManager::FixedUpdate() { _accumulator -= engine::Time::fixedDeltaTime(); }

void TimeManager::Update() { _accumulator += engine::Time::deltaTime(); }

// With a 0.02 s step, 0.015 s in the accumulator gives 0.75.
void TimeManager::LateUpdate() { _interpolationParam = _accumulator / engine::Time::fixedDeltaTime(); }

void TimeManager::Describe(engine::TypeInfo<TimeManager>&) {}

DICHROMA_COMPONENT(TimeManager)
