#pragma once
// ShowResolution: shows the screen's size in pixels ("1280 x 720") in its text when created.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class UIText;
template <class T> class TypeInfo;
}

class ShowResolution : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ShowResolution>& t);

    void Awake() override;

    engine::Ref<engine::UIText> _text;  // its own object's text when not set
};
