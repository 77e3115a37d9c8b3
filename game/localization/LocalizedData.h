#pragma once
// LocalizedData: the string tables as translators write them, and as the localisation reads them.
//
// Source: one folder per language under the content folder's strings/, named by the language's
// LanguageCode member (strings/EN, strings/DE ...), holding one flat JSON object of key -> text per
// area of the game (strings/DE/pause.json). English is the source: its keys, area by area (areas in
// file-name order, keys in the order the JSON reader gives, which is sorted), are the table order.
//
// Resources built from it when asked for by name:
//   "LocalizedData/LocalizedKeys"             every English key, once, in table order
//   "LocalizedData/LocalizedStrings_" + NAME  the texts of language NAME in the same order; a key
//                                             the language lacks (or has empty) gets its English
//                                             text, with one warning for the table naming how many
//                                             ("dichroma strings check" lists them); nothing when
//                                             the language has no folder (the caller falls back)
// A file that is not a JSON object, a text that is not a string and a key given twice in English
// are logged with the file and the key, and skipped; nothing stops the game.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/localization/StringList.h"

namespace QXLocalization {

// One area file of one language.
struct AreaTable {
  std::string area;  // the file's name without ".json": "pause"
  std::string file;  // as messages show it: "content/strings/DE/pause.json"
  std::vector<std::pair<std::string, std::string>> texts;  // key, text; sorted by key, as the JSON reader gives them
  std::vector<std::string> problems;  // the file's own faults (not JSON, a text not a string)
  const std::string* Text(std::string_view key) const;  // nullptr when the file has no such key
};

// Every area file of one language folder.
struct LanguageTables {
  std::string language;  // the folder's name
  bool present = false;  // the folder exists
  std::vector<AreaTable> areas;  // sorted by area name
  const AreaTable* Area(std::string_view area) const;
};

class LocalizedData {
 public:
  static constexpr const char* kStringsFolder = "strings";
  static constexpr const char* kSourceLanguage = "EN";

  // The area files of strings/LANGUAGE in the current content folder. `language` must be a plain
  // folder name (no separators); others give an absent table.
  static LanguageTables ReadLanguage(std::string_view language);
  // The same without a copy: while a ReadingScope is alive, the tables it holds (valid until the
  // outermost scope ends); otherwise `storage`, read now.
  static const LanguageTables& ReadLanguage(std::string_view language, LanguageTables& storage);
  // The folder names under strings/, sorted.
  static std::vector<std::string> LanguageFolders();
  // The keys list or a strings list by resource name (above); nothing when there is no such table,
  // with the reason in `error`.
  static std::optional<StringList> LoadStringList(std::string_view resourceName, std::string& error);

  // Reads that must see one state of the tables: while one is alive, each language folder is read
  // once and ReadLanguage gives the same tables again (the keys list and every strings list read
  // English again; a check after them reads what they read). A file changed while a scope is alive
  // is seen by the reads after the outermost scope ends, which drops the readings.
  class ReadingScope {
   public:
    ReadingScope();
    ~ReadingScope();
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
  };
};

}  // namespace QXLocalization
