#pragma once
// LocalizedUIText: fills the text element on its own object with the text of `_key` when it is
// created, in the current language's font when that language has one. It is not refreshed when the
// language changes: screens are built again when the language screen closes.
#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
class UIText;
}

namespace QXLocalization {

class LocalizedUIText : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LocalizedUIText>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Awake() override;

  std::string _key;
};

// The current language's font on `text`, when the language has one (shared by the three components).
void ApplyCurrentLanguageFont(engine::UIText& text);

}  // namespace QXLocalization
