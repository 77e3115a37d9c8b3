#pragma once
// LevelSelectionSetup: which world and level the level selection shows, and how it enters.
// The values are process-wide; the component (one per level selection scene) can put test
// values in place.
//
//   LevelSelectionSetup::Setup(introAnimation, worldNum, levelNum, goToNextLevel)
//   IntroAnimation()  WorldNum()  LevelNum()  GoToNextLevel()
// At creation of the component with `_useTestSetup`: the warning "Using test setup", the test
// values are set, and with `_resetProgress` the progress is reset.
#include <cstdint>

#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class LevelSelectionSetup : public Singleton<LevelSelectionSetup> {
public:
    enum class IntroAnimationType : int32_t {
        None = 0,
        FadeFromBlack = 1,
        MoveUp = 2,
    };

    static void Describe(engine::TypeInfo<LevelSelectionSetup>& t);

    static void Setup(IntroAnimationType introAnimation, int32_t worldNum, int32_t levelNum, bool goToNextLevel);
    static IntroAnimationType IntroAnimation() { return _introAnimation; }
    static int32_t WorldNum() { return _worldNum; }
    static int32_t LevelNum() { return _levelNum; }
    static bool GoToNextLevel() { return _goToNextLevel; }

    void Awake() override;

private:
    static inline IntroAnimationType _introAnimation = IntroAnimationType::None;
    static inline int32_t _worldNum = 0;
    static inline int32_t _levelNum = 0;
    static inline bool _goToNextLevel = false;

    bool _useTestSetup = false;
    int32_t _testLevelNum = 0;
    int32_t _testWorldNum = 0;
    bool _testGoToNextLevel = false;
    bool _resetProgress = false;
    IntroAnimationType _testIntroAnimationType = IntroAnimationType::None;
};
