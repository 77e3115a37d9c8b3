/*
 * Places a camera from a handful of fields and lets a debug window edit those same fields. Update
 * moves the camera first and draws the sliders afterwards, so a changed angle or distance shows in
 * the next frame. The button answers are collected while drawing and handed to ApplyTimeControls
 * once the window is closed.
 */
#include "game/devtools/IconCreator.h"

#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/DebugGui.h"
#include "engine/render/Camera.h"

void IconCreator::Describe(engine::TypeInfo<IconCreator>& t) {
    t.Field("_camera", &IconCreator::_camera)
        .Field("_target", &IconCreator::_target)
        .Field("_radius", &IconCreator::_radius)
        .Field("_fi", &IconCreator::_fi)
        .Field("_zCameraOffset", &IconCreator::_zCameraOffset)
        .Field("_targetOffset", &IconCreator::_targetOffset)
        .Field("_timeScale", &IconCreator::_timeScale);
}

DICHROMA_COMPONENT(IconCreator)

void IconCreator::PlaceCamera() {
    engine::Camera* camera = _camera.Get();
    engine::Transform* target = _target.Get();
    if (!camera || !target) return;
    engine::Transform& placement = camera->gameObject().transform();
    // With the default angle of pi, radius 0.3 and height 0 this gives about (0, 0, -0.3).
    placement.SetPosition({std::sin(_fi) * _radius, _zCameraOffset, std::cos(_fi) * _radius});
    placement.LookAt(target->position() + _targetOffset);
}

void IconCreator::ApplyTimeControls(bool stepHeld, bool playPressed) {
    if (stepHeld) {
        // Zeroed so that time stands still again once the button is released, until the slider or
        // Play raises it.
        _timeScale = 0;
        engine::Time::SetTimeScale(kStepTimeScale);
    } else {
        engine::Time::SetTimeScale(_timeScale);
    }
    engine::Log::Info("ÕâÀï£¿");
    // Reaches the engine with the next call, because the engine's scale for this frame was set
    // above.
    if (playPressed) _timeScale = kPlayTimeScale;
}

void IconCreator::Update() {
    PlaceCamera();
    using engine::DebugGui;
    // Both stay false when the window's contents are not drawn, and the time scale is still
    // applied.
    bool stepHeld = false, playPressed = false;
    if (DebugGui::BeginWindow("Icon creator", 8, 8)) {
        DebugGui::SliderFloat("Rotation", _fi, 0, 2 * engine::Mathf::kPI);
        DebugGui::SliderFloat("Target Offset X", _targetOffset.x, -0.1f, 0.1f);
        DebugGui::SliderFloat("Distance", _radius, 0.1f, 0.8f);
        DebugGui::SliderFloat("Target Offset Y", _targetOffset.y, -0.1f, 0.1f);
        DebugGui::SliderFloat("Camera Offset Z", _zCameraOffset, -0.2f, 0.2f);
        DebugGui::SliderFloat("Target Offset Z", _targetOffset.z, -0.1f, 0.1f);
        if (engine::Camera* camera = _camera.Get()) DebugGui::SliderFloat("Camera FOV", camera->fieldOfView, 50, 120);
        DebugGui::SliderFloat("Time Scale", _timeScale, 0, 1);
        stepHeld = DebugGui::RepeatButton("Time step forward");
        playPressed = DebugGui::Button("Play");
    }
    // Called whatever BeginWindow answered, as Dear ImGui requires.
    DebugGui::EndWindow();
    ApplyTimeControls(stepHeld, playPressed);
}
