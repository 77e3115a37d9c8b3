/*
 * Draws the camera's picture through one of three routes: the depth view, the blur followed by a
 * composite, or a plain copy. OnRenderImage first publishes the focus values, then picks the
 * route, and PassShader looks up the pass programs on first need. Awake has to run before the
 * first picture, because it makes the material that carries the per-step values.
 */
#include "game/effects/MainEffectKawase.h"

#include <algorithm>

#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

void MainEffectKawase::Describe(engine::TypeInfo<MainEffectKawase>& t) {
  t.Field("_shader", &MainEffectKawase::_shader)
      .Field("_focusOffset", &MainEffectKawase::_focusOffset)
      .Field("_focusDepth", &MainEffectKawase::_focusDepth)
      .Field("_focusFalloff", &MainEffectKawase::_focusFalloff)
      .Field("_showDepth", &MainEffectKawase::_showDepth)
      .Field("_disableDFO", &MainEffectKawase::_disableDFO)
      .Field("_DOFEffect", &MainEffectKawase::_DOFEffect)
      .Field("_blurAll", &MainEffectKawase::_blurAll);
}

DICHROMA_COMPONENT(MainEffectKawase)

void MainEffectKawase::Awake() {
  _material = std::make_shared<engine::Material>(_shader);
  if (_disableDFO) _DOFEffect = false;
}

// The lookup happens once, even when a program comes back null, so a later change of `_shader` has
// no effect here. `pass` must be one of the kPass constants, as it indexes the array directly.
engine::Shader* MainEffectKawase::PassShader(int pass) {
  if (!_passesLoaded) {
    // Names built once, when the first picture arrives (a GL context exists by then).
    _passes[kPassDepth] = engine::Graphics::ImageEffectShader(_shader + "_depth");
    _passes[kPassComposite] = engine::Graphics::ImageEffectShader(_shader + "_composite");
    _passes[kPassBlur] = engine::Graphics::ImageEffectShader(_shader + "_blur");
    _passesLoaded = true;
  }
  return _passes[pass];
}

void MainEffectKawase::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  // Checked again for each picture, so the switch also works after Awake. Clearing it later does
  // not bring the blur back: `_DOFEffect` must be set as well.
  if (_disableDFO) _DOFEffect = false;
  engine::Texture::SetGlobal("_ScreenTex", source);
  engine::Shader::SetGlobal("_FocusOffset", _focusOffset);
  engine::Shader::SetGlobal("_FocusDepth", EffectiveFocusDepth());
  engine::Shader::SetGlobal("_FocusFalloff", _focusFalloff);
  if (engine::Camera* camera = engine::Camera::current())
    _material->SetVector("_ClipPlanes", engine::Vector4{camera->nearClipPlane, camera->farClipPlane, 0, 0});

  if (_showDepth) {
    engine::Graphics::Blit(source, destination, _material.get(), PassShader(kPassDepth));
  } else if (_DOFEffect && PassShader(kPassBlur) && PassShader(kPassComposite)) {
    // A quarter of the screen; at least one pixel, so a tiny window never divides by zero.
    const int w = std::max(1, engine::Renderer::framebufferWidth() / 4);
    const int h = std::max(1, engine::Renderer::framebufferHeight() / 4);
    engine::RenderTexture* previous = source;
    // Each step reads the previous result and writes a new temporary.
    for (int k : kKernel) {
      // The first step weighs the camera picture by focus; later ones average the weighted result.
      _material->SetFloat("_WeighByFocus", previous == source ? 1.0f : 0.0f);
      // Distances in small-picture pixels: the kernel 0, 1, 1, 2 gives 0.5, 1.5, 1.5, 2.5.
      // Dividing by the size turns them into fractions of the picture, so 1.5 at a width of 480 is
      // 0.003125.
      const float d = static_cast<float>(k) + 0.5f;
      _material->SetVector("_Offset", engine::Vector4{d / static_cast<float>(w), d / static_cast<float>(h),
                                                      -d / static_cast<float>(w), d / static_cast<float>(h)});
      engine::RenderTexture* next = engine::RenderTexture::GetTemporary(w, h, 0, source->format());
      engine::Graphics::Blit(previous, next, _material.get(), PassShader(kPassBlur));
      // Released only once it has been read. `source` belongs to the caller and must not go back
      // to the pool.
      if (previous != source) engine::RenderTexture::ReleaseTemporary(previous);
      previous = next;
    }
    engine::Graphics::Blit(previous, destination, _material.get(), PassShader(kPassComposite));
    engine::RenderTexture::ReleaseTemporary(previous);
  } else {
    // Also taken when the blur or composite program is unavailable, so the picture still arrives.
    engine::Graphics::Blit(source, destination);
  }
  // Cleared so that the global does not keep pointing at this picture after the call.
  engine::Texture::SetGlobal("_ScreenTex", nullptr);
}
