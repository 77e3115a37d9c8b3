#include "engine/platform/Platform.h"

#include "engine/base/Log.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string& DataPathStorage() {
  static std::string path;
  return path;
}

bool& DataPathDisposable() {
  static bool disposable = false;
  return disposable;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A folder the program may keep its files in: a folder (links to one are fine), owned by this
// user and not writable by other users, who could otherwise plant links or files in it. With
// noLink (the fallback in the shared temporary folder) the folder itself must not be a link.
bool CheckFolder(const std::filesystem::path& dir, bool noLink, std::string* error) {
  struct stat info;
  if ((noLink ? ::lstat(dir.c_str(), &info) : ::stat(dir.c_str(), &info)) != 0 || !S_ISDIR(info.st_mode)) {
    if (error) *error = "data folder '" + dir.string() + "' exists but is not a folder";
    return false;
  }
  if (info.st_uid != ::geteuid()) {
    if (error)
      *error = "data folder '" + dir.string() + "' belongs to another user (uid " + std::to_string(info.st_uid) +
               "); refusing to keep files in it";
    return false;
  }
  if (info.st_mode & S_IWOTH) {
    if (error) *error = "data folder '" + dir.string() + "' is writable by other users; refusing to keep files in it";
    return false;
  }
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    if (error) *error = "data folder '" + dir.string() + "' is not writable";
    return false;
  }
  return true;
}

// Makes dir exist (a new folder is private to the user: mode 0700) and checks it as above.
bool PrepareFolder(const std::filesystem::path& dir, bool noLink, std::string* error) {
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    if (error) *error = "data folder '" + dir.string() + "' exists but is not a folder";
    return false;
  }
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create data folder '" + dir.string() + "': " + ec.message();
    return false;
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = "cannot create data folder '" + dir.string() + "': " + std::strerror(errno);
    return false;
  }
  return CheckFolder(dir, noLink, error);
}

// The per-user folder for ("dichroma", "dichroma") as SDL_GetPrefPath lays it out on Linux:
// $XDG_DATA_HOME/dichroma/dichroma, else $HOME/.local/share/dichroma/dichroma, each missing folder
// on the way made with mode 0700. Written out here so that finding the folder does not load SDL
// (a headless run never needs it). Empty with why set when neither variable is set or a folder
// cannot be made.
std::string PreferencePath(std::string& why) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (dataHome && *dataHome) {
    base = dataHome;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + (home[std::strlen(home) - 1] == '/' ? "" : "/") + ".local/share";
  } else {
    why = "neither XDG_DATA_HOME nor HOME environment is set";
    return {};
  }
  if (base.back() != '/') base += '/';
  std::string path = base + "dichroma/dichroma/";
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "Couldn't create directory '" + path + "': '" + std::strerror(errno) + "'";
      return {};
    }
  }
  return path;
}

std::string DefaultDataPath() {
  std::string why;
  if (std::string pref = PreferencePath(why); !pref.empty()) {
    std::string path = WithoutTrailingSlash(pref);
    std::string error;
    if (CheckFolder(path, false, &error)) return path;
    Log::Error("Platform: " + error);
  } else {
    Log::Warning("Platform: no per-user data folder ({})", why);
  }
  // The shared temporary folder: a folder of this user's own, never one someone else made.
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  const std::filesystem::path fallback = temp / ("dichroma-" + std::to_string(::geteuid()));
  std::string error;
  if (PrepareFolder(fallback, true, &error)) {
    Log::Warning("Platform: using the data folder '{}'", fallback.string());
    return fallback.string();
  }
  // Someone else holds that name: a fresh private folder, for this run only.
  std::string pattern = (temp / ("dichroma-" + std::to_string(::geteuid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) != nullptr) {
    Log::Error("Platform: " + error + "; using the new folder '" + pattern +
               "' for this run (progress made now is not found by the next start)");
    return pattern;
  }
  Log::Error("Platform: " + error + ", and no folder of its own could be made; progress cannot be saved");
  return fallback.string();
}

struct LanguagePrefix {
  const char* prefix;  // ISO 639 code, optionally with a region ("zh_TW")
  DeviceLanguage language;
};

// Longer prefixes first, so a region decides before the bare language does.
constexpr LanguagePrefix kLanguagePrefixes[] = {
    {"zh_tw", DeviceLanguage::ChineseTraditional}, {"zh_hk", DeviceLanguage::ChineseTraditional},
    {"zh_mo", DeviceLanguage::ChineseTraditional}, {"zh_hant", DeviceLanguage::ChineseTraditional},
    {"zh_cn", DeviceLanguage::ChineseSimplified},  {"zh_sg", DeviceLanguage::ChineseSimplified},
    {"zh_hans", DeviceLanguage::ChineseSimplified},
    {"af", DeviceLanguage::Afrikaans},  {"ar", DeviceLanguage::Arabic},     {"eu", DeviceLanguage::Basque},
    {"be", DeviceLanguage::Belarusian}, {"bg", DeviceLanguage::Bulgarian},  {"ca", DeviceLanguage::Catalan},
    {"zh", DeviceLanguage::Chinese},    {"cs", DeviceLanguage::Czech},      {"da", DeviceLanguage::Danish},
    {"nl", DeviceLanguage::Dutch},      {"en", DeviceLanguage::English},    {"et", DeviceLanguage::Estonian},
    {"fo", DeviceLanguage::Faroese},    {"fi", DeviceLanguage::Finnish},    {"fr", DeviceLanguage::French},
    {"de", DeviceLanguage::German},     {"el", DeviceLanguage::Greek},      {"he", DeviceLanguage::Hebrew},
    {"iw", DeviceLanguage::Hebrew},     {"hu", DeviceLanguage::Hungarian},  {"is", DeviceLanguage::Icelandic},
    {"id", DeviceLanguage::Indonesian}, {"in", DeviceLanguage::Indonesian}, {"it", DeviceLanguage::Italian},
    {"ja", DeviceLanguage::Japanese},   {"ko", DeviceLanguage::Korean},     {"lv", DeviceLanguage::Latvian},
    {"lt", DeviceLanguage::Lithuanian}, {"nb", DeviceLanguage::Norwegian},  {"nn", DeviceLanguage::Norwegian},
    {"no", DeviceLanguage::Norwegian},  {"pl", DeviceLanguage::Polish},     {"pt", DeviceLanguage::Portuguese},
    {"ro", DeviceLanguage::Romanian},   {"ru", DeviceLanguage::Russian},    {"sh", DeviceLanguage::SerboCroatian},
    {"sr", DeviceLanguage::SerboCroatian}, {"hr", DeviceLanguage::SerboCroatian}, {"bs", DeviceLanguage::SerboCroatian},
    {"sk", DeviceLanguage::Slovak},     {"sl", DeviceLanguage::Slovenian},  {"es", DeviceLanguage::Spanish},
    {"sv", DeviceLanguage::Swedish},    {"th", DeviceLanguage::Thai},       {"tr", DeviceLanguage::Turkish},
    {"uk", DeviceLanguage::Ukrainian},  {"vi", DeviceLanguage::Vietnamese},
};

constexpr const char* kLanguageNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian",
    "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
    "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};
static_assert(sizeof(kLanguageNames) / sizeof(kLanguageNames[0]) ==
              static_cast<size_t>(DeviceLanguage::Unknown) + 1);

}  // namespace

const std::string& Platform::PersistentDataPath() {
  std::string& path = DataPathStorage();
  if (path.empty()) path = DefaultDataPath();
  return path;
}

bool Platform::SetPersistentDataPath(std::string_view dir, std::string* error) {
  if (dir.empty()) {
    if (error) *error = "data folder must not be empty";
    return false;
  }
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(dir), ec);
  if (ec) absolute = std::filesystem::path(dir);
  if (!PrepareFolder(absolute, false, error)) return false;
  DataPathStorage() = WithoutTrailingSlash(absolute.lexically_normal().string());
  DataPathDisposable() = false;
  return true;
}

void Platform::ResetPersistentDataPath() {
  DataPathStorage().clear();
  DataPathDisposable() = false;
}

void Platform::SetPersistentDataDisposable(bool disposable) { DataPathDisposable() = disposable; }

bool Platform::NeedsDurableWrite(std::string_view filePath) {
  if (!DataPathDisposable()) return true;
  const std::string& folder = DataPathStorage();
  // Only files below the folder itself; anything else (a path that went through a link out of
  // it, a tool writing elsewhere) is flushed as usual.
  return folder.empty() || filePath.size() <= folder.size() + 1 || filePath.compare(0, folder.size(), folder) != 0 ||
         filePath[folder.size()] != '/' || filePath.find("/..", folder.size()) != std::string_view::npos;
}

std::string Platform::SystemLanguageTag() {
  // LANGUAGE may list several languages ("fr:en"); the first is the user's choice.
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string_view first(list);
    first = first.substr(0, first.find(':'));
    if (!first.empty()) return std::string(first);
  }
  auto fromVariable = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::string_view tag(value);
    return std::string(tag.substr(0, tag.find_first_of(".@")));  // drop ".UTF-8" and "@euro"
  };
  for (const char* name : {"LC_ALL", "LC_MESSAGES"})
    if (std::string tag = fromVariable(name); !tag.empty()) return tag;
  // The system's list of preferred locales, most wanted first, as SDL builds it on Linux: LANG,
  // then the entries of LANGUAGE (reached here only when its first entry is empty). Read directly,
  // so that a headless run does not load SDL for it.
  if (std::string tag = fromVariable("LANG"); !tag.empty()) return tag;
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      std::string_view entry = rest.substr(0, rest.find(':'));
      rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
      entry = entry.substr(0, entry.find_first_of(".@"));
      if (!entry.empty()) return std::string(entry);
    }
  }
  return fromVariable("LANG");
}

DeviceLanguage Platform::LanguageFromTag(std::string_view tag) {
  std::string lower;
  for (char c : tag) {
    if (c == '.' || c == '@' || c == ':') break;
    lower += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The C locale's messages are English.
  if (lower == "c" || lower == "posix") return DeviceLanguage::English;
  for (const LanguagePrefix& entry : kLanguagePrefixes) {
    std::string_view prefix(entry.prefix);
    if (lower.compare(0, prefix.size(), prefix) != 0) continue;
    // The prefix must end at a separator: "en" matches "en_GB", not "eng".
    if (lower.size() == prefix.size() || lower[prefix.size()] == '_') return entry.language;
  }
  return DeviceLanguage::Unknown;
}

DeviceLanguage Platform::SystemLanguage() { return LanguageFromTag(SystemLanguageTag()); }

const char* Platform::LanguageName(DeviceLanguage language) {
  auto index = static_cast<size_t>(language);
  return index < sizeof(kLanguageNames) / sizeof(kLanguageNames[0]) ? kLanguageNames[index] : "Unknown";
}

}  // namespace engine
