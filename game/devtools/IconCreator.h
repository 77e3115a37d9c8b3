#pragma once
// IconCreator: a developer tool for framing icon shots. The camera circles the target at
// `_radius` (angle `_fi` around the vertical axis, height `_zCameraOffset`) and looks at the
// target's position + `_targetOffset`. Its window of sliders (Dear ImGui, in the windowed game)
// sets the angle, distance, offsets, field of view and time scale; holding "Time step forward"
// runs time at 0.05 while held, "Play" sets the time scale back to 0.5.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Camera;
class Transform;
template <class T> class TypeInfo;
}

class IconCreator : public engine::Behaviour {
public:
    static constexpr float kStepTimeScale = 0.05f;  // engine time scale while stepping forward
    static constexpr float kPlayTimeScale = 0.5f;

    static void Describe(engine::TypeInfo<IconCreator>& t);

    void Update() override;

    // The widget pass: draws the sliders and buttons, then applies the time scale. Update runs it
    // each frame; `stepHeld` and `playPressed` are what the two buttons answered.
    void ApplyTimeControls(bool stepHeld, bool playPressed);
    // Places and turns the camera for the present fields.
    void PlaceCamera();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _target;
    float _radius = 0.3f;
    float _fi = engine::Mathf::kPI;  // radians
    float _zCameraOffset = 0;
    engine::Vector3 _targetOffset{0, 0, 0};
    float _timeScale = 0.5f;
};
