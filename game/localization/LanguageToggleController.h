#pragma once
// LanguageToggleController: one language's on/off control on the language screen. The control is
// on exactly while its language is the current one. When the player flips it, the control first
// shows that state again (the player's change is undone on screen: a language cannot be turned
// off), then, if it was turned on, the language changes to this one as the player's choice; the
// language screen then leaves by itself.
//
// Fields (scene data): `_toggle` (the control), `LanguageCode` (by member name, "JA").
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/localization/LanguageCode.h"

namespace engine {
template <class T> class TypeInfo;
class Toggle;
}

namespace QXLocalization {

class LanguageToggleController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LanguageToggleController>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Start() override;
  void OnDestroy() override;

  // What the control calls on every value change (registered at Start).
  void ToggleValueChanged(bool isOn);
  void ShowState();

  engine::Ref<engine::Toggle> _toggle;
  QXLocalization::LanguageCode LanguageCode = QXLocalization::LanguageCode::Undefined;

 private:
  bool _listening = false;
};

}  // namespace QXLocalization
