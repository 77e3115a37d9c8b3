#pragma once
// LeaderboardScope: which leaderboard a box shows. Stored by number in the player's
// settings, so any 32-bit value read from a save file is kept as it is.
// LeaderboardsManager nests it: `using LeaderboardScope = ::LeaderboardScope;`.
#include <cstdint>

enum class LeaderboardScope : int32_t { Friends = 0, Everyone = 1 };
