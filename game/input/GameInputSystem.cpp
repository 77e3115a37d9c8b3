// Hooks the game's own input state into the frame: the on-screen buttons' pressed/released flags
// end with the frame, and a fresh runtime starts with nothing held and the d-pad forgotten.
#include "engine/base/System.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputManager.h"

namespace {

class GameInputSystem : public engine::EngineSystem {
public:
    GameInputSystem() { engine::Systems::Add(this); }
    void EndOfFrame() override { InputManager::EndOfFrame(); }
    void OnReset() override {
        InputManager::ResetState();
        GeneralInput::ResetDpad();
    }
};

GameInputSystem gGameInputSystem;

} // namespace
