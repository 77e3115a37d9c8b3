/*
 * Keeps one language's toggle in step with the current language and turns a player's flip into a
 * language change. Start hooks the controller up in two directions: the toggle calls
 * ToggleValueChanged, and the manager's change event calls ShowState. OnDestroy undoes both.
 */
#include "game/localization/LanguageToggleController.h"

#include <algorithm>

#include "engine/data/Reflection.h"
#include "engine/ui/Toggle.h"
#include "game/localization/LocalizationManager.h"

namespace QXLocalization {
namespace {
constexpr const char* kValueChangedMethod = "ToggleValueChanged";
}

void LanguageToggleController::Describe(engine::TypeInfo<LanguageToggleController>& t) {
  t.Field("_toggle", &LanguageToggleController::_toggle)
      .Field("LanguageCode", &LanguageToggleController::LanguageCode)
      .Method(kValueChangedMethod, &LanguageToggleController::ToggleValueChanged);
}

void LanguageToggleController::Start() {
  ShowState();
  if (engine::Toggle* toggle = _toggle.Get()) {
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(this);
    call.method = kValueChangedMethod;
    // Has the toggle's new value passed on as the `isOn` argument.
    call.eventArgument = true;
    toggle->onValueChanged.calls.push_back(std::move(call));
  }
  LocalizationManager::LanguageCodeChanged.Add(this, &LanguageToggleController::ShowState);
  _listening = true;
}

void LanguageToggleController::OnDestroy() {
  // An object destroyed before Start has registered nothing, so there is nothing to remove.
  if (!_listening) return;
  _listening = false;
  LocalizationManager::LanguageCodeChanged.Remove(this, &LanguageToggleController::ShowState);
  if (engine::Toggle* toggle = _toggle.Get()) {
    auto& calls = toggle->onValueChanged.calls;
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [this](const engine::PersistentCall& c) {
                                 // Both target and method must match, so calls set up in the scene
                                 // or by other controllers stay in the list.
                                 return c.target.Get() == this && c.method == kValueChangedMethod;
                               }),
                calls.end());
  }
}

void LanguageToggleController::ShowState() {
  // Setting the state without notifying keeps this from calling ToggleValueChanged again.
  if (engine::Toggle* toggle = _toggle.Get())
    toggle->SetIsOnWithoutNotify(LanguageCode == LocalizationManager::CurrentLanguageCode());
}

void LanguageToggleController::ToggleValueChanged(bool isOn) {
  // With EN current, switching JA on first puts JA back to off; ChangeLanguage then raises the
  // change event, and ShowState turns JA on and EN off.
  ShowState();
  if (isOn) LocalizationManager::ChangeLanguage(LanguageCode, true);
}

}  // namespace QXLocalization

DICHROMA_COMPONENT(QXLocalization::LanguageToggleController)
