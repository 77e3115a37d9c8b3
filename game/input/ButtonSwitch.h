// ButtonSwitch: an icon that shows the controller's artwork while a game controller is connected
// and the keyboard's otherwise (CheckGamepad, once per frame).
//
// Fields (scene data): `textureController`, `textureKeyboard` (texture names under
// content/textures). The image is the UIImage on its own object, taken at start; without one it
// does nothing.
#pragma once

#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class UIImage;
}

class ButtonSwitch : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ButtonSwitch>& t);

    void Start() override;
    void Update() override;

    std::string textureController;
    std::string textureKeyboard;

private:
    engine::Ref<engine::UIImage> _image;
};
