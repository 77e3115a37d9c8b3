#pragma once
// A headless engine over the shipped content with its own data folder, and the run events
// ("achievement", "score", "trigger" ...) collected while a test runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RunEvents.h"
#include "game/core/GameDataManager.h"
#include "support/TempFolder.h"

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        _engine = std::make_unique<engine::HeadlessEngine>();
        ASSERT_NE(GameDataManager::Instance(), nullptr);
        engine::RunEvents::Enable([this](std::string_view line) { _events.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        engine::RunEvents::Disable();
        _engine.reset();
        engine::Resources::UnloadAll();
        engine::Platform::ResetPersistentDataPath();
    }
    // The `field` of every event named `event`, in order.
    std::vector<std::string> Events(const std::string& event, const std::string& field) const {
        std::vector<std::string> out;
        for (const auto& e : _events)
            if (e["event"] == event) out.push_back(e[field].is_string() ? e[field].get<std::string>() : e[field].dump());
        return out;
    }

    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
    std::vector<nlohmann::json> _events;
};
