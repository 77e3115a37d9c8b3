#pragma once
// SystemLanguageExtensions::Code: the string-table language for the language the device reports
// (engine::Platform::SystemLanguage()). Chinese in either form is ZH; a language without a code
// of its own here (or an unknown one) is Undefined.
#include "engine/platform/Platform.h"
#include "game/localization/LanguageCode.h"

namespace QXLocalization {

struct SystemLanguageExtensions {
  static LanguageCode Code(engine::DeviceLanguage language);
};

}  // namespace QXLocalization
