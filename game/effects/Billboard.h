#pragma once
// Billboard: turns its object to face the main camera every late frame, only while the object
// is visible (its update is switched off while no camera sees it).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Camera;
template <class T>
class TypeInfo;
}  // namespace engine

class Billboard : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Billboard>& t);
    void Start() override;
    void LateUpdate() override;
    void OnBecameVisible() override { _visible = true; }
    void OnBecameInvisible() override { _visible = false; }

private:
    engine::Ref<engine::Camera> _camera;
    bool _visible = false;
};
