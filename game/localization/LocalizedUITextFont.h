#pragma once
// LocalizedUITextFont: a text that is not looked up by key (a number, a name) but still takes the
// current language's font at creation, so it matches the texts around it.
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXLocalization {

class LocalizedUITextFont : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LocalizedUITextFont>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Awake() override;
};

}  // namespace QXLocalization
