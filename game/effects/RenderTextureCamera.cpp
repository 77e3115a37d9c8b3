/*
 * Keeps a camera and a texture paired whichever is known first: the texture may arrive before or
 * after Awake finds the camera. Before each draw it clears that texture, but only when it is the
 * target actually bound.
 */
#include "game/effects/RenderTextureCamera.h"

#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

void RenderTextureCamera::Describe(engine::TypeInfo<RenderTextureCamera>&) {}

DICHROMA_COMPONENT(RenderTextureCamera)

void RenderTextureCamera::Awake() { _camera = GetComponent<engine::Camera>(); }

void RenderTextureCamera::OnEnable() {
  if (_camera && _myTargetTexture) _camera->targetTexture = _myTargetTexture;
}

// Before Awake the texture is only stored, and OnEnable applies it. An empty pointer is passed on
// to the camera too, and OnPreRender then does nothing.
void RenderTextureCamera::SetTargetTexture(std::shared_ptr<engine::RenderTexture> texture) {
  _myTargetTexture = std::move(texture);
  if (_camera) _camera->targetTexture = _myTargetTexture;
}

void RenderTextureCamera::OnPreRender() {
  // The renderer has bound the camera's target; with image effects on the camera it is their
  // source picture instead, which the camera clears itself.
  if (!_camera || !_myTargetTexture || engine::RenderTexture::active() != _myTargetTexture.get()) return;
  // Both start false, so Skybox leaves depth untouched and Nothing clears neither.
  bool depth = false, color = false;
  switch (_camera->clearFlags) {
    case engine::CameraClearFlags::Skybox: color = true; break;
    case engine::CameraClearFlags::SolidColor:
    case engine::CameraClearFlags::Depth: depth = color = true; break;
    case engine::CameraClearFlags::Nothing: break;
  }
  engine::Renderer::Clear(depth, color, _camera->backgroundColor);
}
