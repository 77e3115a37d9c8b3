/*
 * Turns the Animator's parameters into a figure pose, driven by the Animator's advance event
 * rather than by an update method of its own. Each event consumes the skate and run triggers,
 * steps the state machine, builds the target pose for the resulting state, eases _pose toward it
 * and hands the result to the figure. _memory, _skating, _runPhase and _pose carry over from one
 * event to the next, so the order of these steps matters.
 */
#include "game/effects/CharacterPoseAnimator.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/effects/CharacterFigure.h"
#include "game/gameplay/CharacterAnimEvents.h"

void CharacterPoseAnimator::Describe(engine::TypeInfo<CharacterPoseAnimator>& t) {
    t.Field("_stridesPerSecond", &CharacterPoseAnimator::_stridesPerSecond)
        .Field("_poseSmooth", &CharacterPoseAnimator::_poseSmooth)
        .Field("_figure", &CharacterPoseAnimator::_figure)
        .Field("_animEvents", &CharacterPoseAnimator::_animEvents);
}

DICHROMA_COMPONENT(CharacterPoseAnimator)

void CharacterPoseAnimator::NextState(Memory& m, const Inputs& in, float dt) {
    const CharacterPoseEnum before = m.state;
    // Both timers advance before the inputs are looked at, so a jump below leaves them at exactly
    // 0 for its own frame.
    m.timeInState += dt;
    m.timeSinceJump += dt;
    const bool inAir = m.state == CharacterPoseEnum::Jump || m.state == CharacterPoseEnum::DoubleJump;
    // A jump is handled first and returns, so the floor contact of the take-off frame cannot put
    // the state back to Run.
    if (in.jump) {
        // Landing and jumping again in one frame starts a fresh count.
        if (in.floorGrounded && (!inAir || m.timeSinceJump >= kMinAirTime)) m.jumpsSinceFloor = 0;
        // Leaving an edge does not count as a jump: the first jump after it gives Jump, the next
        // one DoubleJump.
        ++m.jumpsSinceFloor;
        m.state = m.jumpsSinceFloor >= 2 ? CharacterPoseEnum::DoubleJump : CharacterPoseEnum::Jump;
        // Reset here because a further jump during a flip keeps the same state, which the
        // comparison at the end would not notice; the flip has to start over.
        m.timeInState = 0.0f;
        m.timeSinceJump = 0.0f;
        return;
    }
    if (inAir) {
        // Floor contact 0.05 s after a jump is ignored, at 0.12 s it lands. Stepping off an edge
        // leaves timeSinceJump alone, so that fall can land at once if the last jump is old
        // enough.
        if (in.floorGrounded && m.timeSinceJump >= kMinAirTime) {
            m.state = in.skating ? CharacterPoseEnum::Skate : CharacterPoseEnum::Run;
            m.jumpsSinceFloor = 0;
        } else if (m.state == CharacterPoseEnum::DoubleJump && m.timeInState >= kFlipDuration) {
            // The jump count is kept, so another jump before landing flips again.
            m.state = CharacterPoseEnum::Jump;
        }
    } else if (!in.floorGrounded) {
        m.state = CharacterPoseEnum::Jump;  // off an edge: no jump used
    } else {
        m.state = in.skating ? CharacterPoseEnum::Skate : CharacterPoseEnum::Run;
        m.jumpsSinceFloor = 0;
    }
    if (m.state != before) m.timeInState = 0.0f;
}

void CharacterPoseAnimator::Awake() {
    _floorGroundedHash = engine::Animator::StringToHash("FloorGrounded");
    _jumpHash = engine::Animator::StringToHash("Jump");
    _jumpParamHash = engine::Animator::StringToHash("JumpParam");
    _runningSpeedHash = engine::Animator::StringToHash("RunningSpeed");
    _skateAngleHash = engine::Animator::StringToHash("SkateAngle");
    _switchToSkatingHash = engine::Animator::StringToHash("SwitchToSkating");
    _switchToRunningHash = engine::Animator::StringToHash("SwitchToRunning");
    // A reference set in the scene data wins; the lookup on this object is the fallback.
    if (!_figure) _figure = GetComponent<CharacterFigure>();
    if (!_animEvents) _animEvents = GetComponent<CharacterAnimEvents>();
    _animator = GetComponent<engine::Animator>();
    // Without an Animator nothing is subscribed and the figure is not posed from here.
    if (engine::Animator* animator = _animator.Get())
        animator->DidAdvanceEvent.Add(this, &CharacterPoseAnimator::OnAnimatorAdvance);
}

void CharacterPoseAnimator::OnDestroy() {
    if (engine::Animator* animator = _animator.Get())
        animator->DidAdvanceEvent.Remove(this, &CharacterPoseAnimator::OnAnimatorAdvance);
}

void CharacterPoseAnimator::OnAnimatorAdvance(engine::Animator& animator) {
    // The subscription lasts until OnDestroy, so events can arrive while disabled; returning here
    // leaves the triggers unconsumed.
    if (!isActiveAndEnabled()) return;
    const float dt = engine::Time::deltaTime();
    if (animator.IsTriggerSet(_switchToSkatingHash)) {
        _skating = true;
        animator.ResetTrigger(_switchToSkatingHash);
    }
    // Checked second, so running wins if both triggers are set in one frame.
    if (animator.IsTriggerSet(_switchToRunningHash)) {
        _skating = false;
        animator.ResetTrigger(_switchToRunningHash);
    }
    Inputs in;
    in.floorGrounded = animator.GetBool(_floorGroundedHash);
    in.jump = animator.GetBool(_jumpHash);
    in.skating = _skating;
    NextState(_memory, in, dt);

    const float runningSpeed = animator.GetFloat(_runningSpeedHash);
    const float levelGround = animator.GetLayerWeight(1);
    CharacterPose target;
    switch (_memory.state) {
        case CharacterPoseEnum::Run: {
            // At speed 1 on level ground the phase gains 1.9 per second; at layer weight 0 it
            // gains 0.76. The 0.05 minimum keeps it creeping forward at zero speed.
            const float before = _runPhase;
            _runPhase += dt * _stridesPerSecond * std::fmax(runningSpeed, 0.05f) * (0.4f + 0.6f * levelGround);
            // Keeps only the fraction, so 1.02 becomes 0.02 and the phase does not lose precision
            // over a long run.
            _runPhase -= std::floor(_runPhase);
            // A foot lands at phase 0.25 (near foot forward) and 0.75.
            if (CharacterAnimEvents* events = _animEvents.Get(); events && levelGround > 0.5f) {
                auto crossed = [&](float at) {
                    return before < _runPhase ? (before < at && _runPhase >= at) : (before < at || _runPhase >= at);
                };
                if (crossed(0.25f)) events->RightFootDidTouchTheGround();
                if (crossed(0.75f)) events->LeftFootDidTouchTheGround();
            }
            // Speed above 1 quickens the stride without widening it: speed 1.5 at weight 0.5 gives
            // amplitude 0.5.
            target = CharacterPose::Run(_runPhase, std::fmin(1.0f, runningSpeed) * levelGround);
            break;
        }
        case CharacterPoseEnum::Skate:
            target = CharacterPose::Skate(animator.GetFloat(_skateAngleHash));
            break;
        case CharacterPoseEnum::Jump:
            target = CharacterPose::Air(animator.GetFloat(_jumpParamHash));
            break;
        case CharacterPoseEnum::DoubleJump:
            // 0.225 s into the flip gives 0.5, half a turn.
            target = CharacterPose::DoubleJump(_memory.timeInState / kFlipDuration);
            break;
    }
    // The flip's spin is exact (it has its own timing); everything else eases.
    const float k = 1.0f - std::exp(-_poseSmooth * dt);
    const float spin = target.spin;
    // Read before _pose is overwritten, because the blend below also mixes the spin and that
    // result is replaced in both branches.
    const float spinBefore = _pose.spin;
    // The exponential makes the easing independent of frame rate; at the default 14 per second a
    // 1/60 s step covers about 21% of the remaining distance.
    _pose = CharacterPose::Lerp(_pose, target, k);
    if (_memory.state == CharacterPoseEnum::DoubleJump) {
        _pose.spin = spin;
    } else {
        // A flip cut short by a landing finishes the nearest whole turn instead of turning back.
        const float rest = std::round(spinBefore / 360.0f) * 360.0f;
        // From -200 degrees the spin eases to -360, from -150 to 0.
        _pose.spin = spinBefore + (rest - spinBefore) * k;
        // A whole turn looks the same as none, so the last half degree snaps to 0 and -360 is not
        // carried along.
        if (std::fabs(_pose.spin - rest) < 0.5f) _pose.spin = 0.0f;
    }
    if (CharacterFigure* figure = _figure.Get()) figure->SetPose(_pose);
}
