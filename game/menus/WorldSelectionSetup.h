#pragma once
// WorldSelectionSetup: the world the world selection shows (process-wide value).
//   WorldSelectionSetup::Setup(worldNum)   WorldNum()
#include <cstdint>

#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class WorldSelectionSetup : public Singleton<WorldSelectionSetup> {
public:
    static void Describe(engine::TypeInfo<WorldSelectionSetup>& t);

    static void Setup(int32_t worldNum) { _worldNum = worldNum; }
    static int32_t WorldNum() { return _worldNum; }

private:
    static inline int32_t _worldNum = 0;
};
