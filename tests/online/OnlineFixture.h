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
#include "support/HeadlessGameTest.h"

class OnlineTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        engine::RunEvents::Enable([this](std::string_view line) { _events.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        engine::RunEvents::Disable();
        HeadlessGameTest::TearDown();
    }
    // The `field` of every event named `event`, in order.
    std::vector<std::string> Events(const std::string& event, const std::string& field) const {
        std::vector<std::string> out;
        for (const auto& e : _events)
            if (e["event"] == event) out.push_back(e[field].is_string() ? e[field].get<std::string>() : e[field].dump());
        return out;
    }

    std::vector<nlohmann::json> _events;
};
