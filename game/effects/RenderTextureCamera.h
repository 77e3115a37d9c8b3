#pragma once
// RenderTextureCamera: makes the camera on its object draw into `_myTargetTexture` with an explicit
// clear just before it draws, by the camera's clear mode:
//   Skybox: colour only   SolidColor: colour and depth   Depth: colour and depth   Nothing: none
// The colour is the camera's background colour. `_myTargetTexture` is set by code; without one the
// camera draws as it would anyway.
#include <memory>

#include "engine/render/CameraListener.h"

namespace engine {
template <class T>
class TypeInfo;
class Camera;
class RenderTexture;
}  // namespace engine

class RenderTextureCamera : public engine::CameraListener {
 public:
  static void Describe(engine::TypeInfo<RenderTextureCamera>& t);
  engine::Camera* TheCamera() const { return _camera; }
  // Points the camera at a new texture (also while running).
  void SetTargetTexture(std::shared_ptr<engine::RenderTexture> texture);

  void Awake() override;
  void OnEnable() override;
  void OnPreRender() override;

  std::shared_ptr<engine::RenderTexture> _myTargetTexture;

 private:
  engine::Camera* _camera = nullptr;
};
