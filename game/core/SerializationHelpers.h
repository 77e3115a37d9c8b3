#pragma once
// SerializationHelpers: the progress tree to and from the save file's binary stream, in a
// file or in memory (cloud storage).
//
//   SerializeObjectToFile(path, game)   write the whole file; throws SaveFileError, logged,
//                                       with the old file intact and the tree untouched
//   DeserializeDataFromFile(path)       the tree, or nullptr: no file, unreadable file,
//                                       another root type; nothing is reported
//   SerializeObject(game)               the stream as bytes; throws SaveFileError
//   DeserializeData(bytes)              the tree, or nullptr on any fault
//   ReadFile(path, reason)              DeserializeDataFromFile with the reason it failed
//
// A save writes a temporary file next to the target ("<path>.tmp"), flushes it to the
// device and renames it over the old file, so an interrupted save leaves the previous file
// whole. Files larger than 16 MiB are not read.
//
// Only GameDynamicData is serializable; the templates exist so callers name the type they
// expect back, as every other stream reader of the game does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/GameDynamicData.h"

struct SerializationHelpers {
  template <typename T>
  static void SerializeObjectToFile(const std::string& filePath, const T& serializableObject) {
    static_assert(std::is_same_v<T, GameDynamicData>, "only the progress tree is saved");
    WriteFile(filePath, serializableObject);
  }
  template <typename T>
  static std::shared_ptr<T> DeserializeDataFromFile(const std::string& filePath) {
    static_assert(std::is_same_v<T, GameDynamicData>, "only the progress tree is saved");
    std::string reason;
    return ReadFile(filePath, reason);
  }
  template <typename T>
  static std::vector<uint8_t> SerializeObject(const T& serializableObject) {
    static_assert(std::is_same_v<T, GameDynamicData>, "only the progress tree is saved");
    return EncodeTree(serializableObject);
  }
  template <typename T>
  static std::shared_ptr<T> DeserializeData(const std::vector<uint8_t>& data) {
    static_assert(std::is_same_v<T, GameDynamicData>, "only the progress tree is saved");
    std::string reason;
    return DecodeTree(data.data(), data.size(), reason);
  }

  static void WriteFile(const std::string& filePath, const GameDynamicData& game);
  static GameDynamicData::Ptr ReadFile(const std::string& filePath, std::string& reason);
  static std::vector<uint8_t> EncodeTree(const GameDynamicData& game);
  static GameDynamicData::Ptr DecodeTree(const uint8_t* data, size_t size, std::string& reason);

  // Test seam for the file write. temporaryPath replaces "<path>.tmp" (and is then never
  // deleted: it may be a device such as /dev/full); beforeRename runs once the temporary file
  // is complete and returning false stops the save there, as a crash at that point would.
  struct WriteHooks {
    std::string temporaryPath;
    std::function<bool()> beforeRename;
  };
  static void SetWriteHooksForTesting(const WriteHooks* hooks);
};
