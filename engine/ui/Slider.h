#pragma once
// Slider: a value in [minValue, maxValue] shown by a fill rectangle whose right anchor follows the
// normalised value (the boost countdown bars). Setting the value clamps it.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {

template <class T>
class TypeInfo;
class RectTransform;

class Slider : public Behaviour {
 public:
  static void Describe(TypeInfo<Slider>& t);
  bool ReceivesFrameCalls() const override { return false; }

  float minValue = 0.0f;
  float maxValue = 1.0f;
  Ref<RectTransform> fillRect;

  float value() const { return _value; }
  void SetValue(float v);
  float normalizedValue() const;
  void Awake() override;

 private:
  float _value = 1.0f;
  void UpdateFill();
};

}  // namespace engine
