// GameControlsManager: the game scene's view of the input actions for the character.
//
//   JumpButtonIsActive()         jump held and controls enabled (on-screen UpArrow held, or the
//                                Jump action held); read every physics step by the jump logic
//   DisableControls              while true jump reads released and switch presses are ignored;
//                                the level run sets it whenever its state is not Playing
//   SwitchButtonWasPressedEvent  raised in Update, at most once per frame, for a Switch press
//
// One per game scene, reached through GameControlsManager::Instance(). At start it turns
// multi-touch on; while enabled it shows the on-screen play buttons' panel, and hides it when
// disabled.
#pragma once

#include "engine/base/Event.h"
#include "game/core/Singleton.h"

class GameControlsManager : public Singleton<GameControlsManager> {
public:
    bool DisableControls = false;
    engine::Event<void()> SwitchButtonWasPressedEvent;

    bool JumpButtonIsActive() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int _lastSwitchEventFrame = -1;
};
