#pragma once
// TimeManager: the only writer of the engine's time scale, the level clock and the render
// interpolation parameter. One per scene (TimeManager::Instance()).
//
// The engine's time scale is 0 while paused and GameTimeScale otherwise.
//
//   Pause() / SetPause(b)          store and apply
//   GameTimeScale() / SetGameTimeScale(s)
//                                  stops a running tween, stores and applies (at once unless paused)
//   ResetGameTimeScale()           stop the tween, scale 1
//   TweenToTimeScale(t)            ease toward t at 1.5 scale units per real second (one step now,
//                                  then one at the end of every frame); the same target as the
//                                  current scale does nothing, a running tween goes on; another
//                                  target replaces the running tween. Runs on while paused.
//   LevelElapsedTime()             scaled game clock − the mark (stops in pause, slows in slow motion)
//   MarkLevelStartTime()           the level clock starts at 0 now
//   SetLevelStartTimeHack()        adds 100 s to the level clock (developer use)
//   InterpolationParam()           how far the rendered frame lies past the last physics step,
//                                  in physics steps (for effects that move on physics steps)
#include "engine/base/Sequence.h"
#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class TimeManager : public Singleton<TimeManager> {
public:
    static constexpr float kDefaultTimeScale = 1.0f;
    // Tween rate, time-scale units per second of real time.
    static constexpr float kTweenRate = 1.5f;

    static void Describe(engine::TypeInfo<TimeManager>& t);

    bool Pause() const { return _pause; }
    void SetPause(bool pause);
    float GameTimeScale() const { return _gameTimeScale; }
    void SetGameTimeScale(float timeScale);
    void ResetGameTimeScale();
    void TweenToTimeScale(float timeScale);
    bool IsTweening() const;

    float LevelElapsedTime() const;
    void MarkLevelStartTime();
    void SetLevelStartTimeHack();
    float InterpolationParam() const { return _interpolationParam; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ApplyTimeScale() const;
    engine::Sequence TweenTimeScale(float target);

    float _gameTimeScale = kDefaultTimeScale;
    bool _pause = false;
    float _levelStartTime = 0.0f;
    float _accumulator = 0.0f;
    float _interpolationParam = 0.0f;
};
