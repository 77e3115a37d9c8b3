/*
 * Holds the current language with its table of texts and its font, and looks texts up by key. The
 * accessors and ChangeLanguage go through EnsureInitialized, so the first use picks a starting
 * language from the save, the device or the fallback setting. ChangeLanguage then does the
 * loading: it joins a list of keys with a list of strings by position, chooses the font, stores
 * the code in the progress data and raises LanguageCodeChanged. The state is shared by the whole
 * program, and Reset returns it to the point before first use.
 */
#include "game/localization/LocalizationManager.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/Font.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameDynamicData.h"
#include "game/localization/LocalizationFonts.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/LocalizedData.h"
#include "game/localization/SystemLanguageExtensions.h"

namespace QXLocalization {
namespace {

std::string AssetName(const char* fileName) {
  return std::string(LocalizationManager::kLocalizedDataPath) + "/" + fileName;
}

// A described asset read fresh from content/NAME.json (not kept: each change reads the assets and
// lets them go). `absentIsQuiet`: a missing file is a normal case, not logged.
template <class T>
std::optional<T> ReadAsset(const std::string& name, bool absentIsQuiet) {
  std::string error;
  std::optional<engine::Json> json = engine::Resources::LoadJson(name, error);
  if (!json) {
    // A missing file is told apart by the wording of the error text, so this must match what
    // Resources writes. A file that exists but cannot be read is logged even when absence is
    // quiet.
    if (!(absentIsQuiet && error.find("no asset named") != std::string::npos)) engine::Log::Error(error);
    return std::nullopt;
  }
  if (json->is_object()) json->erase("comment");  // a note for whoever edits the file
  T asset;
  if (!engine::FromJson(asset, *json, &error)) {
    engine::Log::Error("{}: {}", engine::Resources::DisplayPath(name, ".json"), error);
    return std::nullopt;
  }
  return asset;
}

std::optional<StringList> ReadStringList(const std::string& name, bool absentIsQuiet) {
  std::string error;
  std::optional<StringList> list = LocalizedData::LoadStringList(name, error);
  // In quiet mode a failed load is left to the caller, which goes on to the fallback language.
  if (list || absentIsQuiet) return list;
  // A content folder without any tables (a test's, a tool's) shows keys; that is not a fault.
  if (!LocalizedData::ReadLanguage(LocalizedData::kSourceLanguage).present)
    engine::Log::Info("Localization: {}; texts show their keys", error);
  else
    engine::Log::Error("{}: {}", name, error);
  return list;
}

// Null when there is no data manager; the language then follows the device and nothing is stored.
GameDynamicData* ProgressTree() {
  GameDataManager* data = GameDataManager::Instance();
  return data ? &data->GameDynamicData() : nullptr;
}

}  // namespace

// Picks the starting language once. The player's saved choice counts if it is a real code, was
// marked as chosen by the player and no override is set; otherwise the device's language is used.
void LocalizationManager::EnsureInitialized() {
  if (_initialized) return;
  _initialized = true;  // before ChangeLanguage, which comes back through here
  _localizedStrings.clear();
  GameDynamicData* tree = ProgressTree();
  const LanguageCode device = DeviceLanguageCode();
  const bool overridden = _deviceLanguageOverride != LanguageCode::Undefined;
  // Both saved values are read before ChangeLanguage, which overwrites the stored code.
  const LanguageCode savedCode = tree ? tree->LanguageCode() : LanguageCode::Undefined;
  const bool userLanguageUsed = tree && tree->UserLanguageUsed();
  LanguageCode code = device;
  // A saved number that is no language at all (a damaged save) counts as no choice.
  if (!overridden && savedCode != LanguageCode::Undefined && IsLanguageCode(static_cast<int32_t>(savedCode)) &&
      userLanguageUsed)
    code = savedCode;
  // A device language without a code would meet the Undefined current code and load nothing at
  // all: start in the fallback language instead.
  if (code == LanguageCode::Undefined) {
    const std::optional<LocalizationSettings> settings = ReadAsset<LocalizationSettings>(AssetName(kLocalizationSettingsFileName), true);
    // Without a settings file, the defaults of a freshly built LocalizationSettings apply.
    code = settings ? settings->FallbackLanguageCode() : LocalizationSettings{}.FallbackLanguageCode();
  }
  ChangeLanguage(code, false);
  if (!tree) return;
  if (overridden) {
    // One run in another language leaves the player's own choice as it was.
    tree->SetLanguageCode(savedCode);
    tree->SetUserLanguageUsed(userLanguageUsed);
    return;
  }
  // A stored language equal to the device's no longer counts as a choice. If JA is stored on a JA
  // device that later switches to DE, the next start follows the device to DE.
  if (tree->LanguageCode() == device) tree->SetUserLanguageUsed(false);
}

void LocalizationManager::ChangeLanguage(LanguageCode languageCode, bool userChange) {
  // A change requested before any text was read first loads the starting language, then the
  // requested one.
  EnsureInitialized();
  // Choosing the language already in use ends here: nothing is reloaded, no event is raised and
  // the player's choice flag stays as it was.
  if (languageCode == _currentLanguageCode) return;

  std::optional<LocalizationSettings> settings = ReadAsset<LocalizationSettings>(AssetName(kLocalizationSettingsFileName), true);
  if (!settings) settings.emplace();
  const LocalizedData::ReadingScope reading;  // the keys and each strings list read English again
  const std::optional<StringList> keys = ReadStringList(AssetName(kLocalizedKeysFileName), false);

  std::optional<StringList> strings;
  if (!settings->ForceUseFallbackLanguage() && languageCode != LanguageCode::Undefined) {
    strings = ReadStringList(AssetName(kLocalizedStringsFilePrefix) + LanguageCodeName(languageCode), true);
    // The code changes only once its strings have loaded, so a language without a table leads to
    // the fallback below.
    if (strings) _currentLanguageCode = languageCode;
  }
  if (!strings) {
    const LanguageCode fallback = settings->FallbackLanguageCode();
    if (IsLanguageCode(static_cast<int32_t>(fallback)) && fallback != LanguageCode::Undefined)
      strings = ReadStringList(AssetName(kLocalizedStringsFilePrefix) + LanguageCodeName(fallback), false);
    // The fallback becomes current even if its strings failed to load; the table then stays empty
    // and lookups return their keys.
    _currentLanguageCode = fallback;
  }

  _localizedStrings.clear();
  if (keys && strings) {
    const std::vector<std::string>& k = keys->Strings();
    const std::vector<std::string>& s = strings->Strings();
    if (k.size() != s.size())
      engine::Log::Error("Localization: the keys list has {} entries but the strings list of {} has {}; only the first {} are used",
                         k.size(), LanguageCodeName(_currentLanguageCode), s.size(), std::min(k.size(), s.size()));
    // Keys and strings pair up by index, so both lists must keep the same order. With 3 keys and 2
    // strings, the third key stays unknown. A repeated key keeps its first string.
    for (size_t i = 0; i < k.size() && i < s.size(); ++i) _localizedStrings.emplace(k[i], s[i]);
  }

  if (const std::optional<LocalizationFonts> fonts = ReadAsset<LocalizationFonts>(AssetName(kLocalizationFontsFileName), true)) {
    const std::string* font = fonts->LocalizedObject(_currentLanguageCode);
    // The name is kept only if a font file is found for it; an empty name means the language has
    // no font of its own.
    _currentLanguageFont = font && !font->empty() && !engine::Font::FindFile(*font).empty() ? *font : std::string();
    if (font && !font->empty() && _currentLanguageFont.empty())
      engine::Log::Warning("Localization: the font '{}' of {} is not installed; its texts keep their own font", *font,
                           LanguageCodeName(_currentLanguageCode));
  }
  engine::Font::SetLanguage(LanguageCodeBcp47(_currentLanguageCode));

  // Stores the language actually in use, which may be the fallback rather than the one requested.
  if (GameDynamicData* tree = ProgressTree()) tree->SetLanguageCode(_currentLanguageCode);
  engine::EmitRunEvent("language", {{"code", LanguageCodeName(_currentLanguageCode)}, {"user", userChange}});
  // Raised after the strings, font and code are all in place, because listeners read them back, as
  // LanguageToggleController::ShowState does.
  LanguageCodeChanged.Raise();
  if (userChange)
    if (GameDynamicData* tree = ProgressTree()) tree->SetUserLanguageUsed(true);
}

std::string LocalizationManager::LocalizedString(std::string_view key) { return std::string(LocalizedStringView(key)); }

// An unknown key is logged and returned as its own text. The view points into the table or, for an
// unknown key, into the caller's characters, so it must not be kept across a language change or
// beyond the life of the key.
std::string_view LocalizationManager::LocalizedStringView(std::string_view key) {
  EnsureInitialized();
  if (auto it = _localizedStrings.find(key); it != _localizedStrings.end()) return it->second;
  engine::Log::Warning("Trying to get value for unknown key in localization manager: (" + std::string(key) + ")");
  return key;
}

LanguageCode LocalizationManager::CurrentLanguageCode() {
  EnsureInitialized();
  return _currentLanguageCode;
}

const std::string& LocalizationManager::CurrentLanguageFont() {
  EnsureInitialized();
  return _currentLanguageFont;
}

// Just stores the value, and Undefined means no override. The starting language is picked once, so
// set this before first use or call Reset afterwards.
void LocalizationManager::SetDeviceLanguageOverride(LanguageCode languageCode) { _deviceLanguageOverride = languageCode; }

LanguageCode LocalizationManager::DeviceLanguageCode() {
  if (_deviceLanguageOverride != LanguageCode::Undefined) return _deviceLanguageOverride;
  return SystemLanguageExtensions::Code(engine::Platform::SystemLanguage());
}

// The code must go back to Undefined along with the flag: if it kept its value, ChangeLanguage
// would see the same language at the next start and leave the table empty. The device override is
// kept, and listeners are not told.
void LocalizationManager::Reset() {
  _localizedStrings.clear();
  _currentLanguageCode = LanguageCode::Undefined;
  _currentLanguageFont.clear();
  _initialized = false;
}

}  // namespace QXLocalization
