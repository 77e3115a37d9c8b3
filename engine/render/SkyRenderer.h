#pragma once
// SkyRenderer: draws the scene's sky material (RenderSettings::skybox) behind everything, for
// cameras whose clear flag is Skybox. The sky is one full-screen triangle whose fragments turn
// their pixel back into a world direction through the inverse view-projection, so it follows the
// camera's turn, field of view, oblique near plane and mirroring (water reflections see the sky
// mirrored) without any geometry.
//
//   if (SkyRenderer::Draw(viewProjection)) ++drawCalls;   // after the clear, before the opaque queue
//
// The shader is the material's (content/shaders/sky by default). It receives
// "u_inverseViewProjection" and the material's named values; "sky" reads "_ZenithColor",
// "_HorizonColor", "_GroundColor", "_HorizonSharpness", "_SunDirection", "_SunColor" and "_SunSize".
// Draw returns false (nothing drawn) without a GPU, a sky material or a shader that compiles.
#include "engine/base/Math.h"

namespace engine {

class SkyRenderer {
 public:
  static bool Draw(const Matrix4x4& viewProjection);
  static void ReleaseGpu();  // the context is going away
};

}  // namespace engine
