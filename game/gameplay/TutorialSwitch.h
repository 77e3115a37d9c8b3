// TutorialSwitch: shows the picture of the device in use. Every frame: while a controller is
// connected (CheckGamepad) `gamepad` is active and `keyboard` inactive, otherwise the reverse.
// When `touch` is set, it is shown instead of the keyboard on a touch screen
// (InputDeviceInUse::TouchScreen).
//
// Fields (scene data): `gamepad`, `keyboard`, `touch` (objects; any may be empty).
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class TutorialSwitch : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<TutorialSwitch>& t);

    void Update() override;

    engine::Ref<engine::GameObject> gamepad;
    engine::Ref<engine::GameObject> keyboard;
    engine::Ref<engine::GameObject> touch;
};
