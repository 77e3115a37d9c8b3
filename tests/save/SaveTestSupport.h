#pragma once
// Helpers shared by the save file tests: fixture files, sample trees, JSON comparison.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/GameDynamicData.h"

namespace SaveTest {

std::vector<uint8_t> ReadBytes(const std::string& path);
std::vector<uint8_t> Fixture(const std::string& name);  // under tests/fixtures/save
std::string FixturePath(const std::string& name);

// A temporary folder removed with its content when the object goes.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::string path;
};

// A tree exercising every member: shared records, holes, unusual floats, removed scores.
GameDynamicData::Ptr PlayedTree();

// Structural equality where numbers compare as 32-bit floats (the runtime's JSON writes
// floats through double); "" when equal, else the JSON pointer of the first difference.
std::string JsonDifference(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b,
                           const std::string& path = "");

// Replace the first occurrence of `from` by `to` (same or other length); fails the test
// when absent.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const std::vector<uint8_t>& from,
                             const std::vector<uint8_t>& to);
std::vector<uint8_t> Bytes(std::initializer_list<int> values);
std::vector<uint8_t> Text(const std::string& text);

}  // namespace SaveTest
