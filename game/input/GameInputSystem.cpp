// Hooks the game's own input state into the frame: the on-screen buttons' pressed/released flags
// end with the frame, and a fresh runtime starts with nothing held, the d-pad and the controller
// check and the touch screen forgotten (frame numbers start again).
#include "engine/base/System.h"
#include "game/input/CheckGamepad.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputDeviceInUse.h"
#include "game/input/InputManager.h"

namespace {

class GameInputSystem : public engine::EngineSystem {
public:
    GameInputSystem() { engine::Systems::Add(this); }
    // Animators advance after every Update of the frame and before the interface's pointer events.
    void AdvanceAnimators(float) override { InputManager::UpdatesDidFinish(); }
    void EndOfFrame() override { InputManager::EndOfFrame(); }
    void OnReset() override {
        InputManager::ResetState();
        GeneralInput::ResetDpad();
        CheckGamepad::Reset();
        InputDeviceInUse::Reset();
    }
};

GameInputSystem gGameInputSystem;

} // namespace
