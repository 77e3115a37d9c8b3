/*
 * Passes a finished run's results to the level complete screen through static storage, so they
 * outlast the scene that produced them. Setup fills _values and raises _isSet before the screen
 * opens. Awake then either puts the component's test fields in their place or warns that no run
 * filled them, and OnDestroy lowers the flag again. Readers use the static getters and need no
 * component instance.
 */
#include "game/menus/LevelCompleteSetup.h"

#include "engine/data/Reflection.h"

#include "engine/base/Log.h"
#include "game/core/GameDataManager.h"

LevelCompleteSetup::Values LevelCompleteSetup::_values;

void LevelCompleteSetup::Setup(int32_t worldNum, int32_t levelNum, float time, int32_t pickedCoinsCount,
                               int32_t totalCoins, int32_t pickedCrystalsCount, int32_t totalCrystals,
                               bool extraStarPicked, LevelDynamicData::Ptr oldLevelDynamicData) {
    _values.worldNum = worldNum;
    _values.levelNum = levelNum;
    _values.time = time;
    _values.pickedCoinsCount = pickedCoinsCount;
    _values.totalCoins = totalCoins;
    _values.pickedCrystalsCount = pickedCrystalsCount;
    _values.totalCrystals = totalCrystals;
    _values.extraStarPicked = extraStarPicked;
    _values.oldLevelDynamicData = std::move(oldLevelDynamicData);
    // Needed before each opening of the screen, because OnDestroy lowers the flag every time the
    // component goes away.
    _isSet = true;
}

void LevelCompleteSetup::Awake() {
    if (_useTestSetup) {
        engine::Log::Warning("Using test setup");
        _values.isUsingTestSetup = true;
        _values.worldNum = _worldNum;
        _values.levelNum = _levelNum;
        _values.time = _time;
        _values.pickedCoinsCount = _pickedCoinsCount;
        _values.totalCoins = _totalCoins;
        _values.pickedCrystalsCount = _pickedCrystalsCount;
        _values.totalCrystals = _totalCrystals;
        // The arguments run finished, progress, coins, crystals, no colour switch, extra star,
        // time. Bool and float convert into each other silently, so a swapped pair would still
        // compile. With _oldCoinsObjective false and _newCoinsObjective true, the two records
        // differ in the coins objective, which makes it count as newly completed.
        auto newRecord = std::make_shared<const LevelDynamicData>(_newFinished, _newProgress, _newCoinsObjective,
                                                                  _newCrystalsObjective, _newNoColorSwitchObjective,
                                                                  _newExtraStarPicked, _newTime);
        // Without a data manager the new record is dropped, but the old one is still put in place
        // below.
        if (GameDataManager* data = GameDataManager::Instance())
            data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum, newRecord);
        _values.oldLevelDynamicData = std::make_shared<const LevelDynamicData>(
            _oldFinished, _oldProgress, _oldCoinsObjective, _oldCrystalsObjective, _oldNoColorSwitchObjective,
            _oldExtraStarPicked, _oldTime);
    } else if (!_isSet) {
        // The getters still answer after this warning: with zeros and a null old record if nothing
        // was ever stored in this process, otherwise with whatever was stored last.
        engine::Log::Warning("LevelCompleteSetup is not set.");
    }
}

// Lowers the flag alone; the values, old record included, stay readable until they are next
// overwritten.
void LevelCompleteSetup::OnDestroy() { _isSet = false; }

void LevelCompleteSetup::Describe(engine::TypeInfo<LevelCompleteSetup>& t) {
    t.Field("_useTestSetup", &LevelCompleteSetup::_useTestSetup)
        .Field("_worldNum", &LevelCompleteSetup::_worldNum)
        .Field("_levelNum", &LevelCompleteSetup::_levelNum)
        .Field("_time", &LevelCompleteSetup::_time)
        .Field("_pickedCoinsCount", &LevelCompleteSetup::_pickedCoinsCount)
        .Field("_totalCoins", &LevelCompleteSetup::_totalCoins)
        .Field("_pickedCrystalsCount", &LevelCompleteSetup::_pickedCrystalsCount)
        .Field("_totalCrystals", &LevelCompleteSetup::_totalCrystals)
        .Field("_newFinished", &LevelCompleteSetup::_newFinished)
        .Field("_newProgress", &LevelCompleteSetup::_newProgress)
        .Field("_newCoinsObjective", &LevelCompleteSetup::_newCoinsObjective)
        .Field("_newCrystalsObjective", &LevelCompleteSetup::_newCrystalsObjective)
        .Field("_newNoColorSwitchObjective", &LevelCompleteSetup::_newNoColorSwitchObjective)
        .Field("_newExtraStarPicked", &LevelCompleteSetup::_newExtraStarPicked)
        .Field("_newTime", &LevelCompleteSetup::_newTime)
        .Field("_oldFinished", &LevelCompleteSetup::_oldFinished)
        .Field("_oldProgress", &LevelCompleteSetup::_oldProgress)
        .Field("_oldCoinsObjective", &LevelCompleteSetup::_oldCoinsObjective)
        .Field("_oldCrystalsObjective", &LevelCompleteSetup::_oldCrystalsObjective)
        .Field("_oldNoColorSwitchObjective", &LevelCompleteSetup::_oldNoColorSwitchObjective)
        .Field("_oldExtraStarPicked", &LevelCompleteSetup::_oldExtraStarPicked)
        .Field("_oldTime", &LevelCompleteSetup::_oldTime);
}

DICHROMA_COMPONENT(LevelCompleteSetup)
