#pragma once
// ImageEffect: a post-process on a camera's picture. Every enabled ImageEffect on a camera's object
// runs after the camera drew, in component order, each handing its result to the next:
//
//   camera draws --> [source 0] --effect 0--> [dest 0 = source 1] --effect 1--> ... --> target
//
// The first source is a pooled render texture of the target's size with a 24-bit depth texture
// (set as the global texture "_CameraDepthTexture" while the chain runs); the middle images are
// pooled too (no depth); the last effect writes the camera's target texture, or the screen when
// `destination` is null. An effect must write its destination (Graphics::Blit at least).
//
//   class Sepia : public engine::ImageEffect {
//     void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
//       Graphics::Blit(source, destination, _material.get());
//     }
//   };
//
// At most kMaxImageEffects per camera run; more are skipped with one warning.
#include "engine/render/CameraListener.h"

namespace engine {

class Camera;
class RenderTexture;

class ImageEffect : public CameraListener {
 public:
  static constexpr int kMaxImageEffects = 8;

  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;

  // The enabled effects on the camera's object in component order; returns how many were written.
  static int Collect(Camera& camera, ImageEffect** out, int capacity);
  // Runs `effects` from `source` (pooled; released here, as is every middle image) to `destination`.
  static void RunChain(ImageEffect* const* effects, int count, RenderTexture* source, RenderTexture* destination);
};

}  // namespace engine
