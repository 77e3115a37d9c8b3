#pragma once
// LocalizationManager: every player-visible text is looked up here by key, in the table of the
// current language; the language is chosen once at the first use and changed by the language screen.
//
//   LocalizationManager::LocalizedString("PauseTitle")   the text; an unknown key logs
//       "Trying to get value for unknown key in localization manager: (KEY)" and comes back as is
//   LocalizationManager::ChangeLanguage(LanguageCode::JA, true)   load JA (a player's choice)
//   LocalizationManager::CurrentLanguageCode()   Undefined until a table was loaded
//   LocalizationManager::CurrentLanguageFont()   the language's font name, "" for none
//   LocalizationManager::LanguageCodeChanged     raised after every change (no arguments)
//
// The first use (any call above) picks the language: the saved one when the player chose it
// (GameDynamicData.UserLanguageUsed), else the device's (engine::Platform::SystemLanguage(), or
// SetDeviceLanguageOverride). A device language with no code, or an unknown one, starts in the
// settings' fallback language. A player whose saved choice is the device's own language follows the
// device again from then on (UserLanguageUsed is cleared).
//
// ChangeLanguage(code, userChange):
//   1. nothing at all (no event) when code is the current one;
//   2-4. reads the settings ("LocalizedData/LocalizationSettings") and the keys list; unless the
//        settings force the fallback, the strings list of code; without one (forced, or no table
//        for that language) the fallback's, and the current code becomes the fallback;
//   5. fills the dictionary key i -> text i;
//   6. the fonts asset ("LocalizedData/LocalizationFonts"), when there is one, sets the current
//      font: the language's font when it names one that is installed, else none; without the
//      asset the previous font stays. Text shaping is told the language (Font::SetLanguage);
//   7-8. stores the code in the progress tree (GameDynamicData.LanguageCode), not on disk (the
//        language screen saves when it closes);
//   9. raises LanguageCodeChanged (and a "language" run event with the code);
//  10. a user change sets GameDynamicData.UserLanguageUsed.
//
// Assets are read at each change and released after it; a keys list and a strings list of different
// lengths (only hand-made assets can be so) give the texts of their common part, with an error.
#include <string>
#include <string_view>
#include <functional>
#include <map>

#include "engine/base/Event.h"
#include "game/localization/LanguageCode.h"

namespace QXLocalization {

class LocalizationManager {
 public:
  static constexpr const char* kLocalizedDataPath = "LocalizedData";
  static constexpr const char* kLocalizedStringsFilePrefix = "LocalizedStrings_";
  static constexpr const char* kLocalizedKeysFileName = "LocalizedKeys";
  static constexpr const char* kLocalizationSettingsFileName = "LocalizationSettings";
  static constexpr const char* kLocalizationFontsFileName = "LocalizationFonts";

  static std::string LocalizedString(std::string_view key);
  // The same without a copy: a view of the table's text, valid until the language changes (an
  // unknown key gives `key` back, with the warning). Allocates nothing for a known key, so a text
  // that first wakes in the middle of play (a HUD label shown by a boost) costs no heap block.
  static std::string_view LocalizedStringView(std::string_view key);
  static void ChangeLanguage(LanguageCode languageCode, bool userChange);

  static LanguageCode CurrentLanguageCode();
  static const std::string& CurrentLanguageFont();
  static inline engine::Event<void()> LanguageCodeChanged;

  // The device language for this run instead of the device's own (`dichroma --language CODE`);
  // Undefined: the device's. Set before the first use. With an override the run starts in it even
  // over a saved choice, and the saved choice (code and flag) is left as it was.
  static void SetDeviceLanguageOverride(LanguageCode languageCode);
  // The device language as initialisation sees it: the override, else the device's mapped code.
  static LanguageCode DeviceLanguageCode();

  // Forgets the table, the language, the font and the initialisation (tests; a content folder
  // change). Listeners stay.
  static void Reset();

 private:
  static void EnsureInitialized();

  static inline std::map<std::string, std::string, std::less<>> _localizedStrings;
  static inline LanguageCode _currentLanguageCode = LanguageCode::Undefined;
  static inline std::string _currentLanguageFont;
  static inline bool _initialized = false;
  static inline LanguageCode _deviceLanguageOverride = LanguageCode::Undefined;
};

}  // namespace QXLocalization
