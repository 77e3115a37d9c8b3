#pragma once
// LocalizationSettings: the language shown when the wanted one has no table, and a switch that
// shows it always ("LocalizedData/LocalizationSettings" is content/LocalizedData/LocalizationSettings.json):
//
//   {"_fallbackLanguageCode": "EN", "_forceUseFallbackLanguage": false}
#include "game/localization/LanguageCode.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXLocalization {

class LocalizationSettings {
 public:
  static void Describe(engine::TypeInfo<LocalizationSettings>& t);

  LanguageCode FallbackLanguageCode() const { return _fallbackLanguageCode; }
  bool ForceUseFallbackLanguage() const { return _forceUseFallbackLanguage; }
  void Init(LanguageCode fallbackLanguageCode, bool forceUseFallbackLanguage) {
    _fallbackLanguageCode = fallbackLanguageCode;
    _forceUseFallbackLanguage = forceUseFallbackLanguage;
  }

  LanguageCode _fallbackLanguageCode = LanguageCode::EN;
  bool _forceUseFallbackLanguage = false;
};

}  // namespace QXLocalization
