#pragma once
// Button: an element that runs its scene-data calls when pressed. A press counts only while the
// button is enabled on an active object, `interactable` is true and no CanvasGroup above it is
// locked. The pointer layer (mouse, touch) presses the topmost button under a finished click.
#include "engine/base/Component.h"
#include "engine/data/PersistentCalls.h"

namespace engine {

template <class T>
class TypeInfo;

class Button : public Behaviour {
 public:
  static void Describe(TypeInfo<Button>& t);
  bool ReceivesFrameCalls() const override { return false; }

  bool interactable = true;
  PersistentCalls onClick;

  bool CanBePressed() const;
  // Runs onClick when the button can be pressed; returns whether it ran.
  bool Press();
};

}  // namespace engine
