#pragma once
// SleepBodyWhenInvisible: puts a body to sleep once its object is off every camera, so scenery
// that swings or settles costs nothing out of view (it wakes when something touches it).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class SleepBodyWhenInvisible : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SleepBodyWhenInvisible>& t);
    void SetBody(engine::Rigidbody2D* body) { _body = body; }
    void OnBecameInvisible() override;

private:
    engine::Ref<engine::Rigidbody2D> _body;
};
