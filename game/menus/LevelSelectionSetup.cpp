/*
 * Keeps the choice of world, level and entrance in static members, so they can be set while no
 * component is alive and stay set when one is destroyed. The component's own fields count only in
 * a test run, where Awake copies them over the static values.
 */
#include "game/menus/LevelSelectionSetup.h"

#include "engine/data/Reflection.h"

#include "engine/base/Log.h"
#include "game/core/GameDataManager.h"

void LevelSelectionSetup::Setup(IntroAnimationType introAnimation, int32_t worldNum, int32_t levelNum,
                                bool goToNextLevel) {
    _introAnimation = introAnimation;
    _worldNum = worldNum;
    _levelNum = levelNum;
    _goToNextLevel = goToNextLevel;
}

void LevelSelectionSetup::Awake() {
    // With the flag off nothing is touched, so values set before the scene opened survive the
    // creation of this component.
    if (!_useTestSetup) return;
    engine::Log::Warning("Using test setup");
    Setup(_testIntroAnimationType, _testWorldNum, _testLevelNum, _testGoToNextLevel);
    // Reached only in a test setup: ticking `_resetProgress` alone has no effect.
    if (_resetProgress)
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
}

void LevelSelectionSetup::Describe(engine::TypeInfo<LevelSelectionSetup>& t) {
    t.Field("_useTestSetup", &LevelSelectionSetup::_useTestSetup)
        .Field("_testLevelNum", &LevelSelectionSetup::_testLevelNum)
        .Field("_testWorldNum", &LevelSelectionSetup::_testWorldNum)
        .Field("_testGoToNextLevel", &LevelSelectionSetup::_testGoToNextLevel)
        .Field("_resetProgress", &LevelSelectionSetup::_resetProgress)
        .Field("_testIntroAnimationType", &LevelSelectionSetup::_testIntroAnimationType);
}

DICHROMA_COMPONENT(LevelSelectionSetup)
DICHROMA_ENUM(LevelSelectionSetup::IntroAnimationType, {"None", LevelSelectionSetup::IntroAnimationType::None},
              {"FadeFromBlack", LevelSelectionSetup::IntroAnimationType::FadeFromBlack},
              {"MoveUp", LevelSelectionSetup::IntroAnimationType::MoveUp})
