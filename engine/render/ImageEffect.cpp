/*
 * Gathers the enabled post-process components of a camera's object and runs them as a chain.
 * Collect fills a caller-owned array in component order, and RunChain then passes pooled images
 * from one effect to the next.
 */
#include "engine/render/ImageEffect.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

int ImageEffect::Collect(Camera& camera, ImageEffect** out, int capacity) {
  GameObject& go = camera.gameObject();
  int n = 0;
  for (int i = 0; i < go.componentCount(); ++i) {
    auto* effect = dynamic_cast<ImageEffect*>(go.GetComponentAt(i));
    if (!effect || !effect->isActiveAndEnabled()) continue;
    if (n == capacity) {
      static bool warned = false;
      if (!warned) Log::Warning("Camera '{}': more than {} image effects; the rest are skipped", go.name, capacity);
      warned = true;
      break;
    }
    out[n++] = effect;
  }
  return n;
}

void ImageEffect::RunChain(ImageEffect* const* effects, int count, RenderTexture* source, RenderTexture* destination) {
  RenderTexture* current = source;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    RenderTexture* next =
        last ? destination : RenderTexture::GetTemporary(current->width(), current->height(), 0, current->format());
    effects[i]->OnRenderImage(current, next);
    // The next image is taken before the current one is released, so the pool cannot hand out the
    // image this effect still reads.
    RenderTexture::ReleaseTemporary(current);
    current = next;
  }
}

}  // namespace engine
