#pragma once
// LocalizationFonts: the font each language's texts are drawn with ("LocalizedData/LocalizationFonts"
// is content/LocalizedData/LocalizationFonts.json). An object here is a font name as UIText.font
// takes it (a file name without extension, found in content/fonts or the system's font folders of
// content/fonts/fonts.json; the files come from Debian packages and are not copied into the game):
//
//   {"_fonts": [{"_languageCode": "JA", "_object": "NotoSansCJK-Regular"}, ...]}
//
//   LocalizedObject(code)   the object of the first pair with that code, or nullptr
#include <string>
#include <vector>

#include "game/localization/LanguageCode.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXLocalization {

class LanguageCodeObjectPair {
 public:
  static void Describe(engine::TypeInfo<LanguageCodeObjectPair>& t);

  QXLocalization::LanguageCode LanguageCode() const { return _languageCode; }
  const std::string& LocalizedObject() const { return _object; }

  QXLocalization::LanguageCode _languageCode = QXLocalization::LanguageCode::Undefined;
  std::string _object;
};

class LocalizationFonts {
 public:
  static void Describe(engine::TypeInfo<LocalizationFonts>& t);

  const std::string* LocalizedObject(LanguageCode languageCode) const;

  std::vector<LanguageCodeObjectPair> _fonts;
};

}  // namespace QXLocalization
