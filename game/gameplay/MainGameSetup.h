#pragma once
// MainGameSetup: which world and level the game scene plays. The values are process-wide and
// outlive scenes; the component only marks the game scene.
//
//   MainGameSetup::Setup(worldNum, levelNum)   the level loader calls it before loading a level
//   MainGameSetup::WorldNum(), LevelNum()      0-based, as the game data manager counts
#include <cstdint>

#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class MainGameSetup : public Singleton<MainGameSetup> {
public:
    static void Describe(engine::TypeInfo<MainGameSetup>& t);

    static void Setup(int32_t worldNum, int32_t levelNum) {
        _worldNum = worldNum;
        _levelNum = levelNum;
    }
    static int32_t WorldNum() { return _worldNum; }
    static int32_t LevelNum() { return _levelNum; }

private:
    static inline int32_t _worldNum = 0;
    static inline int32_t _levelNum = 0;
};
