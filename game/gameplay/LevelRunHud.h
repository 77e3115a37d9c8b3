#pragma once
// LevelRunHud: what the level run asks of the head-up display. The HUD component derives from
// it and is placed in CoreManagers' `_HUDManager`; a run without one simply has no HUD.
//
//   SetDisableInteraction(b)   the HUD's buttons stop (true) or start (false) taking input
//   SetHideAll(b)              hide the whole HUD
//   SetStopUpdatingTimeLabel(b) freeze the shown clock (on finishing)
//   PauseButtonWasPressedEvent raised by the HUD's pause button
#include "engine/base/Component.h"
#include "engine/base/Event.h"

class LevelRunHud : public engine::Behaviour {
public:
    virtual void SetDisableInteraction(bool disable) = 0;
    virtual void SetHideAll(bool hide) = 0;
    virtual void SetStopUpdatingTimeLabel(bool stop) = 0;

    engine::Event<void()> PauseButtonWasPressedEvent;
};
