#pragma once
// CreateFromTemplate: at creation copies _template and gives the copy this object's parent and
// local position, rotation and scale (a placeholder in the level that becomes the real thing).
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class CreateFromTemplate : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CreateFromTemplate>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;
    // Copies `templ` in the place of `placeholder` (its parent and local placement).
    static engine::GameObject* CopyInPlaceOf(const engine::GameObject& templ, const engine::Transform& placeholder);

    engine::Ref<engine::GameObject> _template;
    engine::GameObject* Copy() const { return _copy.Get(); }

private:
    engine::Ref<engine::GameObject> _copy;
};
