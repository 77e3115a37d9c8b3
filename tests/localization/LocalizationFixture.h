#pragma once
// A running headless engine with the game data loaded from the shipped content, then a small
// content folder of string tables of the test's own as the content root, a fresh progress tree and
// a localisation that has not started yet. The device language is set through LANGUAGE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameDynamicData.h"
#include "game/localization/LocalizationManager.h"
#include "support/TempFolder.h"

// Sets an environment variable for one scope, restoring what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class LocalizationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Platform::SetPersistentDataPath((_data.Path()).string()));
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    engine::Resources::UnloadAll();
    _engine = std::make_unique<engine::HeadlessEngine>();
    ASSERT_NE(GameDataManager::Instance(), nullptr);
    engine::Resources::SetRoot(_content.Path().string());
    QXLocalization::LocalizationManager::Reset();
    QXLocalization::LocalizationManager::SetDeviceLanguageOverride(QXLocalization::LanguageCode::Undefined);
    // English, German and French tables; one German text is missing.
    Write("strings/EN/menu.json", R"({"Hello": "Hello", "Bye": "Goodbye", "Tagged": "<b>{0}</b> coins"})");
    Write("strings/DE/menu.json", R"({"Hello": "Hallo", "Tagged": "<b>{0}</b> Münzen"})");
    Write("strings/FR/menu.json", R"({"Hello": "Bonjour", "Bye": "Au revoir", "Tagged": "<b>{0}</b> pièces"})");
    Write("LocalizedData/LocalizationSettings.json", R"({"_fallbackLanguageCode": "EN", "_forceUseFallbackLanguage": false})");
  }
  void TearDown() override {
    QXLocalization::LocalizationManager::Reset();
    QXLocalization::LocalizationManager::SetDeviceLanguageOverride(QXLocalization::LanguageCode::Undefined);
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    _engine.reset();
    engine::Resources::UnloadAll();
    engine::Platform::ResetPersistentDataPath();
  }

  void Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = _content / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void Remove(const std::string& name) { std::filesystem::remove_all(_content / name); }

  static GameDynamicData& Tree() { return GameDataManager::Instance()->GameDynamicData(); }

  TempFolder _data;
  TempFolder _content;
  std::unique_ptr<engine::HeadlessEngine> _engine;
};
