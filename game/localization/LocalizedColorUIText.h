#pragma once
// LocalizedColorUIText: a LocalizedUIText whose table texts colour words with rich-text tags that
// name the palette by placeholder: "#COLOR1" becomes "#D49911" (gold), "#COLOR2" "#FF3390" (pink),
// "#COLOR3" "#5f8db8" (blue), as in "<color=#COLOR2>red</color>". Filled at creation and again each
// time `SetKey` gives it another key (the write-only `key` of scene data and animation).
#include <string>
#include <string_view>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXLocalization {

class LocalizedColorUIText : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LocalizedColorUIText>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Awake() override;

  void SetKey(const std::string& key);
  // The placeholders of `text` replaced by their colours, in the order COLOR1, COLOR2, COLOR3.
  static std::string ReplaceColorPlaceholders(std::string text);

  std::string _key;

 private:
  void Refresh();
};

}  // namespace QXLocalization
