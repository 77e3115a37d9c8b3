#pragma once
// QXiOSKit::ICloudSyncManager: the bridge to the platform's cloud key-value storage. No cloud
// storage is linked in this edition and nothing else in the game calls it: SaveData and
// Synchronize do nothing; NewDataLoadedHandler is the storage callback's entry point, which
// decodes standard Base64 (RFC 4648 alphabet, with padding) and announces the bytes.
//
//   NewDataLoadedHandler(text)   throws std::invalid_argument for text that is not Base64,
//                                and then raises no event
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXiOSKit {

class ICloudSyncManager : public PersistentSingleton<ICloudSyncManager> {
 public:
  static void Describe(engine::TypeInfo<ICloudSyncManager>& t);

  engine::Event<void(const std::vector<uint8_t>&)> ICloudSyncManagerDidReceiveNewDataEvent;

  void SaveData(const std::vector<uint8_t>& data);
  void Synchronize();
  void NewDataLoadedHandler(std::string_view base64DataString);

  // Standard Base64 with padding; the length must be a multiple of 4 and padding only at the end.
  static std::vector<uint8_t> DecodeBase64(std::string_view text);
};

}  // namespace QXiOSKit
