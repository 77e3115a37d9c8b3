#pragma once
// SaveStreamCodec: the progress tree <-> the binary serialization stream of the save file.
//
//   Decode(bytes, size, error)  the tree, or nullptr with a reason when the stream is not a
//                               progress tree of ours (wrong root type, unknown classes or
//                               members, wrong member types, bad references, truncation)
//   Encode(game)                the stream the .NET runtime's BinaryFormatter writes for the
//                               same tree, record for record
//
// Only the closed set of record classes below is accepted, checked by class name, member
// names in order and member types. Type names of the runtime's own classes are accepted
// from any core library version ("mscorlib, Version=2.0.0.0 / 4.0.0.0 ...").
//
//   GameDynamicData, PlayerDynamicData, PlayerDynamicData+LocalSettingsData (inline value),
//   WorldDynamicData, LevelDynamicData, QXiOSKit.GameCenterDynamicData,
//   QXLocalization.LanguageCode and LeaderboardsManager+LeaderboardScope (boxed "value__"),
//   System.Collections.Generic.Dictionary`2[String,Int32] with its comparer and
//   KeyValuePair`2[String,Int32] entries, all in library kLibraryName.
//
// Records shared in the stream stay shared in the tree (a level record stored both as the
// current and the presented record is one object), and Encode writes a shared record once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/GameDynamicData.h"

struct SaveStreamCodec {
  static constexpr const char* kLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  static GameDynamicData::Ptr Decode(const uint8_t* data, size_t size, std::string& error);
  // Throws SaveFileError when the tree cannot be written (a string beyond the format's limit).
  static std::vector<uint8_t> Encode(const GameDynamicData& game);
};
