/*
 * Describes the language and font pairs to the data reader and finds the font name for a language
 * by a linear search.
 */
#include "game/localization/LocalizationFonts.h"

#include "engine/data/Reflection.h"

namespace QXLocalization {

void LanguageCodeObjectPair::Describe(engine::TypeInfo<LanguageCodeObjectPair>& t) {
  t.Field("_languageCode", &LanguageCodeObjectPair::_languageCode).Field("_object", &LanguageCodeObjectPair::_object);
}

void LocalizationFonts::Describe(engine::TypeInfo<LocalizationFonts>& t) { t.Field("_fonts", &LocalizationFonts::_fonts); }

// The pointer refers to a string inside `_fonts`, so it is valid while this object lives and the
// list is unchanged. With duplicate codes the first pair wins.
const std::string* LocalizationFonts::LocalizedObject(LanguageCode languageCode) const {
  for (const LanguageCodeObjectPair& pair : _fonts)
    if (pair.LanguageCode() == languageCode) return &pair.LocalizedObject();
  return nullptr;
}

}  // namespace QXLocalization

DICHROMA_DESCRIBED(QXLocalization::LanguageCodeObjectPair)
DICHROMA_DESCRIBED(QXLocalization::LocalizationFonts)
