#pragma once
// The name the game reports itself with.
inline constexpr const char* kGameName = "Dichroma";
