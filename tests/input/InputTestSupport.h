// Shared helpers for the input tests: a fresh input runtime and a hand-driven frame.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

// Owns a scripted back end on a clean input state; Frame() is one frame's input work:
// the previous frame's end, then the new frame's poll.
class ScriptedInputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetConfig(engine::InputConfig::Default());
        engine::Input::Reset();
    }
    void TearDown() override { engine::Input::Reset(); }

    void Frame() {
        engine::Input::EndOfFrame();
        engine::Input::PollDevices();
    }

    engine::ScriptedInput input;
};
