#pragma once
// Toggle: a Selectable (Selectable.h) that is on or off: a check box, a switch, one of a set of
// tabs. A click or submit flips it (while interactable); `graphic` (the check mark) is enabled
// while it is on. Each change runs onValueChanged with the new state (a bool; "eventArgument":
// true passes it to the called method).
//
// ToggleGroup: toggles whose `group` names the same ToggleGroup are exclusive: turning one on
// turns the others off. With allowSwitchOff false (the default) the one that is on cannot be
// turned off by the player (a click on it does nothing), and when the group starts with none or
// several on, the first on (or the first of all) stays on and the rest go off.
//
//   toggle->SetIsOn(true);              // notifies, and the group turns the others off
//   toggle->SetIsOnWithoutNotify(false);
//   group->ActiveToggle();              // the first that is on, or null
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/data/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeInfo;
class ToggleGroup;
class UIImage;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  static void Describe(TypeInfo<Toggle>& t);

  Ref<UIImage> graphic;
  PersistentCalls onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Sets the check mark and shows the current state on it.
  void SetGraphic(UIImage* image);
  ToggleGroup* group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Flip();
  void ShowGraphic();

  bool _isOn = false;
  Ref<ToggleGroup> _group;
};

class ToggleGroup : public Behaviour {
 public:
  static void Describe(TypeInfo<ToggleGroup>& t);
  bool ReceivesFrameCalls() const override { return false; }

  ToggleGroup() = default;
  // A copy (Instantiate) starts with no members: the copied toggles register with it themselves.
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  // The toggles that name this group and are enabled on active objects, in registration order.
  const std::vector<Toggle*>& toggles() const { return _toggles; }
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff(bool notify = true);
  // Leaves at most one on, and exactly one when switching off is not allowed.
  void EnsureValidState();

  void Start() override;
  void OnDestroy() override;

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool notify);
  std::vector<Toggle*> _toggles;
};

}  // namespace engine
