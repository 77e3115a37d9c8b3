#pragma once
// LevelRunPauseScreen: what the level run asks of the pause screen. The pause controller
// derives from it and is placed in CoreManagers' `_pauseManager`; a run without one cannot be
// paused from a screen (the HUD's pause button and going to the background still set Paused).
//
//   PauseGame()    show the pause menu and stop game time
//   ResumeGame()   start the resume countdown; DidFinishResumingEvent when it ends
//   ContinueButtonPressedEvent, HomeButtonPressedEvent, RestartButtonPressedEvent: its buttons
#include "engine/base/Component.h"
#include "engine/base/Event.h"

class LevelRunPauseScreen : public engine::Behaviour {
public:
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;

    engine::Event<void()> ContinueButtonPressedEvent;
    engine::Event<void()> DidFinishResumingEvent;
    engine::Event<void()> HomeButtonPressedEvent;
    engine::Event<void()> RestartButtonPressedEvent;
};
