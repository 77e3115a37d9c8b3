#pragma once
// LevelStateEnum: how a level card shows a level (the level state rule of GameDataManager).
// LevelPanel nests it: `using LevelStateEnum = ::LevelStateEnum;`.
#include <cstdint>

enum class LevelStateEnum : int32_t { Locked = 0, Unfinished = 1, Finished = 2 };
