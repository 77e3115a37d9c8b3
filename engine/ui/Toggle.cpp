/*
 * Keeps an on/off control and its check mark in step, and makes toggles that share a group
 * exclusive. Clicks, submits and SetIsOn calls all end in Set, which applies the group's rule on
 * switching off, stores the state, shows it and has the group turn the others off. The group holds
 * plain pointers, so a toggle unregisters when disabled or destroyed, and a group being destroyed
 * clears its members' references to it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"

namespace engine {

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::Describe(TypeInfo<Toggle>& t) {
  t.Base<Selectable>()
      .Field("isOn", &Toggle::_isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::_group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.Get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

// An inactive toggle only stores the reference here; OnEnable registers it later. One that joins
// while on stays on, and the members already on are switched off with notification.
void Toggle::SetGroup(ToggleGroup* group) {
  if (_group.Get() == group) return;
  if (ToggleGroup* old = _group.Get()) old->Unregister(this);
  _group = group;
  if (group != nullptr && isActiveAndEnabled()) {
    group->Register(this);
    if (_isOn) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetGraphic(UIImage* image) {
  graphic = image;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  // While the toggle is inactive or disabled g is null, so neither the keep-one rule nor
  // exclusivity applies.
  ToggleGroup* g = isActiveAndEnabled() ? _group.Get() : nullptr;
  // The last one on in a group that must keep one stays on.
  if (!on && g != nullptr && !g->allowSwitchOff && g->ActiveToggle() == this) return;
  _isOn = on;
  ShowGraphic();
  // _isOn is already set, so this toggle reads as on during the callbacks of those going off; its
  // own callback comes last.
  if (on && g != nullptr) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(Value(_isOn));
}

void Toggle::Flip() {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
  if (UIImage* g = graphic.Get(); g != nullptr && g->enabled() != _isOn) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsInteractable()) return;
  Flip();
  e.Use();
}

void Toggle::OnSubmit(BaseEventData& e) {
  if (!IsInteractable()) return;
  FlashPressed();
  Flip();
  e.Use();
}

// ---- ToggleGroup ----------------------------------------------------------------------------

void ToggleGroup::Describe(TypeInfo<ToggleGroup>& t) {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
      .Method("EnsureValidState", &ToggleGroup::EnsureValidState);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnDestroy() {
  for (Toggle* t : _toggles) t->_group.Reset();
  _toggles.clear();
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), toggle), _toggles.end());
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : _toggles)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : _toggles) {
    if (t == on || !t->isOn()) continue;
    // Written directly, because Set would refuse to switch off the member ActiveToggle returns
    // when allowSwitchOff is false.
    t->_isOn = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(Value(false));
  }
}

// Lifts the keep-one rule for the loop, since Set would otherwise refuse the active toggle, then
// restores the setting.
void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : _toggles) t->Set(false, notify);
  allowSwitchOff = keep;
}

// With members off, on, on, the second is kept and the third switched off. With all off and
// allowSwitchOff false, the first registered is turned on.
void ToggleGroup::EnsureValidState() {
  Toggle* first = ActiveToggle();
  if (first == nullptr) {
    if (allowSwitchOff || _toggles.empty()) return;
    first = _toggles.front();
    first->Set(true, true);
    return;
  }
  NotifyToggleOn(first, true);
}

}  // namespace engine

DICHROMA_COMPONENT(engine::Toggle, "Toggle")
DICHROMA_COMPONENT(engine::ToggleGroup, "ToggleGroup")
