// libFuzzer target for string tables from translators (game/localization/LocalizedData) and their
// checker (`dichroma strings check`, StringTableCheck). An input is a set of area files:
//
//   == EN/pause
//   {"pause.resume": "Resume", ...}
//   == DE/pause
//   {"pause.resume": "Weiter", ...}
//
// each "== LANG/AREA" line starting the next file (text before the first one is EN/main). The
// files are written as strings/LANG/AREA.json in a private content folder whose fonts and
// LocalizedData come from the shipped content; then every language is read, the keys list and
// the strings lists of the first two other languages are built as the game loads them, and the
// whole check runs.
// Checks, for every input:
//   - reading, building and checking never crash, leak or trip a sanitizer;
//   - a file of a language folder that is not a JSON object of texts is reported by the check,
//     naming the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizedData.h"
#include "game/localization/StringTableCheck.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;  // the private content folder

// A folder or file name from a header: letters, digits and '_' only, 1 to 16 of them, so the
// harness never writes outside its folder. Anything else keeps the section in the previous file.
bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 16) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

struct Section {
  std::string language = "EN";
  std::string area = "main";
  std::string text;
};

std::vector<Section> Split(std::string_view input) {
  std::vector<Section> sections(1);
  size_t at = 0;
  while (at <= input.size()) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(at, end - at);
    const size_t slash = line.find('/');
    if (line.substr(0, 3) == "== " && slash != std::string_view::npos && PlainName(line.substr(3, slash - 3)) &&
        PlainName(line.substr(slash + 1))) {
      if (sections.size() < 16) sections.emplace_back();
      sections.back().language = std::string(line.substr(3, slash - 3));
      sections.back().area = std::string(line.substr(slash + 1));
      sections.back().text.clear();
    } else {
      sections.back().text.append(line);
      sections.back().text.push_back('\n');
    }
    at = end + 1;
  }
  return sections;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  char folder[] = "/dev/shm/dichroma-strings-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  g_root = folder;
  std::error_code ec;
  const fs::path shipped = DICHROMA_CONTENT_DIR;
  fs::create_directory_symlink(shipped / "fonts", g_root / "fonts", ec);
  fs::create_directory_symlink(shipped / "LocalizedData", g_root / "LocalizedData", ec);
  engine::Resources::SetRoot(g_root.string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace QXLocalization;
  std::error_code ec;
  fs::remove_all(g_root / "strings", ec);
  std::vector<std::string> notObjects;  // files that are not a JSON object of texts
  for (const Section& s : Split(std::string_view(reinterpret_cast<const char*>(data), size))) {
    fs::create_directories(g_root / "strings" / s.language, ec);
    std::ofstream(g_root / "strings" / s.language / (s.area + ".json"), std::ios::binary) << s.text;
  }
  engine::Resources::UnloadAll();

  std::string error;
  LocalizedData::LoadStringList("LocalizedData/LocalizedKeys", error);
  int listsBuilt = 0;  // each strings list reads English again: two languages show the reader's work
  for (const std::string& language : LocalizedData::LanguageFolders()) {
    const LanguageTables tables = LocalizedData::ReadLanguage(language);
    // The check judges the files of language folders only (another folder is one problem).
    LanguageCode code{};
    const bool isLanguage = LanguageCodeFromName(language, code) && code != LanguageCode::Undefined &&
                            language == LanguageCodeName(code);
    for (const AreaTable& area : tables.areas)
      if (isLanguage && !area.problems.empty()) notObjects.push_back(area.file);
    if (language != LocalizedData::kSourceLanguage && listsBuilt++ < 2)
      LocalizedData::LoadStringList("LocalizedData/LocalizedStrings_" + language, error);
  }
  const StringCheckReport report = StringTableCheck::Run(StringTableCheck::ShippedLanguages());
  // Every file the reader found faulty is named by the check.
  for (const std::string& file : notObjects) {
    bool named = false;
    for (const std::string& problem : report.problems)
      if (problem.find(file) != std::string::npos) named = true;
    if (!named) __builtin_trap();
  }
  return 0;
}
