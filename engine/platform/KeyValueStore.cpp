/*
 * Keeps typed settings in a map that is filled from a JSON file at construction and written back
 * as a whole by Save. Load takes over the entries it can represent exactly by kind, and the
 * setters and deletions mark the store dirty. The shared store is made by the first Main() and
 * ends with CloseMain, which a small engine system calls on each runtime reset.
 */
#include "engine/platform/KeyValueStore.h"


#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/System.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// Null before the first Main() and again after CloseMain.
std::unique_ptr<KeyValueStore>& MainStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

// The runtime's reset is the end of a run (program exit, end of a test): the store is saved then.
class KeyValueStoreSystem : public EngineSystem {
 public:
  KeyValueStoreSystem() { Systems::Add(this); }
  ~KeyValueStoreSystem() override { Systems::Remove(this); }
  void OnReset() override { KeyValueStore::CloseMain(); }
};
// Nothing refers to this object; its constructor does the registering.
[[maybe_unused]] KeyValueStoreSystem registeredSystem;
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

KeyValueStore& KeyValueStore::Main() {
  std::unique_ptr<KeyValueStore>& store = MainStore();
  if (!store) {
    store = std::make_unique<KeyValueStore>(std::filesystem::path(Platform::PersistentDataPath()) / kFileName);
  }
  return *store;
}

void KeyValueStore::CloseMain() {
  std::unique_ptr<KeyValueStore>& store = MainStore();
  // The store is dropped even when Save fails, and references obtained from Main() end here, so
  // callers must fetch it anew after a reset.
  if (store && store->HasUnsavedChanges()) store->Save();
  store.reset();
}

void KeyValueStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) return;
  std::ifstream in(_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A failed open shows up here as a fail bit without the end-of-file bit.
  if (!in.good() && !in.eof()) {
    Log::Warning("KeyValueStore: cannot read '" + _file.string() + "'; starting with no settings");
    return;
  }
  // With exceptions off, bad JSON gives a discarded value, which is no object. An empty file
  // therefore takes the same path as a damaged one.
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) {
    std::filesystem::path corrupt = _file;
    corrupt += ".corrupt";
    // The bytes already read, written whole or not at all and never through a link at that name.
    std::string failure;
    const bool copied = WriteFileAtomically(corrupt, text.str(), &failure);
    std::string kept = copied ? "kept as '" + corrupt.string() + "'" : "could not keep a copy (" + failure + ")";
    Log::Warning("KeyValueStore: '" + _file.string() + "' is not a settings file; " + kept +
                          "; starting with no settings");
    return;
  }
  for (auto& [key, value] : document.items()) {
    // True for signed and unsigned numbers alike; the parser stores non-negative ones as unsigned.
    // 2147483647 is kept, while 3000000000 falls through to the warning.
    if (value.is_number_integer()) {
      // Unsigned or wide integers that an int cannot hold are not ours.
      if (value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                     : (value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int>::max())) {
        _values[key] = static_cast<int>(value.get<int64_t>());
        continue;
      }
    } else if (value.is_number_float()) {
      // Beyond a float's range the value would turn infinite, which the file cannot hold
      // (it would be written back as null and lost): not ours either.
      const double number = value.get<double>();
      if (std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())) {
        _values[key] = static_cast<float>(number);
        continue;
      }
    } else if (value.is_string()) {
      _values[key] = value.get<std::string>();
      continue;
    }
    // A skipped key is not in _values, so the next Save writes the file without it. Loading alone
    // does not mark the store dirty.
    Log::Warning("KeyValueStore: '" + _file.string() + "': skipping key '" + key +
                          "', whose value is not an int, float or string");
  }
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // Null when the key holds another type. Nothing is converted: after SetInt("volume", 1),
  // GetFloat("volume") gives its default.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _values.find(key);
  if (it != _values.end()) {
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(defaultValue);
}

void KeyValueStore::Set(std::string_view key, Value value) {
  // The map's transparent comparison lets a string_view be looked up directly; a std::string key
  // is built only for a new entry.
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Set even when the new value equals the old one.
  _dirty = true;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
// The std::string is built here because a string_view does not convert to one implicitly, and
// Value holds no view.
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  // Deleting an absent key leaves the store unmodified, so no needless write follows.
  if (it == _values.end()) return;
  _values.erase(it);
  _dirty = true;
}

void KeyValueStore::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

bool KeyValueStore::Save(std::string* error) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& entry : _values) {
    const std::string& key = entry.first;
    // Each value is written as its own type, which Load relies on: the float 1 becomes 1.0 and is
    // read back as a float, while the int 1 stays 1.
    std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
  }
  // Invalid UTF-8 in a string is written escaped rather than failing the whole file.
  std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string message;
  if (!WriteFileAtomically(_file, text, &message)) {
    Log::Error("KeyValueStore: " + message);
    if (error) *error = message;
    return false;
  }
  // Cleared only after a successful write, so that after a failure CloseMain still sees unsaved
  // changes and tries again.
  _dirty = false;
  return true;
}

}  // namespace engine
