// Hooks Input into the frame loop: devices polled at the start of each frame, this frame's
// pressed/released flags cleared at its end, device state forgotten on a runtime reset.
#include "engine/base/System.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

class InputSystem : public EngineSystem {
public:
    InputSystem() { Systems::Add(this); }
    void PollDevices() override { Input::PollDevices(); }
    void EndOfFrame() override { Input::EndOfFrame(); }
    void OnReset() override { Input::Reset(); }
};

InputSystem gInputSystem;

} // namespace

} // namespace engine
