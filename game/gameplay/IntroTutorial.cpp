/*
 * Adds control pictures and a switch-button listener to the common tutorial. FirstFrameSetUp
 * subscribes, HandleRegionChange picks the picture and sets a flag for the switch region, and the
 * button handler acts only while that flag is set.
 */
#include "game/gameplay/IntroTutorial.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TutorialHUDManager.h"
#include "game/gameplay/TutorialRegion.h"
#include "game/hud/HUDManager.h"
#include "game/input/GameControlsManager.h"

void IntroTutorial::Describe(engine::TypeInfo<IntroTutorial>& t) { t.Base<Tutorial>(); }

DICHROMA_COMPONENT(IntroTutorial)

void IntroTutorial::FirstFrameSetUp() {
    Tutorial::FirstFrameSetUp();
    if (HUDManager* hud = Hud()) hud->SetShowTopBar(false);
    if (GameControlsManager* controls = GameControlsManager::Instance()) {
        controls->SwitchButtonWasPressedEvent.Add(this, &IntroTutorial::SwitchButtonWasPressed);
        // Remembers the object subscribed to, so OnDestroy removes the listener from that one
        // without asking Instance() again.
        _controls = controls;
    }
}

void IntroTutorial::OnDestroy() {
    if (GameControlsManager* controls = _controls.Get())
        controls->SwitchButtonWasPressedEvent.Remove(this, &IntroTutorial::SwitchButtonWasPressed);
}

void IntroTutorial::HandleRegionChange(TutorialRegion* region) {
    TutorialHUDManager* hud = TutorialHud();
    if (region == nullptr) {
        _insideTapToSwitchRegion = false;
        if (hud) hud->ShowIdleTutorialControls();
        return;
    }
    const std::string& id = region->_ID;
    // Set before the HUD check, so a switch press can still restore the time scale when there is
    // no tutorial HUD.
    _insideTapToSwitchRegion = id == kTapToSwitch;
    if (hud == nullptr) return;
    if (id == kTapToJump) hud->ShowRightTapTutorialControls();
    else if (id == kHoldToJump) hud->ShowRightHoldTutorialControls();
    else if (id == kJumpAndSwitch) hud->ShowJumpAndSwitchTutorialControls();
    else if (id == kTapToSwitch) hud->ShowLeftTapTutorialControls();
}

void IntroTutorial::SwitchButtonWasPressed() {
    if (!_insideTapToSwitchRegion) return;
    if (TimeManager* time = Time()) time->TweenToTimeScale(1.0f);
    if (TutorialHUDManager* hud = TutorialHud()) {
        hud->PresentText("");
        hud->ShowIdleTutorialControls();
    }
}
