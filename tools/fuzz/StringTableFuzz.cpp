// libFuzzer target for string tables from translators (game/localization/LocalizedData) and their
// checker (`dichroma strings check`, StringTableCheck). An input is a set of area files:
//
//   == EN/pause
//   {"pause.resume": "Resume", ...}
//   == DE/pause
//   {"pause.resume": "Weiter", ...}
//
// each "== LANG/AREA" line starting the next file (text before the first one is EN/main; of two
// sections naming one file the later is the file). The files are written as strings/LANG/AREA.json
// in a private content folder whose fonts and LocalizedData come from the shipped content; the
// folder is kept between runs, and only what differs from the last input is written or removed, so
// strings/ holds exactly the input's files. Then, inside one reading scope (as a language change
// in the game reads), every language is read, the keys list and the strings lists of the first two
// other languages are built as the game loads them, and the whole check runs.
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
#include <map>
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
// The last input, whose files strings/ holds. Its room is taken once, at start: a run that keeps
// memory past its end looks like a leak to libFuzzer, which then runs every input twice.
std::string g_last;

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

// The files of an input: "LANG/AREA" -> text; of two sections naming one file the later wins.
std::map<std::string, std::string> Files(std::string_view input) {
  std::map<std::string, std::string> files;
  for (Section& s : Split(input)) files[s.language + "/" + s.area] = std::move(s.text);
  return files;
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
  std::atexit([] {
    std::error_code removed;
    fs::remove_all(g_root, removed);
  });
  g_last.reserve(1 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace QXLocalization;
  std::error_code ec;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::map<std::string, std::string> files = Files(input);
  const std::map<std::string, std::string> written = Files(g_last);
  const fs::path strings = g_root / "strings";
  for (const auto& [name, text] : written)
    if (!files.count(name)) fs::remove(strings / (name + ".json"), ec);
  for (const auto& [name, text] : written) {
    const std::string language = name.substr(0, name.find('/'));
    auto kept = files.lower_bound(language + "/");
    if (kept == files.end() || kept->first.compare(0, language.size() + 1, language + "/") != 0)
      fs::remove(strings / language, ec);
  }
  for (const auto& [name, text] : files) {
    if (auto it = written.find(name); it != written.end() && it->second == text) continue;
    fs::create_directories(strings / name.substr(0, name.find('/')), ec);
    std::ofstream(strings / (name + ".json"), std::ios::binary) << text;
  }
  g_last.assign(input);
  const LocalizedData::ReadingScope reading;
  std::vector<std::string> notObjects;  // files that are not a JSON object of texts
  engine::Resources::UnloadAll();

  std::string error;
  LocalizedData::LoadStringList("LocalizedData/LocalizedKeys", error);
  int listsBuilt = 0;  // each strings list reads English again: two languages show the reader's work
  for (const std::string& language : LocalizedData::LanguageFolders()) {
    LanguageTables storage;
    const LanguageTables& tables = LocalizedData::ReadLanguage(language, storage);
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
