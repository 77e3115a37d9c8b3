/*
 * Turns the per-area JSON files of a language folder into flat lists whose indexes line up across
 * languages. ReadFolder reads the area files in name order, and ReadLanguage hands out such
 * tables, either read now or shared while a scope is open. LoadStringList lets the English tables
 * decide which keys exist and in what order, then finds each key's text in the area of the same
 * name in the wanted language. The scope count and the shared readings sit in one process-wide
 * object.
 */
#include "game/localization/LocalizedData.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "game/localization/LanguageCode.h"

namespace QXLocalization {
namespace {

constexpr std::string_view kKeysName = "LocalizedData/LocalizedKeys";
constexpr std::string_view kStringsPrefix = "LocalizedData/LocalizedStrings_";

// Accepts 1 to 64 ASCII letters, digits, '_' or '-', so a name with a dot or a separator, such as
// "../DE", is refused before it becomes part of a path that is read.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::filesystem::path StringsRoot() {
  return std::filesystem::path(engine::Resources::Root()) / LocalizedData::kStringsFolder;
}

// The language folders read while a ReadingScope is alive, by folder path.
struct Readings {
  int scopes = 0;
  std::map<std::string, LanguageTables, std::less<>> languages;
};
Readings& OpenReadings() {
  static Readings readings;
  return readings;
}

// A file that cannot be read or is not an object still gives a table, with no texts and the reason
// in `problems`; reporting it is left to the caller.
AreaTable ReadArea(std::string_view language, const std::string& area) {
  AreaTable table;
  table.area = area;
  const std::string name = std::string(LocalizedData::kStringsFolder) + "/" + std::string(language) + "/" + area;
  table.file = engine::Resources::DisplayPath(name, ".json");
  std::string error;
  const std::string path = (StringsRoot() / std::string(language) / (area + ".json")).string();
  std::optional<engine::Json> json = engine::Resources::ReadJsonFile(path, table.file, error);
  if (!json) {
    table.problems.push_back(error);
    return table;
  }
  if (!json->is_object()) {
    table.problems.push_back(table.file + ": not a JSON object of key -> text");
    return table;
  }
  // The reader iterates in key order, which AreaTable::Text needs for its binary search; leaving
  // out an entry of the wrong type keeps that order.
  for (const auto& [key, text] : json->items()) {
    if (!text.is_string()) {
      table.problems.push_back(table.file + ": key '" + key + "': the text is not a string");
      continue;
    }
    table.texts.emplace_back(key, text.get<std::string>());
  }
  return table;
}

// The area files of one folder, read now.
LanguageTables ReadFolder(std::string_view language) {
  LanguageTables tables;
  tables.language = std::string(language);
  if (!IsPlainName(language)) return tables;
  std::error_code ec;
  const std::filesystem::path folder = StringsRoot() / std::string(language);
  if (!std::filesystem::is_directory(folder, ec)) return tables;
  tables.present = true;
  std::vector<std::string> areas;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string area = entry.path().stem().string();
    if (IsPlainName(area)) areas.push_back(area);
  }
  // A directory iterator promises no order. Sorting here fixes the area order, and with it the
  // table order and which area wins a duplicate key.
  std::sort(areas.begin(), areas.end());
  for (const std::string& area : areas) tables.areas.push_back(ReadArea(language, area));
  return tables;
}

// The English keys in table order with their texts; duplicates across areas are logged once here.
std::vector<std::pair<std::string, std::string>> SourceTexts(const LanguageTables& english) {
  std::vector<std::pair<std::string, std::string>> texts;
  std::set<std::string, std::less<>> seen;
  for (const AreaTable& area : english.areas) {
    for (const std::string& problem : area.problems) engine::Log::Error(problem);
    for (const auto& [key, text] : area.texts) {
      // The first area in name order wins: if "audio" and "pause" both give the key "Back", the
      // text of "audio" stays and the other is logged and dropped.
      if (!seen.insert(key).second) {
        engine::Log::Error("{}: key '{}' is already given by another area; this one is ignored", area.file, key);
        continue;
      }
      texts.emplace_back(key, text);
    }
  }
  return texts;
}

}  // namespace

LocalizedData::ReadingScope::ReadingScope() { ++OpenReadings().scopes; }

LocalizedData::ReadingScope::~ReadingScope() {
  Readings& readings = OpenReadings();
  // Ending an inner scope only lowers the count. With two open, the first to end leaves 1 and
  // keeps the readings; the second reaches 0 and clears them, and references into them end there.
  if (--readings.scopes == 0) readings.languages.clear();
}

const std::string* AreaTable::Text(std::string_view key) const {
  // lower_bound stops at the first key not less than the wanted one, which may be the next larger
  // key or the end, so both are ruled out before the text is returned.
  auto it = std::lower_bound(texts.begin(), texts.end(), key,
                             [](const std::pair<std::string, std::string>& entry, std::string_view k) { return entry.first < k; });
  return it != texts.end() && it->first == key ? &it->second : nullptr;
}

const AreaTable* LanguageTables::Area(std::string_view area) const {
  for (const AreaTable& table : areas)
    if (table.area == area) return &table;
  return nullptr;
}

LanguageTables LocalizedData::ReadLanguage(std::string_view language) {
  LanguageTables storage;
  const LanguageTables& tables = ReadLanguage(language, storage);
  // Outside a scope the tables are in the local, which can be moved out; inside one they belong to
  // the shared readings and have to be copied.
  if (&tables == &storage) return storage;
  return tables;
}

const LanguageTables& LocalizedData::ReadLanguage(std::string_view language, LanguageTables& storage) {
  Readings& readings = OpenReadings();
  if (readings.scopes == 0) return storage = ReadFolder(language);
  // The path includes the content root, so a change of content folder inside a scope reads the new
  // folder instead of returning the old one's tables.
  const std::string folder = (StringsRoot() / std::string(language)).string();
  if (auto it = readings.languages.find(folder); it != readings.languages.end()) return it->second;
  // Map nodes stay where they are, so references handed out earlier survive the adding of another
  // language. An absent folder is stored as well, and is not looked for again in this scope.
  return readings.languages.emplace(folder, ReadFolder(language)).first->second;
}

std::vector<std::string> LocalizedData::LanguageFolders() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(StringsRoot(), ec))
    if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<StringList> LocalizedData::LoadStringList(std::string_view resourceName, std::string& error) {
  const bool keys = resourceName == kKeysName;
  std::string language;
  if (!keys) {
    LanguageCode code{};
    if (resourceName.substr(0, kStringsPrefix.size()) != kStringsPrefix ||
        !LanguageCodeFromName(resourceName.substr(kStringsPrefix.size()), code) ||
        code == LanguageCode::Undefined) {
      error = "Resources: no asset named '" + std::string(resourceName) + "'";
      return std::nullopt;
    }
    language = LanguageCodeName(code);
  }
  // Outside a scope `english` refers to the first storage, so the other language needs its own;
  // sharing one would overwrite the English tables during the walk below.
  LanguageTables englishStorage, languageStorage;
  const LanguageTables& english = ReadLanguage(kSourceLanguage, englishStorage);
  if (!english.present) {
    error = "no string tables: the folder " + (StringsRoot() / kSourceLanguage).string() + " is missing";
    return std::nullopt;
  }
  const std::vector<std::pair<std::string, std::string>> source = SourceTexts(english);
  std::vector<std::string> strings;
  strings.reserve(source.size());
  if (keys) {
    for (const auto& [key, text] : source) strings.push_back(key);
  } else if (language == kSourceLanguage) {
    for (const auto& [key, text] : source) strings.push_back(text);
  } else {
    const LanguageTables& tables = ReadLanguage(language, languageStorage);
    if (!tables.present) {
      error = "no string table for " + language;
      return std::nullopt;
    }
    for (const AreaTable& area : tables.areas)
      for (const std::string& problem : area.problems) engine::Log::Error(problem);
    // Look each key up in the area the English text is in.
    size_t missing = 0, index = 0;
    for (const AreaTable& englishArea : english.areas) {
      const AreaTable* area = tables.Area(englishArea.area);
      for (const auto& [key, englishText] : englishArea.texts) {
        // `source` is this same walk without the later duplicates, and its next key is one not met
        // before, so a duplicate cannot equal it. With keys A, B in one area and A, C in the next,
        // `source` is A, B, C: the second A is compared with C and passed over, then C matches.
        if (index >= source.size() || source[index].first != key) continue;  // a duplicate skipped above
        ++index;
        const std::string* found = area ? area->Text(key) : nullptr;
        if (found && !found->empty()) {
          strings.push_back(*found);
        } else {
          // Each key in `source` adds exactly one text, its own or the English one, which keeps
          // text i on key i.
          strings.push_back(englishText);
          ++missing;
        }
      }
    }
    if (missing > 0)
      engine::Log::Warning("strings/{}: {} of {} texts are missing; they show in English (dichroma strings check lists them)",
                           language, missing, source.size());
  }
  StringList list;
  list.Init(std::move(strings));
  return list;
}

}  // namespace QXLocalization
