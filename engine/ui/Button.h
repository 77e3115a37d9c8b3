#pragma once
// Button: a Selectable (Selectable.h) that runs its scene-data calls when pressed: by a click (a
// touch or mouse press that begins and ends on it), by submit (Return, pad A) while it is the
// selected control, or by code. A press counts only while the button is interactable: enabled on
// an active object, `interactable` true and no CanvasGroup above it locked. A press by submit
// shows the Pressed look briefly.
#include "engine/data/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeInfo;

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  static void Describe(TypeInfo<Button>& t);

  PersistentCalls onClick;

  bool CanBePressed() const { return IsInteractable(); }
  // Runs onClick when the button can be pressed; returns whether it ran.
  bool Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
};

}  // namespace engine
