#pragma once
// SaveJson: the progress tree as canonical JSON, for inspecting and hand-editing saves.
//
//   ToJson(game)                 one object per record, keys = the save file's member names
//                                in file order; empty slots null; enumerations as numbers;
//                                floats in their shortest round-trip form ("NaN", "Infinity",
//                                "-Infinity" as strings); dictionaries as objects in order
//   FromJson(json, error)        the tree back, or nullptr with "<json pointer>: <problem>"
//   Parse(stream, json, error)   reads JSON text into the ordered form in linear time (the
//                                plain ordered parser searches an object's keys for each
//                                new key, which a dump of 200k scores makes quadratic)
//
// A record shared by two slots in the file appears twice in the JSON and comes back as
// two equal records.
#include <nlohmann/json.hpp>

#include <istream>
#include <string>

#include "game/core/GameDynamicData.h"

struct SaveJson {
  static nlohmann::ordered_json ToJson(const GameDynamicData& game);
  static GameDynamicData::Ptr FromJson(const nlohmann::ordered_json& json, std::string& error);
  static bool Parse(std::istream& input, nlohmann::ordered_json& json, std::string& error);
};
