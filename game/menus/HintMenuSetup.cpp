/*
 * Holds the hint and the following scene's name in process-wide storage, so that they outlive the
 * scene that sets them and can be read by the hint screen.
 */
#include "game/menus/HintMenuSetup.h"

#include "engine/data/Reflection.h"

#include "engine/base/Log.h"

namespace {
// Process-wide; a function-local string avoids an order-of-initialisation question.
std::string& NextScene() {
    static std::string name;
    return name;
}
}  // namespace

void HintMenuSetup::Setup(HintsManager::HintsEnum hint, const std::string& nextSceneName) {
    _hint = hint;
    NextScene() = nextSceneName;
}

const std::string& HintMenuSetup::NextSceneName() { return NextScene(); }

void HintMenuSetup::Awake() {
    // None leaves untouched whatever an earlier Setup call handed over.
    if (_testHint == HintsManager::HintsEnum::None) return;
    engine::Log::Warning("Using test setup.");
    Setup(_testHint, "");
}

void HintMenuSetup::Describe(engine::TypeInfo<HintMenuSetup>& t) { t.Field("_testHint", &HintMenuSetup::_testHint); }

DICHROMA_COMPONENT(HintMenuSetup)
