#pragma once
// MainEffectKawase: a depth-of-field blur on the camera's picture. The picture is blurred at a
// quarter of the screen size by four Kawase steps (kernel 0, 1, 1, 2), then mixed back with the
// sharp picture by depth: in focus up to `_focusOffset` units, blurring by `_focusFalloff` per unit
// beyond; `_focusDepth` 0 (or BlurAll) blurs everything. `_showDepth` shows the depth instead;
// `_disableDFO` turns the blur off (the picture passes through unchanged).
//
// Shaders: `_shader` names the pass programs `_shader` + "_depth" (pass 0), "_composite" (pass 1)
// and "_blur" (pass 2), each content/shaders/NAME.frag over blit.vert. Global shader values set for
// every picture: "_ScreenTex" (the source), "_FocusOffset", "_FocusDepth", "_FocusFalloff"; the
// material gets "_Offset" per blur step and "_ClipPlanes" = (near, far) of the drawing camera.
#include <memory>
#include <string>

#include "engine/render/ImageEffect.h"

namespace engine {
template <class T>
class TypeInfo;
class Material;
class Shader;
}  // namespace engine

class MainEffectKawase : public engine::ImageEffect {
 public:
  static constexpr int kKernel[4] = {0, 1, 1, 2};
  static constexpr int kPassDepth = 0, kPassComposite = 1, kPassBlur = 2;

  static void Describe(engine::TypeInfo<MainEffectKawase>& t);
  bool BlurAll() const { return _blurAll; }
  void SetBlurAll(bool on) { _blurAll = on; }
  // "_FocusDepth" as handed to the shaders: 0 while BlurAll is set.
  float EffectiveFocusDepth() const { return _blurAll ? 0.0f : _focusDepth; }
  bool DOFEffect() const { return _DOFEffect; }
  const std::shared_ptr<engine::Material>& material() const { return _material; }

  void Awake() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  std::string _shader = "kawase";
  float _focusOffset = 10;
  float _focusDepth = 1;
  float _focusFalloff = 0.3f;
  bool _showDepth = false;
  bool _disableDFO = false;
  bool _DOFEffect = true;
  bool _blurAll = false;

 private:
  engine::Shader* PassShader(int pass);
  std::shared_ptr<engine::Material> _material;
  engine::Shader* _passes[3] = {nullptr, nullptr, nullptr};
  bool _passesLoaded = false;
};
