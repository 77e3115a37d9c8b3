#include "localization/LocalizationManager.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace QXLocalization {
namespace {

struct Table {
  bool loaded = false;
  std::map<std::string, std::string, std::less<>> texts;
};

Table& TheTable() {
  static Table table;
  return table;
}

void LoadEnglish(Table& table) {
  table.loaded = true;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(engine::Resources::Root()) / "strings" / "EN";
  std::vector<std::string> areas;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") areas.push_back(entry.path().stem().string());
  }
  std::sort(areas.begin(), areas.end());
  for (const auto& area : areas) {
    auto json = engine::Resources::LoadJson("strings/EN/" + area);
    if (!json || !json->is_object()) {
      engine::Log::Warning(fmt::format("The string table 'strings/EN/{}' is not a JSON object of texts.", area));
      continue;
    }
    for (const auto& [key, text] : json->items()) {
      if (text.is_string()) table.texts[key] = text.get<std::string>();
    }
  }
}

}  // namespace

std::string LocalizationManager::LocalizedString(std::string_view key) {
  Table& table = TheTable();
  if (!table.loaded) LoadEnglish(table);
  if (auto it = table.texts.find(key); it != table.texts.end()) return it->second;
  engine::Log::Warning(fmt::format("Trying to get value for unknown key in localization manager: ({})", key));
  return std::string(key);
}

void LocalizationManager::Reset() { TheTable() = Table{}; }

}  // namespace QXLocalization
