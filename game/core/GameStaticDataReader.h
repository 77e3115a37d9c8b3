#pragma once
// GameStaticDataReader: builds GameStaticData from its JSON content files and checks
// the rules designers can break. Every failure throws StaticDataError naming the file
// and the field; nothing half-read is ever returned.
//
//   ReadResource(contentDir, "GameStaticData")  reads contentDir/GameStaticData.json; messages
//                                               name files as "content/GameStaticData.json"
//                                               (the folder's own name, then the path inside)
//   ReadFile(path[, displayPath])               reads a root file and the world files it names;
//                                               messages name files from displayPath's folder
//   ReadJson(json, sourceName, baseDir[, displayDir])  the same from a parsed root document
//
// Root document: { "_version": "1.0", "_worlds": [ WORLD, ... ] } where WORLD is either
// a world object or the path of a JSON file holding one, relative to the root file's
// folder (no absolute paths, no ".." steps).
// World object: { "_name": "Ocean", "_isSpecialAndAlwaysUnlock": false, "_levels": [ LEVEL, ... ] }
// Level object: { "_sceneName": "Level-0-2", "_levelID": "Ocean03", "_isTutorial": false,
//                 "_timeForGoldMedal": 24.0, "_timeForSilverMedal": 30.0,
//                 "_tessilsToUnlock": 2, "_leaderboardID": 103 }
// Optional fields: _version ("1.0"), _name (""), _isSpecialAndAlwaysUnlock (false),
// _isTutorial (false), _tessilsToUnlock (0). Unknown fields are errors (they are
// usually misspelt ones).
//
// Rules checked: at least one world; every world has at least one level; scene names
// begin "Level-" or "LevelT"; level IDs are not empty; medal times are finite numbers
// not below 0 with silver not below gold; tessils to unlock not below 0; leaderboard
// numbers unique over the whole game.
#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/core/GameStaticData.h"
#include "game/core/StaticDataError.h"

class GameStaticDataReader {
public:
    static GameStaticData ReadResource(const std::filesystem::path& contentDir, std::string_view resourceName);
    static GameStaticData ReadFile(const std::filesystem::path& rootFile, const std::filesystem::path& displayPath = {});
    static GameStaticData ReadJson(const nlohmann::json& root, std::string_view sourceName,
                                   const std::filesystem::path& baseDir, const std::filesystem::path& displayDir = {});
};
