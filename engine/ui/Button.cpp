/*
 * Sends pointer clicks, submits and calls from code through Press, which runs onClick only while
 * the button can be pressed.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflection.h"
#include "engine/platform/RunEvents.h"

namespace engine {

void Button::Describe(TypeInfo<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

bool Button::Press() {
  if (!CanBePressed()) return false;
  if (RunEventsEnabled()) EmitRunEvent("click", {{"name", gameObject().name}});
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (Press()) e.Use();
}

void Button::OnSubmit(BaseEventData& e) {
  // Checked before the flash, so a locked button neither looks pressed nor uses the event.
  if (!CanBePressed()) return;
  FlashPressed();
  Press();
  e.Use();
}

}  // namespace engine

DICHROMA_COMPONENT(engine::Button, "Button")
