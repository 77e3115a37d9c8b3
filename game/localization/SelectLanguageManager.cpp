/*
 * Runs the language screen. Start listens for a language change and selects the toggle of the
 * language in use; a change, the back button and cancel all end in Leave. Leave starts the
 * animation, the sound and the scene transition, and saves last.
 */
#include "game/localization/SelectLanguageManager.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/SaveFileError.h"
#include "game/localization/LanguageToggleController.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/GameScenesManager.h"

namespace QXLocalization {

void SelectLanguageManager::Describe(engine::TypeInfo<SelectLanguageManager>& t) {
  t.Field("_animator", &SelectLanguageManager::_animator)
      .Method("BackButtonPressed", &SelectLanguageManager::BackButtonPressed)
      .Method("LanguageChanged", &SelectLanguageManager::LanguageChanged);
}

void SelectLanguageManager::Start() {
  LocalizationManager::LanguageCodeChanged.Add(this, &SelectLanguageManager::LanguageChanged);
  _listening = true;
  // Keys and pads start on the language in use (and cancel then reaches this screen's root).
  std::vector<LanguageToggleController*> toggles;
  gameObject().GetComponentsInChildren(toggles, false);
  for (LanguageToggleController* toggle : toggles) {
    // A controller without its toggle has nothing to select, so the search passes it by; if none
    // fits, the selection stays as it was.
    if (toggle->LanguageCode != LocalizationManager::CurrentLanguageCode() || !toggle->_toggle) continue;
    engine::EventSystem::SetSelectedGameObject(&toggle->_toggle->gameObject());
    break;
  }
}

void SelectLanguageManager::OnDestroy() {
  // Only Start sets the flag, so an object destroyed before its Start removes no listener.
  if (!_listening) return;
  _listening = false;
  LocalizationManager::LanguageCodeChanged.Remove(this, &SelectLanguageManager::LanguageChanged);
}

void SelectLanguageManager::OnCancel(engine::BaseEventData& e) {
  e.Use();
  BackButtonPressed();
}

void SelectLanguageManager::BackButtonPressed() { Leave(); }

void SelectLanguageManager::LanguageChanged() { Leave(); }

void SelectLanguageManager::Leave() {
  // A second call during the transition, such as a press on back just after a language change,
  // stops here and does not repeat the trigger, the sound and the save.
  if (GameScenesManager::IsInTransition()) return;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
  if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
  GameScenesManager::TransitionToScene(GameScenesManager::kSettingsSceneName, kTransitionDuration);
  if (GameDataManager* data = GameDataManager::Instance()) {
    // The transition is already under way, so a failed save is logged and the player still leaves
    // the screen.
    try {
      data->Save();
    } catch (const SaveFileError& error) {
      engine::Log::Error("SelectLanguage: the progress could not be saved: {}", error.what());
    }
  }
}

}  // namespace QXLocalization

DICHROMA_COMPONENT(QXLocalization::SelectLanguageManager)
