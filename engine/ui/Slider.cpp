/*
 * Holds a number and turns presses, drags and left or right moves into changes of it. The setters
 * and the player's input all end in Set(), which clamps, stores, moves the fill and then notifies
 * if asked. Awake() runs it once as well, without notifying, so a value written straight into the
 * field is clamped and shown.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Describe(TypeInfo<Slider>& t) {
  t.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("step", &Slider::step)
      .Field("value", &Slider::_value)
      .Field("fillRect", &Slider::fillRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
  Selectable::Awake();
  Set(_value, false);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  // The sorted bounds allow minValue above maxValue, and NaN becomes the lower bound. In a range
  // of 0 to 10 with wholeNumbers, 7.6 becomes 8.
  float next = std::isnan(v) ? lo : Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) next = std::round(next);
  const bool changed = next != _value;
  _value = next;
  UpdateFill();
  // Comes after the store, so a listener that reads value() sees the new one; setting the same
  // value again is silent.
  if (changed && notify) onValueChanged.Invoke(Value(_value));
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  if (Mathf::Abs(range) < 1e-6f) return 0.0f;
  // Also works for a reversed range: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return Mathf::Clamp01((_value - minValue) / range);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::UpdateFill() {
  RectTransform* fill = fillRect.Get();
  if (fill == nullptr) return;
  fill->SetAnchors(Vector2{fill->anchorMin.x, fill->anchorMin.y}, Vector2{normalizedValue(), fill->anchorMax.y});
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // The track: the fill's parent when it lies under the slider, else the slider itself.
  const GameObject* track = &gameObject();
  if (RectTransform* fill = fillRect.Get()) {
    if (Transform* parent = fill->transform().parent(); parent != nullptr && parent->IsChildOf(transform()))
      track = &parent->gameObject();
  }
  const float w = static_cast<float>(Renderer::framebufferWidth());
  const float h = static_cast<float>(Renderer::framebufferHeight());
  Rect r;
  if (!RectTransform::CanvasRect(*track, w, h, r) || r.width <= 0.0f) return;
  const Canvas* canvas = Canvas::Of(*track);
  const float scale = canvas ? canvas->ScaleFactor(w, h) : 1.0f;
  // Dividing by the scale brings the pointer into the rectangle's units: x = 700 at scale 2, with
  // r.x = 100 and width 500, gives (350 - 100) / 500 = 0.5.
  SetNormalizedValue((e.position.x / scale - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  SetFromPointer(e);
  e.Use();
}

void Slider::OnBeginDrag(PointerEventData& e) {
  if (IsInteractable()) e.Use();
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  SetFromPointer(e);
  e.Use();
}

void Slider::OnMove(AxisEventData& e) {
  if (!IsInteractable() || (e.moveDir != MoveDirection::Left && e.moveDir != MoveDirection::Right)) {
    Selectable::OnMove(e);
    return;
  }
  const float range = maxValue - minValue;
  const float amount = step > 0.0f ? step : (wholeNumbers ? 1.0f : range * 0.1f);
  SetValue(_value + (e.moveDir == MoveDirection::Right ? amount : -amount));
  // Used even at the end of the range, so left and right do not move the focus off an interactable
  // slider.
  e.Use();
}

}  // namespace engine

DICHROMA_COMPONENT(engine::Slider, "Slider")
