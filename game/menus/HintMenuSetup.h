#pragma once
// HintMenuSetup: which hint the hint screen shows and which level scene follows it. The values are
// process-wide; the component (one per hint scene) can put a test hint in place.
//
//   HintMenuSetup::Setup(hint, nextSceneName)   Hint()   NextSceneName()
// At creation of the component with `_testHint` other than None: the warning "Using test setup.",
// Hint = `_testHint`, NextSceneName = "".
#include <string>

#include "game/core/Singleton.h"
#include "game/gameplay/HintsManager.h"

namespace engine {
template <class T> class TypeInfo;
}

class HintMenuSetup : public Singleton<HintMenuSetup> {
public:
    static void Describe(engine::TypeInfo<HintMenuSetup>& t);

    static void Setup(HintsManager::HintsEnum hint, const std::string& nextSceneName);
    static HintsManager::HintsEnum Hint() { return _hint; }
    static const std::string& NextSceneName();

    void Awake() override;

private:
    static inline HintsManager::HintsEnum _hint = HintsManager::HintsEnum::None;

    HintsManager::HintsEnum _testHint = HintsManager::HintsEnum::None;
};
