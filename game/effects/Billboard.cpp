/*
 * Aims the object at the main camera in LateUpdate, after the frame's Update calls.
 */
#include "game/effects/Billboard.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"

void Billboard::Describe(engine::TypeInfo<Billboard>&) {}

DICHROMA_COMPONENT(Billboard)

void Billboard::Start() { _camera = engine::Camera::main(); }

void Billboard::LateUpdate() {
    if (!_visible) return;
    // Tries again if there was no camera at start or the old one is gone.
    if (!_camera) _camera = engine::Camera::main();
    if (const engine::Camera* camera = _camera.Get()) transform().LookAt(camera->transform().position());
}
