#pragma once
// Canvas: the root of one screen-space interface (see engine/ui/Ui.h). Its rectangle is the whole
// screen in canvas units, scaled by the smaller dimension so that the reference rectangle always
// fits: on screens at least as wide as the reference (16:9 up to 21:9) height = referenceHeight
// and the width grows with the aspect; on narrower ones (4:3, 9:21 portrait) width =
// referenceWidth and the height grows. Anchored layouts spread into the extra room.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class TypeInfo;

class Canvas : public Behaviour {
 public:
  static void Describe(TypeInfo<Canvas>& t);
  bool ReceivesFrameCalls() const override { return false; }

  float referenceWidth = 1280.0f;
  float referenceHeight = 720.0f;
  int sortingOrder = 0;

  // Canvas units per screen pixel is 1 / ScaleFactor.
  float ScaleFactor(float screenWidth, float screenHeight) const;
  // The canvas rectangle in canvas units for a screen of that size.
  Rect CanvasRect(float screenWidth, float screenHeight) const;

  // Enabled canvases on active objects, in enabling order (the drawer sorts by sortingOrder).
  static const std::vector<Canvas*>& allCanvases();
  // The canvas an element belongs to: the nearest one on the object or an ancestor.
  static Canvas* Of(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
