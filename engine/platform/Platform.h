#pragma once
// Platform: where the program keeps its files, and what the device says about its user.
//
//   Platform::PersistentDataPath()          the per-user data folder, without a trailing '/':
//                                           the pref path SDL would give for ("dichroma", "dichroma"), e.g.
//                                           ~/.local/share/dichroma/dichroma, unless set below
//   Platform::SetPersistentDataPath(dir, &error)
//                                           use dir instead (--data-dir); created when missing
//                                           (mode 0700). false with a message naming the folder
//                                           when it cannot be created or written, belongs to
//                                           another user or is writable by other users; the
//                                           previous folder is kept
//   Platform::SetPersistentDataDisposable(true)
//                                           the folder set is thrown away when the run ends
//                                           (simulate's temporary folder): saves into it skip the
//                                           flush to disk (milliseconds each), since nothing in it
//                                           outlives the run; setting a folder clears it again
//   Platform::NeedsDurableWrite(path)       false only for a file inside a disposable data folder
//   Platform::SystemLanguage()              the user's language: LANGUAGE, LC_ALL or LC_MESSAGES
//                                           when set (the user's own choice for messages), else
//                                           LANG, else the first non-empty entry of LANGUAGE
//                                           (the order of SDL's preferred locales on Linux);
//                                           e.g. "fr_FR.UTF-8" -> French
//   Platform::SystemLanguageTag()           the raw tag that decision came from ("fr_FR"), or ""
//   Platform::LanguageFromTag("pt_BR")      the mapping on its own (Portuguese)
//
// Neither loads SDL. When there is no such folder (no HOME and no XDG_DATA_HOME) or it fails
// the checks above, the program falls back to
// <temp>/dichroma-<uid> (made private; refused when it is a link or fails the checks, and then
// a fresh private <temp>/dichroma-<uid>-XXXXXX for that run), and says so in the log.
#include <string>
#include <string_view>

namespace engine {

// Languages a device may report; the names follow the usual system language list.
enum class DeviceLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};

struct Platform {
  static const std::string& PersistentDataPath();
  static bool SetPersistentDataPath(std::string_view dir, std::string* error = nullptr);
  // Back to SDL's folder (tests that set a folder of their own undo it with this).
  static void ResetPersistentDataPath();
  static void SetPersistentDataDisposable(bool disposable);
  static bool NeedsDurableWrite(std::string_view filePath);

  static DeviceLanguage SystemLanguage();
  static std::string SystemLanguageTag();
  static DeviceLanguage LanguageFromTag(std::string_view tag);
  static const char* LanguageName(DeviceLanguage language);
};

}  // namespace engine
