// libFuzzer target for the JSON form of a save (`save write`): SaveJson::Parse, the decode
// into the progress tree, and back. Checks, for every input:
//   - parsing and decoding never crash, leak or trip a sanitizer;
//   - a tree that decodes writes JSON (ToJson) that parses and decodes to a tree writing the
//     same JSON again;
//   - when the save writer takes the tree, the written save reads back to the same JSON.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/SaveFileError.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveStreamCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  nlohmann::ordered_json json;
  std::string error;
  if (!SaveJson::Parse(input, json, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  GameDynamicData::Ptr game = SaveJson::FromJson(json, error);
  if (!game) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = SaveJson::ToJson(*game).dump();
  std::istringstream writtenInput(written);
  nlohmann::ordered_json back;
  if (!SaveJson::Parse(writtenInput, back, error)) __builtin_trap();
  GameDynamicData::Ptr again = SaveJson::FromJson(back, error);
  if (!again) __builtin_trap();
  if (SaveJson::ToJson(*again).dump() != written) __builtin_trap();

  std::vector<uint8_t> save;
  try {
    save = SaveStreamCodec::Encode(*game);
  } catch (const SaveFileError&) {
    return 0;  // the writer refuses what its reader would refuse; it writes nothing then
  }
  GameDynamicData::Ptr read = SaveStreamCodec::Decode(save.data(), save.size(), error);
  if (!read) __builtin_trap();
  if (SaveJson::ToJson(*read).dump() != written) __builtin_trap();
  return 0;
}
