#pragma once
// UIImage: a coloured rectangle, optionally textured, optionally drawn partly filled (the resume
// countdown, boost bars). `texture` names an image under content/textures without extension
// ("" draws the plain colour); an unknown name is logged once and draws the plain colour.
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class TypeInfo;

enum class ImageFillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

class UIImage : public Behaviour {
 public:
  static void Describe(TypeInfo<UIImage>& t);
  bool ReceivesFrameCalls() const override { return false; }

  Color color{1, 1, 1, 1};
  std::string texture;
  // None draws the whole image. Horizontal fills from the left (fillOrigin 0) or right (1),
  // Vertical from the bottom (0) or top (1), Radial360 clockwise from the top.
  ImageFillMethod fillMethod = ImageFillMethod::None;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // clamped to [0, 1] when drawn
  bool raycastTarget = true;
  // Multiplied into `color` when drawn (each channel clamped to 0..1 after): the state tint a
  // Selectable gives its target graphic. Not scene data; code that sets `color` keeps its colour.
  Color tint{1, 1, 1, 1};
};

}  // namespace engine
