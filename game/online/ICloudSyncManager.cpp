/*
 * Decodes Base64 text delivered by the storage callback and passes the bytes to event listeners.
 * NewDataLoadedHandler hands the text to DecodeBase64, which works through groups of four
 * characters and throws on malformed input; no state is kept between calls.
 */
#include "game/online/ICloudSyncManager.h"

#include <stdexcept>

#include "engine/data/Reflection.h"

namespace QXiOSKit {

void ICloudSyncManager::Describe(engine::TypeInfo<ICloudSyncManager>& t) { (void)t; }

void ICloudSyncManager::SaveData(const std::vector<uint8_t>& /*data*/) {}
void ICloudSyncManager::Synchronize() {}

void ICloudSyncManager::NewDataLoadedHandler(std::string_view base64DataString) {
  std::vector<uint8_t> bytes = DecodeBase64(base64DataString);  // throws before any event
  ICloudSyncManagerDidReceiveNewDataEvent.Raise(bytes);
}

namespace {
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // Also the result for '=', so padding in a place where DecodeBase64 does not accept it counts as
  // a wrong character.
  return -1;
}
}  // namespace

std::vector<uint8_t> ICloudSyncManager::DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw std::invalid_argument("Base64: the length is not a multiple of 4");
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) throw std::invalid_argument("Base64: data after padding");
      v[k] = Sextet(c);
      if (v[k] < 0) throw std::invalid_argument("Base64: a character outside the alphabet");
    }
    // Four 6-bit values make 24 bits, and each padding character drops one output byte. "TWE="
    // gives 19, 22, 4, 0, so n is 0x4D6100 and the bytes 4D 61 are written.
    const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out.push_back(uint8_t(n >> 16));
    if (padding < 2) out.push_back(uint8_t(n >> 8));
    if (padding < 1) out.push_back(uint8_t(n));
  }
  return out;
}

}  // namespace QXiOSKit

DICHROMA_COMPONENT(QXiOSKit::ICloudSyncManager)
