#pragma once
// CharacterPoseAnimator: the character's animation state machine, procedural. At every advance
// of the Animator on its object it reads the parameters the gameplay writes and poses the figure:
//
//   "FloorGrounded", "Jump" (one frame per jump), "JumpParam" (0 rising .. 1 falling),
//   "RunningSpeed" (stride rate and amplitude), "SkateAngle" (board tilt), layer 1 weight
//   (running on level ground), triggers "SwitchToSkating" / "SwitchToRunning" (consumed here).
//
// States (NextState is the rule, testable on its own):
//   Run         on the floor, running (stands still as the layer 1 weight falls to 0)
//   Skate       on the floor after "SwitchToSkating", until "SwitchToRunning"
//   Jump        in the air: a jump, or leaving the floor; shaped by JumpParam
//   DoubleJump  the second jump since the floor: a tucked forward flip for kFlipDuration
// A jump holds the air states for at least kMinAirTime after it, so the take-off frame (still touching
// the floor) does not drop back to running. The pose eases toward the state's pose; the run's
// foot contacts call CharacterAnimEvents (footstep sounds).
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/effects/CharacterPose.h"

class CharacterAnimEvents;
class CharacterFigure;
namespace engine {
class Animator;
template <class T>
class TypeInfo;
}  // namespace engine

class CharacterPoseAnimator : public engine::Behaviour {
public:
    enum class CharacterPoseEnum : int32_t { Run = 0, Skate = 1, Jump = 2, DoubleJump = 3 };
    static constexpr float kFlipDuration = 0.45f;
    static constexpr float kMinAirTime = 0.1f;

    struct Inputs {
        bool floorGrounded = false;
        bool jump = false;     // a jump was reported for this frame
        bool skating = false;  // the skate type is on
    };
    struct Memory {
        CharacterPoseEnum state = CharacterPoseEnum::Run;
        float timeInState = 0.0f;
        float timeSinceJump = 1000.0f;
        int jumpsSinceFloor = 0;
    };
    // Advances the state machine by dt with this frame's inputs.
    static void NextState(Memory& memory, const Inputs& inputs, float dt);

    static void Describe(engine::TypeInfo<CharacterPoseAnimator>& t);

    CharacterPoseEnum State() const { return _memory.state; }
    const CharacterPose& CurrentPose() const { return _pose; }
    float RunPhase() const { return _runPhase; }

    void Awake() override;
    void OnDestroy() override;

    float _stridesPerSecond = 1.9f;  // stride pairs per second at RunningSpeed 1
    float _poseSmooth = 14.0f;       // per second: how fast the pose follows the state
    engine::Ref<CharacterFigure> _figure;
    engine::Ref<CharacterAnimEvents> _animEvents;

private:
    void OnAnimatorAdvance(engine::Animator& animator);
    engine::Ref<engine::Animator> _animator;
    Memory _memory;
    CharacterPose _pose = CharacterPose::Stand();
    float _runPhase = 0.0f;
    bool _skating = false;
    int _floorGroundedHash = 0, _jumpHash = 0, _jumpParamHash = 0, _runningSpeedHash = 0, _skateAngleHash = 0,
        _switchToSkatingHash = 0, _switchToRunningHash = 0;
};
