#pragma once
// CanvasGroup: fades and locks a whole branch of an interface. Its alpha multiplies into every
// element on its object and below; `interactable` false makes the buttons below ignore presses.
#include "engine/base/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class CanvasGroup : public Component {
 public:
  static void Describe(TypeInfo<CanvasGroup>& t);
  CanvasGroup();
  CanvasGroup(const CanvasGroup& other);
  ~CanvasGroup() override;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of every CanvasGroup alpha on the object and its ancestors (1 without any).
  static float EffectiveAlpha(const GameObject& object);
  // False when a CanvasGroup on the object or an ancestor is not interactable.
  static bool EffectiveInteractable(const GameObject& object);
};

}  // namespace engine
