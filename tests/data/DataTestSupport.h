// Shared fixture of the data tests: a fresh headless runtime, the data fixtures as content folder.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(DICHROMA_TEST_FIXTURES "/data");
        engine::SceneDocument::Install();
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    }

    engine::HeadlessEngine _engine;
};

// JSON equality with whole numbers compared exactly and others to 1e-4 (floats pass through 32 bits).
inline bool JsonNear(const engine::Json& a, const engine::Json& b) {
    if (a.is_number_integer() && b.is_number_integer()) return a == b;
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!JsonNear(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key()) || !JsonNear(*it, b[it.key()])) return false;
        }
        return true;
    }
    return a == b;
}
