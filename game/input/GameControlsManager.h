// GameControlsManager: the game scene's view of the input actions for the character.
//
//   JumpButtonIsActive()         jump held and controls enabled (on-screen UpArrow held, or the
//                                Jump action held); read every physics step by the jump logic
//   DisableControls              while true jump reads released and switch presses are ignored;
//                                the level run sets it whenever its state is not Playing
//   SwitchButtonWasPressedEvent  raised in Update, at most once per frame, for a Switch press
//
// One per game scene (found through Singleton). At start it turns multi-touch on; while enabled it
// shows the on-screen play buttons' panel and hides it when disabled.
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"

class GameControlsManager : public engine::Behaviour {
public:
    // The game scene's instance, or null when the loaded scenes have none.
    static GameControlsManager* Instance();

    bool DisableControls = false;
    engine::Event<void()> SwitchButtonWasPressedEvent;

    bool JumpButtonIsActive() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static engine::Ref<GameControlsManager> _instance;
    int _lastSwitchEventFrame = -1;
};
