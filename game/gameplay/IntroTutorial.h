// IntroTutorial: the tutorial of the first levels. Besides the common region change (Tutorial.h)
// it shows the control picture each region teaches and ends the switch lesson on the switch:
//
//   no region        idle picture
//   "TapToJump"      tap the jump control (right)      "HoldToJump"     hold the jump control
//   "TapToSwitch"    tap the switch control (left)     "JumpAndSwitch"  jump, then switch
//   any other ID     the picture stays as it is
// Inside "TapToSwitch", a switch press eases back to normal speed, clears the text and returns
// the picture to idle although the player is still inside; nothing changes again until the
// player leaves the region. At its first frame it also hides the HUD's top bar (the clock).
#pragma once

#include "game/gameplay/Tutorial.h"

class GameControlsManager;

class IntroTutorial : public Tutorial {
public:
    static constexpr const char* kTapToJump = "TapToJump";
    static constexpr const char* kHoldToJump = "HoldToJump";
    static constexpr const char* kTapToSwitch = "TapToSwitch";
    static constexpr const char* kJumpAndSwitch = "JumpAndSwitch";

    static void Describe(engine::TypeInfo<IntroTutorial>& t);

    void OnDestroy() override;

    bool InsideTapToSwitchRegion() const { return _insideTapToSwitchRegion; }

protected:
    void FirstFrameSetUp() override;
    void HandleRegionChange(TutorialRegion* region) override;

private:
    void SwitchButtonWasPressed();

    bool _insideTapToSwitchRegion = false;
    engine::Ref<GameControlsManager> _controls;
};
