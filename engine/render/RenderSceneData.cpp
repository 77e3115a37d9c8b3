// Scene-data descriptions of the drawing components: the field names scene and prefab documents
// use. A mesh renderer's mesh and material are made by code (builders and materials are not assets
// yet), so documents only place the component.
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Camera::Describe(TypeInfo<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask);
}

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
  t.Field("castShadows", &MeshRenderer::castShadows)
      .Field("staticBatching", &MeshRenderer::staticBatching)
      .Field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace engine

DICHROMA_ENUM(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
              {"SolidColor", engine::CameraClearFlags::SolidColor}, {"Depth", engine::CameraClearFlags::Depth},
              {"Nothing", engine::CameraClearFlags::Nothing})
DICHROMA_COMPONENT(engine::Camera, "Camera")
DICHROMA_COMPONENT(engine::MeshRenderer, "MeshRenderer")
