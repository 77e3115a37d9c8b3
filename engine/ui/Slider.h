#pragma once
// Slider: a Selectable (Selectable.h) holding a value in [minValue, maxValue], shown by a fill
// rectangle whose right anchor follows the normalised value (the boost countdown bars, the
// settings' volume). Setting the value clamps it (and rounds it with wholeNumbers).
//
// The player changes it while it is interactable:
//   pointer  pressing or dragging on it sets the value from the pointer's x across the fill's
//            parent rectangle (the slider's own when the fill has no parent under it)
//   move     left / right step by `step` (0: a tenth of the range; 1 with wholeNumbers); up and
//            down navigate away as for any control
// Each change by the player or by SetValue runs onValueChanged with the new value (as a float);
// SetValueWithoutNotify does not. Display-only bars set `interactable` false and navigation None.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/data/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeInfo;
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  static void Describe(TypeInfo<Slider>& t);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float step = 0.0f;
  Ref<RectTransform> fillRect;
  PersistentCalls onValueChanged;

  float value() const { return _value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  void Awake() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;

 private:
  float _value = 1.0f;
  void Set(float v, bool notify);
  void UpdateFill();
  void SetFromPointer(const PointerEventData& e);
};

}  // namespace engine
