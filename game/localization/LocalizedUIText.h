#pragma once
// LocalizedUIText: fills the text element on its own object with the text of `_key` when it is
// created. (A first form: the languages work adds the language's font and the other components.)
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

}  // namespace QXLocalization
