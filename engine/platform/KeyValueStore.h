#pragma once
// KeyValueStore: small per-user settings (the global sound switch "music" and the like) kept
// in one JSON file of the persistent data folder, "settings.json".
//
//   KeyValueStore& store = KeyValueStore::Main();    // opened on first use
//   if (!store.HasKey("music")) store.SetInt("music", 1);
//   int music = store.GetInt("music");               // 0 when absent
//   store.Save();                                    // also done when the program quits
//
// Values are typed: a key holds an int, a float or a string, and reading it as another type
// gives the default, as reading a missing key does. Reads never allocate.
//
// The file is a plain JSON object ({"music": 1, "volume": 0.5, "name": "x"}); Save writes it
// atomically (a temporary file in the same folder, flushed to disk, then renamed over the old
// one), so a crash leaves the old file or the new one, never half of one. A file that cannot be
// read as such an object is copied to "settings.json.corrupt", a warning names both files, and
// the store starts empty; single entries of an unknown kind are skipped with a warning.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.json";

  // Opens (and reads) the store kept in file; a missing file is an empty store.
  explicit KeyValueStore(std::filesystem::path file);

  // The program's store, in Platform::PersistentDataPath(). CloseMain saves it and forgets it,
  // so the next Main() reads the file again (at quit, and between tests).
  static KeyValueStore& Main();
  static void CloseMain();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file. On failure the old file is untouched, the error is logged and, when
  // error is given, stored there; the values stay in memory.
  bool Save(std::string* error = nullptr);

  const std::filesystem::path& FilePath() const { return _file; }
  bool HasUnsavedChanges() const { return _dirty; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Set(std::string_view key, Value value);

  std::filesystem::path _file;
  std::map<std::string, Value, std::less<>> _values;
  bool _dirty = false;
};

}  // namespace engine
