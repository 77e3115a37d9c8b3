#pragma once
// RectMask: clips everything on and below its object to its rectangle, as drawn: the scroll view's viewport, a card's window. Nested masks clip to their intersection. A
// turned mask clips to its bounding box. What a mask hides is not hit by the pointer either.
// Clipping is done on the CPU while the draw list is built (UiDrawList.h), so it costs no extra
// draw calls and works headless.
#include "engine/base/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class RectMask : public Behaviour {
 public:
  static void Describe(TypeInfo<RectMask>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

  // Whether `object` clips what lies on and below it: an enabled mask on it, or it is the
  // viewport of an enabled scroll view that clips (found without component searches: both are few).
  static bool ClipsAt(const GameObject& object);
};

}  // namespace engine
