#pragma once
// SelectLanguageManager: the language screen ("SelectLanguage"). It leaves as soon as the language
// changes, or on its back button, Escape or pad B: unless a scene transition is already under way,
// it fires the animation trigger "MoveDown", plays the menu move sound, starts the 0.4 s transition
// to "SettingsNS" (which is built again there, in the new language) and saves the progress file.
// When the screen shows, the current language's control is selected, so keys and pads start there.
//
// Fields (scene data): `_animator` (the screen's animation).
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
}

namespace QXLocalization {

class SelectLanguageManager : public engine::Behaviour, public engine::ICancelHandler {
 public:
  static constexpr float kTransitionDuration = 0.4f;  // seconds of game time

  static void Describe(engine::TypeInfo<SelectLanguageManager>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Start() override;
  void OnDestroy() override;
  void OnCancel(engine::BaseEventData& e) override;

  void BackButtonPressed();
  void LanguageChanged();

  engine::Ref<engine::Animator> _animator;

 private:
  void Leave();
  bool _listening = false;
};

}  // namespace QXLocalization
