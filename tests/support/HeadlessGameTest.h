#pragma once
// A headless game on a private data folder with the shipped content, and everything it set put
// back at the end: what the game's screen and service tests start from. A fixture that needs more
// calls this SetUp first and stops on a fatal failure:
//   void SetUp() override { HeadlessGameTest::SetUp(); if (HasFatalFailure()) return; ... }
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "support/TempFolder.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        _engine = std::make_unique<engine::HeadlessEngine>();
        ASSERT_NE(GameDataManager::Instance(), nullptr);
    }
    void TearDown() override {
        _engine.reset();
        engine::Resources::UnloadAll();
        engine::Platform::ResetPersistentDataPath();
    }

    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
};
