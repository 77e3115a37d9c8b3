#pragma once
// LevelCompleteSetup: what the finished run achieved, handed to the level complete screen.
// The values are process-wide; the component in the level complete scene can put test values
// in place (scene data) and clears IsSet when that scene closes.
//
//   LevelCompleteSetup::Setup(world, level, time, pickedCoins, totalCoins, pickedCrystals,
//                             totalCrystals, extraStarPicked, oldLevelDynamicData)
//   IsSet()  IsUsingTestSetup()  OldLevelDynamicData()  WorldNum()  LevelNum()  Time()
//   PickedCoinsCount()  TotalCoins()  PickedCrystalsCount()  TotalCrystals()  ExtraStarPicked()
//   UseTestSetup()   the component's `_useTestSetup`
// At creation of the component: with `_useTestSetup` the warning "Using test setup" is logged,
// world, level, time and counts are copied in, the "new" record fields are stored as the current
// player's record for that level and the "old" ones become OldLevelDynamicData. Otherwise, when
// no run set the values, the warning "LevelCompleteSetup is not set." is logged.
#include <cstdint>

#include "engine/base/Component.h"
#include "game/core/LevelDynamicData.h"

namespace engine {
template <class T> class TypeInfo;
}

class LevelCompleteSetup : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelCompleteSetup>& t);

    static void Setup(int32_t worldNum, int32_t levelNum, float time, int32_t pickedCoinsCount, int32_t totalCoins,
                      int32_t pickedCrystalsCount, int32_t totalCrystals, bool extraStarPicked,
                      LevelDynamicData::Ptr oldLevelDynamicData);

    static bool IsSet() { return _isSet; }
    static bool IsUsingTestSetup() { return _values.isUsingTestSetup; }
    static const LevelDynamicData::Ptr& OldLevelDynamicData() { return _values.oldLevelDynamicData; }
    static int32_t WorldNum() { return _values.worldNum; }
    static int32_t LevelNum() { return _values.levelNum; }
    static float Time() { return _values.time; }
    static int32_t PickedCoinsCount() { return _values.pickedCoinsCount; }
    static int32_t TotalCoins() { return _values.totalCoins; }
    static int32_t PickedCrystalsCount() { return _values.pickedCrystalsCount; }
    static int32_t TotalCrystals() { return _values.totalCrystals; }
    static bool ExtraStarPicked() { return _values.extraStarPicked; }

    bool UseTestSetup() const { return _useTestSetup; }

    void Awake() override;
    void OnDestroy() override;

private:
    // The handed-over values, kept for the whole process.
    struct Values {
        bool isUsingTestSetup = false;
        LevelDynamicData::Ptr oldLevelDynamicData;
        int32_t worldNum = 0;
        int32_t levelNum = 0;
        float time = 0.0f;
        int32_t pickedCoinsCount = 0;
        int32_t totalCoins = 0;
        int32_t pickedCrystalsCount = 0;
        int32_t totalCrystals = 0;
        bool extraStarPicked = false;
    };
    static inline bool _isSet = false;
    static Values _values;

    // Test values (scene data).
    bool _useTestSetup = false;
    int32_t _worldNum = 0;
    int32_t _levelNum = 0;
    float _time = 0.0f;
    int32_t _pickedCoinsCount = 0;
    int32_t _totalCoins = 0;
    int32_t _pickedCrystalsCount = 0;
    int32_t _totalCrystals = 0;
    bool _newFinished = false;
    float _newProgress = 0.0f;
    bool _newCoinsObjective = false;
    bool _newCrystalsObjective = false;
    bool _newNoColorSwitchObjective = false;
    bool _newExtraStarPicked = false;
    float _newTime = 0.0f;
    bool _oldFinished = false;
    float _oldProgress = 0.0f;
    bool _oldCoinsObjective = false;
    bool _oldCrystalsObjective = false;
    bool _oldNoColorSwitchObjective = false;
    bool _oldExtraStarPicked = false;
    float _oldTime = 0.0f;
};
