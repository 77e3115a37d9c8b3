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
//   ReadFileBytes(path, bytes, reason)  the file's bytes and whether it is missing, could not
//                                       be opened or read (Unavailable), or was read (Read);
//                                       at most 16 MiB are read (Oversized past that)
//
// A save writes a temporary file of its own next to the target ("<name>.tmp-" and a random
// suffix, created exclusively, never through a link), flushes it to the device and renames it
// over the old file, so an interrupted save leaves the previous file whole and two writers
// never write into the same temporary file. A save file that is a link is written through:
// the new file replaces the link's target, in the target's folder, and the link stays (a link
// to nothing is refused). Files larger than 16 MiB are not read.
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

  enum class ReadStatus { Read, Missing, Unavailable, Oversized };

  static void WriteFile(const std::string& filePath, const GameDynamicData& game);
  static GameDynamicData::Ptr ReadFile(const std::string& filePath, std::string& reason);
  // Oversized hands back the file's first 16 MiB; Unavailable and Missing no bytes.
  static ReadStatus ReadFileBytes(const std::string& filePath, std::vector<uint8_t>& bytes, std::string& reason);
  static std::vector<uint8_t> EncodeTree(const GameDynamicData& game);
  static GameDynamicData::Ptr DecodeTree(const uint8_t* data, size_t size, std::string& reason);

  // Test seam for the file write. temporaryPath replaces the temporary file (and is then never
  // deleted: it may be a device such as /dev/full); beforeRename runs once the temporary file
  // is complete and returning false stops the save there, as a crash at that point would.
  struct WriteHooks {
    std::string temporaryPath;
    std::function<bool()> beforeRename;
  };
  static void SetWriteHooksForTesting(const WriteHooks* hooks);
  // Test seam for the file read: each call may return an errno to fail that open or read with
  // (0 lets the real call run), as a full descriptor table or a failing disk would.
  struct ReadHooks {
    std::function<int()> openError;
    std::function<int()> readError;
  };
  static void SetReadHooksForTesting(const ReadHooks* hooks);
};
