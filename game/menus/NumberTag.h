#pragma once
// NumberTag: a number carried by an object, for code that needs to remember which of several kinds
// a copy was made from (the endless tile generator stores each tile's template index here).
#include "engine/base/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class NumberTag : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<NumberTag>& t);
  bool ReceivesFrameCalls() const override { return false; }
  int number = 0;
};
