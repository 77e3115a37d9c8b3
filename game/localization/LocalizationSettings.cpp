/*
 * Registers both settings with the reflection layer under the names that the settings asset uses
 * as its JSON keys.
 */
#include "game/localization/LocalizationSettings.h"

#include "engine/data/Reflection.h"

namespace QXLocalization {
void LocalizationSettings::Describe(engine::TypeInfo<LocalizationSettings>& t) {
  t.Field("_fallbackLanguageCode", &LocalizationSettings::_fallbackLanguageCode)
      .Field("_forceUseFallbackLanguage", &LocalizationSettings::_forceUseFallbackLanguage);
}
}  // namespace QXLocalization

DICHROMA_DESCRIBED(QXLocalization::LocalizationSettings)
